// Fuzzes LoadRegionalFormats() through a locale whose items are drawn from the input, one per
// line (a line that is not there is an item that cannot be read):
//
//   1      the primary language, decimal ("9" English, "17" Japanese); 9 when not a number
//   2-11   LOCALE_SDATE, LOCALE_STIME, LOCALE_SSHORTDATE, LOCALE_SLONGDATE, LOCALE_S1159,
//          LOCALE_S2359, LOCALE_ITIME, LOCALE_ITLZERO, LOCALE_ITIMEMARKPOSN, LOCALE_ICALENDARTYPE
//   12-49  LOCALE_SDAYNAME1-7, LOCALE_SABBREVDAYNAME1-7, LOCALE_SMONTHNAME1-12,
//          LOCALE_SABBREVMONTHNAME1-12
//
// An item line "!" is an item that cannot be read; a line "*text" is text repeated until it is
// longer than MaxItemBytes. Any other line is the item's text.
//
// Promises checked: each field holds its item, or its default when the item cannot be read, is
// too long, or is an empty name or a separator longer than one byte; the date patterns are
// rewritten only for the era calendars and the East Asian languages; the time patterns are the
// composed ones; and the texts rendered with the formats are bounded and UTF-8 when every item
// is.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DateTimeText.h"
#include "FuzzSupport.h"
#include "LocaleInfoSource.h"
#include "StampReading.h"

namespace {

using kestrova::MaxItemBytes;
using kestrova::TRegionalFormats;
using kestrova::fuzz::IsValidUtf8;
using kestrova::fuzz::Require;

// The items in the order of the input's lines from line 2 on.
std::vector<std::uint32_t> ItemOrder() {
    std::vector<std::uint32_t> items = {
        kestrova::LOCALE_SDATE,        kestrova::LOCALE_STIME,   kestrova::LOCALE_SSHORTDATE,
        kestrova::LOCALE_SLONGDATE,    kestrova::LOCALE_S1159,   kestrova::LOCALE_S2359,
        kestrova::LOCALE_ITIME,        kestrova::LOCALE_ITLZERO, kestrova::LOCALE_ITIMEMARKPOSN,
        kestrova::LOCALE_ICALENDARTYPE};
    for (std::uint32_t k = 0; k < 7; ++k) {
        items.push_back(kestrova::LOCALE_SDAYNAME1 + k);
    }
    for (std::uint32_t k = 0; k < 7; ++k) {
        items.push_back(kestrova::LOCALE_SABBREVDAYNAME1 + k);
    }
    for (std::uint32_t k = 0; k < 12; ++k) {
        items.push_back(kestrova::LOCALE_SMONTHNAME1 + k);
    }
    for (std::uint32_t k = 0; k < 12; ++k) {
        items.push_back(kestrova::LOCALE_SABBREVMONTHNAME1 + k);
    }
    return items;
}

// A locale that answers what the input says.
class TInputLocaleInfo : public kestrova::LocaleInfoSource {
public:
    TInputLocaleInfo(const std::uint8_t* data, std::size_t size) {
        const std::vector<std::string_view> lines = kestrova::fuzz::SplitLines(data, size);
        if (!lines.empty()) {
            std::from_chars(lines[0].data(), lines[0].data() + lines[0].size(), language_);
        }
        const std::vector<std::uint32_t> order = ItemOrder();
        for (std::size_t k = 0; k < order.size() && k + 1 < lines.size(); ++k) {
            const std::string_view line = lines[k + 1];
            if (line == "!") {
                continue;
            }
            if (line.starts_with('*')) {
                std::string text;
                do {
                    text += line.substr(1);
                    text += '*';
                } while (text.size() <= MaxItemBytes);
                items_[order[k]] = text;
            } else {
                items_[order[k]] = std::string(line);
            }
        }
    }

    std::optional<std::string> GetLocaleInfo(std::uint32_t item) const override {
        const auto found = items_.find(item);
        return found == items_.end() ? std::nullopt : std::optional(found->second);
    }
    std::uint16_t PrimaryLanguage() const override { return language_; }

    // The item's text when it can be read whole, else nothing.
    std::optional<std::string> Readable(std::uint32_t item) const {
        std::optional<std::string> text = GetLocaleInfo(item);
        return text && text->size() <= MaxItemBytes ? text : std::nullopt;
    }

    bool AllUtf8() const {
        return std::all_of(items_.begin(), items_.end(),
                           [](const auto& item) { return IsValidUtf8(item.second); });
    }

private:
    std::map<std::uint32_t, std::string> items_;
    std::uint16_t language_ = 0x09;
};

std::int32_t NumberOr(const TInputLocaleInfo& locale, std::uint32_t item, std::int32_t fallback) {
    const std::optional<std::string> text = locale.Readable(item);
    return text ? kestrova::ReadInteger(*text).value_or(fallback) : fallback;
}

void CheckSeparator(char sep, const std::optional<std::string>& item, char fallback) {
    if (!item || item->size() > 1) {
        Require(sep == fallback, "an unreadable or long separator takes its default");
    } else {
        Require(sep == (item->empty() ? '\0' : item->front()), "a separator is the item's byte");
    }
}

void CheckName(const std::string& name, const std::optional<std::string>& item,
               const std::string& fallback) {
    Require(name == (item && !item->empty() ? *item : fallback),
            "a name is its item, or the default when unreadable or empty");
}

std::size_t CountOf(std::string_view text, char lower) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [lower](char c) {
        return c == lower || c == lower - 'a' + 'A';
    }));
}

