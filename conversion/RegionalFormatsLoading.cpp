#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "DateTimeText.h"
#include "PatternLetters.h"
#include "StampReading.h"

namespace kestrova {
namespace {

using detail::StartsWithToken;
using detail::ToLower;

// Calendar types whose years count in eras: the Japanese emperor era, Taiwan, Korean Tangun.
constexpr bool IsEraCalendar(std::int32_t calendarType) noexcept {
    return calendarType == 3 || calendarType == 4 || calendarType == 5;
}

constexpr bool IsEastAsianLanguage(Language language) noexcept {
    return language == Language::Chinese || language == Language::Japanese ||
           language == Language::Korean;
}

// Returns the text of `item`, or nothing when it cannot be read or is too long to read.
std::optional<std::string> ReadText(const LocaleInfoSource& source, LocaleItem item) {
    std::optional<std::string> text = source.ItemText(item);
    if (text && text->size() > MaxItemBytes) {
        return std::nullopt;
    }
    return text;
}

// Returns the number that `item` spells, or `fallback` when it cannot be read or spells none.
std::int32_t ReadNumber(const LocaleInfoSource& source, LocaleItem item, std::int32_t fallback) {
    const std::optional<std::string> text = ReadText(source, item);
    return text ? ReadInteger(*text).value_or(fallback) : fallback;
}

// Returns the separator that `item` gives: '\0' for an empty one, `fallback` for one that
// cannot be read or is longer than one byte.
char ReadSeparator(const LocaleInfoSource& source, LocaleItem item, char fallback) {
    const std::optional<std::string> text = ReadText(source, item);
    if (!text || text->size() > 1) {
        return fallback;
    }
    return text->empty() ? '\0' : text->front();
}

// Returns the name that `item` gives, or `fallback` when it cannot be read or is empty.
std::string ReadName(const LocaleInfoSource& source, LocaleItem item, const std::string& fallback) {
    std::optional<std::string> text = ReadText(source, item);
    return text && !text->empty() ? std::move(*text) : fallback;
}

// Returns `pattern` with its year and era letters turned into the era calendars' own: gg into
// ggg, yyyy into eeee, yy into ee, any other y into e.
std::string RewriteForEraCalendar(std::string_view pattern) {
    std::string rewritten;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const std::string_view rest = pattern.substr(i);
        if (StartsWithToken(rest, "gg")) {
            rewritten += "ggg";
            i += 2;
        } else if (StartsWithToken(rest, "yyyy")) {
            rewritten += "eeee";
            i += 4;
        } else if (StartsWithToken(rest, "yy")) {
            rewritten += "ee";
            i += 2;
        } else if (ToLower(rest.front()) == 'y') {
            rewritten += 'e';
            i += 1;
        } else {
            rewritten += rest.front();
            i += 1;
        }
    }
    return rewritten;
}

// Returns `pattern` without its era-name letters.
std::string RemoveEraNames(std::string pattern) {
    std::erase_if(pattern, [](char c) { return ToLower(c) == 'g'; });
    return pattern;
}

// Returns the date pattern that `item` gives, rewritten for the calendar, or `fallback`.
std::string ReadDatePattern(const LocaleInfoSource& source, LocaleItem item,
                            const std::string& fallback) {
    const std::optional<std::string> pattern = ReadText(source, item);
    if (!pattern) {
        return fallback;
    }
    if (IsEraCalendar(ReadNumber(source, LocaleItem::CalendarType, 1))) {
        return RewriteForEraCalendar(*pattern);
    }
    if (IsEastAsianLanguage(source.PrimaryLanguage())) {
        return RemoveEraNames(*pattern);
    }
    return *pattern;
}

// The time patterns composed from the hour and clock settings.
struct TTimePatterns {
    std::string Short;
    std::string Long;
};

TTimePatterns ComposeTimePatterns(const LocaleInfoSource& source) {
    const std::string hour = ReadNumber(source, LocaleItem::HourLeadingZero, 0) != 0 ? "hh" : "h";
    std::string prefix;
    std::string postfix;
    if (ReadNumber(source, LocaleItem::TwentyFourHourClock, 0) == 0) {
        if (ReadNumber(source, LocaleItem::MarkerBeforeTime, 0) != 0) {
            prefix = "AMPM ";
        } else {
            postfix = " AMPM";
        }
    }
    return {prefix + hour + ":mm" + postfix, prefix + hour + ":mm:ss" + postfix};
}

}  // namespace

TRegionalFormats LoadRegionalFormats(const LocaleInfoSource& source) {
    TRegionalFormats formats;
    formats.DateSep = ReadSeparator(source, LocaleItem::DateSeparator, formats.DateSep);
    formats.TimeSep = ReadSeparator(source, LocaleItem::TimeSeparator, formats.TimeSep);
    formats.DatePatternShort =
        ReadDatePattern(source, LocaleItem::ShortDatePattern, formats.DatePatternShort);
    formats.DatePatternLong =
        ReadDatePattern(source, LocaleItem::LongDatePattern, formats.DatePatternLong);
    formats.AmText = ReadText(source, LocaleItem::MorningMarker).value_or(formats.AmText);
    formats.PmText = ReadText(source, LocaleItem::AfternoonMarker).value_or(formats.PmText);
    TTimePatterns time = ComposeTimePatterns(source);
    formats.TimePatternShort = std::move(time.Short);
    formats.TimePatternLong = std::move(time.Long);

    for (std::uint32_t month = 0; month < 12; ++month) {
        formats.MonthAbbrevs[month] =
            ReadName(source, MonthAbbreviationItem(month), formats.MonthAbbrevs[month]);
        formats.MonthNames[month] =
            ReadName(source, MonthNameItem(month), formats.MonthNames[month]);
    }
    // The locale counts days from Monday (1) to Sunday (7); the formats from Sunday.
    for (std::uint32_t day = 0; day < 7; ++day) {
        const std::uint32_t localeDay = day == 0 ? 6 : day - 1;
        formats.DayAbbrevs[day] =
            ReadName(source, DayAbbreviationItem(localeDay), formats.DayAbbrevs[day]);
        formats.DayNames[day] = ReadName(source, DayNameItem(localeDay), formats.DayNames[day]);
    }
    return formats;
}

}  // namespace kestrova
