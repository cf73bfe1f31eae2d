// Fuzzes LoadRegionalFormats() through a locale whose items are drawn from the input, one per
// line (a line that is not there is an item that cannot be read):
//
//   1      the language code: "zh", "ja" or "ko"; any other line is another language
//   2-11   DateSeparator, TimeSeparator, ShortDatePattern, LongDatePattern, MorningMarker,
//          AfternoonMarker, TwentyFourHourClock, HourLeadingZero, MarkerBeforeTime, CalendarType
//   12-49  the day names from Monday, their abbreviations, the month names from January, their
//          abbreviations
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

using kestrova::Language;
using kestrova::LocaleItem;
using kestrova::MaxItemBytes;
using kestrova::TRegionalFormats;
using kestrova::fuzz::IsValidUtf8;
using kestrova::fuzz::Require;

// The items in the order of the input's lines from line 2 on.
std::vector<LocaleItem> ItemOrder() {
    std::vector<LocaleItem> items = {LocaleItem::DateSeparator,       LocaleItem::TimeSeparator,
                                     LocaleItem::ShortDatePattern,    LocaleItem::LongDatePattern,
                                     LocaleItem::MorningMarker,       LocaleItem::AfternoonMarker,
                                     LocaleItem::TwentyFourHourClock, LocaleItem::HourLeadingZero,
                                     LocaleItem::MarkerBeforeTime,    LocaleItem::CalendarType};
    for (std::uint32_t k = 0; k < 7; ++k) {
        items.push_back(kestrova::DayNameItem(k));
    }
    for (std::uint32_t k = 0; k < 7; ++k) {
        items.push_back(kestrova::DayAbbreviationItem(k));
    }
    for (std::uint32_t k = 0; k < 12; ++k) {
        items.push_back(kestrova::MonthNameItem(k));
    }
    for (std::uint32_t k = 0; k < 12; ++k) {
        items.push_back(kestrova::MonthAbbreviationItem(k));
    }
    return items;
}

Language LanguageOf(std::string_view code) {
    if (code == "zh") {
        return Language::Chinese;
    }
    if (code == "ja") {
        return Language::Japanese;
    }
    return code == "ko" ? Language::Korean : Language::Other;
}

// A locale that answers what the input says.
class TInputLocaleInfo : public kestrova::LocaleInfoSource {
public:
    TInputLocaleInfo(const std::uint8_t* data, std::size_t size) {
        const std::vector<std::string_view> lines = kestrova::fuzz::SplitLines(data, size);
        if (!lines.empty()) {
            FLanguage = LanguageOf(lines[0]);
        }
        const std::vector<LocaleItem> order = ItemOrder();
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
                FItems[order[k]] = text;
            } else {
                FItems[order[k]] = std::string(line);
            }
        }
    }

    std::optional<std::string> ItemText(LocaleItem item) const override {
        const auto found = FItems.find(item);
        return found == FItems.end() ? std::nullopt : std::optional(found->second);
    }
    Language PrimaryLanguage() const override { return FLanguage; }

    // The item's text when it can be read whole, else nothing.
    std::optional<std::string> Readable(LocaleItem item) const {
        std::optional<std::string> text = ItemText(item);
        return text && text->size() <= MaxItemBytes ? text : std::nullopt;
    }

    bool AllUtf8() const {
        return std::all_of(FItems.begin(), FItems.end(),
                           [](const auto& item) { return IsValidUtf8(item.second); });
    }

private:
    std::map<LocaleItem, std::string> FItems;
    Language FLanguage = Language::Other;
};

std::int32_t NumberOr(const TInputLocaleInfo& locale, LocaleItem item, std::int32_t fallback) {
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
    const std::int32_t calendar = NumberOr(locale, LocaleItem::CalendarType, 1);
    const Language language = locale.PrimaryLanguage();
    if (calendar >= 3 && calendar <= 5) {
        Require(CountOf(pattern, 'y') == 0, "an era calendar's pattern has no y left");
        Require(CountOf(pattern, 'e') == CountOf(*item, 'e') + CountOf(*item, 'y'),
                "each y becomes one e");
        Require(Without(pattern, "egy") == Without(*item, "egy"),
                "the era rewrite touches only e, g and y");
    } else if (language == Language::Chinese || language == Language::Japanese ||
               language == Language::Korean) {
        Require(pattern == Without(*item, "g"), "East Asian patterns lose their g letters");
    } else {
        Require(pattern == *item, "a date pattern is used as the locale gives it");
    }
}

void CheckTimePatterns(const TRegionalFormats& formats, const TInputLocaleInfo& locale) {
    const std::string hour = NumberOr(locale, LocaleItem::HourLeadingZero, 0) != 0 ? "hh" : "h";
    std::string before;
    std::string after;
    if (NumberOr(locale, LocaleItem::TwentyFourHourClock, 0) == 0) {
        if (NumberOr(locale, LocaleItem::MarkerBeforeTime, 0) != 0) {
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

    CheckSeparator(formats.DateSep, locale.Readable(LocaleItem::DateSeparator), defaults.DateSep);
    CheckSeparator(formats.TimeSep, locale.Readable(LocaleItem::TimeSeparator), defaults.TimeSep);
    CheckDatePattern(formats.DatePatternShort, locale.Readable(LocaleItem::ShortDatePattern),
                     defaults.DatePatternShort, locale);
    CheckDatePattern(formats.DatePatternLong, locale.Readable(LocaleItem::LongDatePattern),
                     defaults.DatePatternLong, locale);
    Require(formats.AmText == locale.Readable(LocaleItem::MorningMarker).value_or(defaults.AmText),
            "the morning marker is its item, even empty");
    Require(
        formats.PmText == locale.Readable(LocaleItem::AfternoonMarker).value_or(defaults.PmText),
        "the afternoon marker is its item, even empty");
    CheckTimePatterns(formats, locale);
    for (std::uint32_t k = 0; k < 12; ++k) {
        CheckName(formats.MonthNames[k], locale.Readable(kestrova::MonthNameItem(k)),
                  defaults.MonthNames[k]);
        CheckName(formats.MonthAbbrevs[k], locale.Readable(kestrova::MonthAbbreviationItem(k)),
                  defaults.MonthAbbrevs[k]);
    }
    // The formats count days from Sunday, the locale from Monday with Sunday seventh.
    for (std::uint32_t k = 0; k < 7; ++k) {
        const std::uint32_t localeDay = (k + 6) % 7;
        CheckName(formats.DayNames[k], locale.Readable(kestrova::DayNameItem(localeDay)),
                  defaults.DayNames[k]);
        CheckName(formats.DayAbbrevs[k], locale.Readable(kestrova::DayAbbreviationItem(localeDay)),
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