std::string Without(std::string_view text, std::string_view lowerLetters) {
    std::string kept;
    for (const char c : text) {
        const char lower = (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
        if (lowerLetters.find(lower) == std::string_view::npos) {
            kept += c;
        }
    }
    return kept;
}

void CheckDatePattern(const std::string& pattern, const std::optional<std::string>& item,
                      const std::string& fallback, const TInputLocaleInfo& locale) {
    if (!item) {
        Require(pattern == fallback, "an unreadable date pattern takes its default");
        return;
    }
    const std::int32_t calendar = NumberOr(locale, kestrova::LOCALE_ICALENDARTYPE, 1);
    const std::uint16_t language = locale.PrimaryLanguage();
    if (calendar >= 3 && calendar <= 5) {
        Require(CountOf(pattern, 'y') == 0, "an era calendar's pattern has no y left");
        Require(CountOf(pattern, 'e') == CountOf(*item, 'e') + CountOf(*item, 'y'),
                "each y becomes one e");
        Require(Without(pattern, "egy") == Without(*item, "egy"),
                "the era rewrite touches only e, g and y");
    } else if (language == kestrova::LANG_CHINESE || language == kestrova::LANG_JAPANESE ||
               language == kestrova::LANG_KOREAN) {
        Require(pattern == Without(*item, "g"), "East Asian patterns lose their g letters");
    } else {
        Require(pattern == *item, "a date pattern is used as the locale gives it");
    }
}

void CheckTimePatterns(const TRegionalFormats& formats, const TInputLocaleInfo& locale) {
    const std::string hour = NumberOr(locale, kestrova::LOCALE_ITLZERO, 0) != 0 ? "hh" : "h";
    std::string before;
    std::string after;
    if (NumberOr(locale, kestrova::LOCALE_ITIME, 0) == 0) {
        if (NumberOr(locale, kestrova::LOCALE_ITIMEMARKPOSN, 0) != 0) {
            before = "AMPM ";
        } else {
            after = " AMPM";
        }
    }
    Require(formats.TimePatternShort == before + hour + ":mm" + after, "the short time pattern");
    Require(formats.TimePatternLong == before + hour + ":mm:ss" + after, "the long time pattern");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TInputLocaleInfo locale(data, size);
    const TRegionalFormats formats = kestrova::LoadRegionalFormats(locale);
    const TRegionalFormats defaults;

    CheckSeparator(formats.DateSep, locale.Readable(kestrova::LOCALE_SDATE), defaults.DateSep);
    CheckSeparator(formats.TimeSep, locale.Readable(kestrova::LOCALE_STIME), defaults.TimeSep);
    CheckDatePattern(formats.DatePatternShort, locale.Readable(kestrova::LOCALE_SSHORTDATE),
                     defaults.DatePatternShort, locale);
    CheckDatePattern(formats.DatePatternLong, locale.Readable(kestrova::LOCALE_SLONGDATE),
                     defaults.DatePatternLong, locale);
    Require(formats.AmText == locale.Readable(kestrova::LOCALE_S1159).value_or(defaults.AmText),
            "the morning marker is its item, even empty");
    Require(formats.PmText == locale.Readable(kestrova::LOCALE_S2359).value_or(defaults.PmText),
            "the afternoon marker is its item, even empty");
    CheckTimePatterns(formats, locale);
    for (std::uint32_t k = 0; k < 12; ++k) {
        CheckName(formats.MonthNames[k], locale.Readable(kestrova::LOCALE_SMONTHNAME1 + k),
                  defaults.MonthNames[k]);
        CheckName(formats.MonthAbbrevs[k], locale.Readable(kestrova::LOCALE_SABBREVMONTHNAME1 + k),
                  defaults.MonthAbbrevs[k]);
    }
    // The formats count days from Sunday, the locale from Monday with Sunday seventh.
    for (std::uint32_t k = 0; k < 7; ++k) {
        const std::uint32_t localeDay = (k + 6) % 7;
        CheckName(formats.DayNames[k], locale.Readable(kestrova::LOCALE_SDAYNAME1 + localeDay),
                  defaults.DayNames[k]);
        CheckName(formats.DayAbbrevs[k],
                  locale.Readable(kestrova::LOCALE_SABBREVDAYNAME1 + localeDay),
                  defaults.DayAbbrevs[k]);
    }

    // Midnight, a morning and an afternoon: the date alone and both markers.
    const kestrova::TPreparedFormats prepared(formats);
    for (const kestrova::TDateSerial serial : {25'569.0, 25'569.0 + 3'661.0 / 86'400, 50'424.75}) {
        const std::string text = kestrova::SerialToText(serial, formats);
        Require(kestrova::SerialToText(serial, prepared) == text,
                "prepared formats render as the formats they were made from");
        Require(text.size() <= kestrova::MaxTextBytes, "a text is at most MaxTextBytes long");
        Require(!locale.AllUtf8() || IsValidUtf8(text), "a text made of UTF-8 is UTF-8");
    }
    return 0;
}
