// The regional settings of the system, asked item by item.
//
// Every system answers the same questions, each item as text:
//
//   source.ItemText(LocaleItem::ShortDatePattern)      // "M/d/yyyy" for US English
//   source.ItemText(LocaleItem::DateSeparator)         // "/"
//   source.ItemText(LocaleItem::TwentyFourHourClock)   // "0": 12-hour clock; "1": 24-hour clock
//   source.ItemText(MonthNameItem(2))                  // "March"
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kestrova {

// The locale items the regional formats are read from. Flags answer "1" when set, "0" when not.
enum class LocaleItem : std::uint8_t {
    DateSeparator,
    TimeSeparator,
    ShortDatePattern,
    LongDatePattern,
    TwentyFourHourClock,  // flag: "0" 12-hour, "1" 24-hour
    HourLeadingZero,      // flag: hours with a leading zero
    MorningMarker,
    AfternoonMarker,
    MarkerBeforeTime,  // flag: the morning or afternoon marker comes before the time
    CalendarType,      // a number: "1" Gregorian; "3", "4", "5" count years in eras
    // Four runs of names, each item followed by the rest of its run:
    FirstDayName,                                  // Monday, to Sunday seventh
    FirstDayAbbreviation = FirstDayName + 7,       // Mon, to Sun seventh
    FirstMonthName = FirstDayAbbreviation + 7,     // January, to December
    FirstMonthAbbreviation = FirstMonthName + 12,  // Jan, to Dec
    Count = FirstMonthAbbreviation + 12,           // how many items there are
};

// Returns the item of day `day` in [0, 6], counted from Monday.
constexpr LocaleItem DayNameItem(std::uint32_t day) noexcept {
    return static_cast<LocaleItem>(static_cast<std::uint32_t>(LocaleItem::FirstDayName) + day);
}
constexpr LocaleItem DayAbbreviationItem(std::uint32_t day) noexcept {
    return static_cast<LocaleItem>(static_cast<std::uint32_t>(LocaleItem::FirstDayAbbreviation) +
                                   day);
}

// Returns the item of month `month` in [0, 11], counted from January.
constexpr LocaleItem MonthNameItem(std::uint32_t month) noexcept {
    return static_cast<LocaleItem>(static_cast<std::uint32_t>(LocaleItem::FirstMonthName) + month);
}
constexpr LocaleItem MonthAbbreviationItem(std::uint32_t month) noexcept {
    return static_cast<LocaleItem>(static_cast<std::uint32_t>(LocaleItem::FirstMonthAbbreviation) +
                                   month);
}

// The languages whose date patterns the formats treat apart: the East Asian ones, whose
// patterns lose their era letters outside the era calendars.
enum class Language : std::uint8_t { Other, Chinese, Japanese, Korean };

// Answers the regional settings of the system.
class LocaleInfoSource {
public:
    virtual ~LocaleInfoSource() = default;

    // Returns the text of `item`, or nothing when the item cannot be read. Texts are UTF-8.
    virtual std::optional<std::string> ItemText(LocaleItem item) const = 0;

    // Returns the language of the locale.
    virtual Language PrimaryLanguage() const = 0;
};

}  // namespace kestrova
