// Date-time text in the user's regional form.
//
// TRegionalFormats holds the regional patterns and names; RenderPattern() renders one pattern
// for a serial, and SerialToText() renders the short date, followed by the long time unless the
// moment is exactly midnight. With the default formats:
//
//   SerialToText(25569.0, TRegionalFormats{})              // "1/1/70"
//   SerialToText(25569.5, TRegionalFormats{})              // "1/1/70 12:00:00 pm"
//   RenderPattern("yyyy-mm-dd hh:nn", 25569.75, {})        // "1970-01-01 18:00"
//
// Pattern letters, matched without regard to case, in runs of one and the same character:
//   d, dd day; ddd, dddd day name; ddddd short date; dddddd long date
//   m, mm month; mmm, mmmm month name (minutes when the letter before is an h)
//   y, yy two-digit year; yyy and longer, the year in at least four digits
//   h, hh hour; n, nn minute; s, ss second; z, zz, zzz millisecond
//   t short time; tt long time; c short date and long time
//   e, ee year of era; g runs: era name (none in the Gregorian calendar, so nothing)
//   AMPM the regional marker; AM/PM, A/P the letters as written (each puts h on a 12-hour clock)
//   AAA, AAAA day name; / date separator; : time separator; '...' and "..." literal text
// Patterns that name other patterns nest two levels deep; deeper, a pattern renders as nothing.
// Every result is at most 256 bytes, cut between characters.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "DateSerial.h"
#include "LocaleInfoSource.h"

namespace kestrova {

inline constexpr std::size_t MaxTextBytes = 256;  // longest text RenderPattern() returns
inline constexpr std::size_t MaxItemBytes = 255;  // longest locale item that can be read

// The regional date and time settings. Default-constructed: the defaults used when the locale
// gives nothing.
struct TRegionalFormats {
    char DateSep = '/';  // '\0' when the locale gives an empty separator
    char TimeSep = ':';  // likewise
    std::string DatePatternShort = "m/d/yy";
    std::string DatePatternLong = "mmmm d, yyyy";
    std::string AmText = "am";
    std::string PmText = "pm";
    std::string TimePatternShort = "h:mm AMPM";
    std::string TimePatternLong = "h:mm:ss AMPM";
    std::array<std::string, 12> MonthAbbrevs = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::array<std::string, 12> MonthNames = {"January",   "February", "March",    "April",
                                              "May",       "June",     "July",     "August",
                                              "September", "October",  "November", "December"};
    std::array<std::string, 7> DayAbbrevs = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::array<std::string, 7> DayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};

    friend bool operator==(const TRegionalFormats&, const TRegionalFormats&) = default;
};

// Returns the formats that `source` gives. An item that cannot be read, or is longer than
// MaxItemBytes, takes its default; so does an empty month or day name. A separator longer
// than one byte takes its default. The time patterns are composed from the items
// HourLeadingZero, TwentyFourHourClock and MarkerBeforeTime; the date patterns are rewritten
// for the era calendars (CalendarType 3, 4, 5) and lose their g letters for Chinese, Japanese
// and Korean in other calendars.
TRegionalFormats LoadRegionalFormats(const LocaleInfoSource& source);

struct TPreparedPatterns;

// Regional formats with their four patterns read once, ahead of rendering, so that each
// rendering only fills in the moment. Renders exactly as the formats it was made from.
//
//   const TPreparedFormats prepared(LoadRegionalFormats(source));
//   SerialToText(serial, prepared)   // == SerialToText(serial, prepared.Formats())
class TPreparedFormats {
public:
    explicit TPreparedFormats(TRegionalFormats formats = {});

    const TRegionalFormats& Formats() const noexcept { return FFormats; }

private:
    friend std::string SerialToText(TDateSerial serial, const TPreparedFormats& formats);

    TRegionalFormats FFormats;
    std::shared_ptr<const TPreparedPatterns> FPrepared;
};

// Returns `pattern` rendered for `serial` with `formats`; see the letters above.
std::string RenderPattern(std::string_view pattern, TDateSerial serial,
                          const TRegionalFormats& formats);

// Returns the short date of `serial`, followed by one blank and the long time unless the hour,
// minute and second are all zero.
std::string SerialToText(TDateSerial serial, const TRegionalFormats& formats);
std::string SerialToText(TDateSerial serial, const TPreparedFormats& formats);

}  // namespace kestrova
