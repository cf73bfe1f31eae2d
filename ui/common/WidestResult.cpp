#include "WidestResult.h"

#include <array>
#include <chrono>
#include <optional>
#include <vector>

namespace kestrova {
namespace {

using namespace std::chrono;

constexpr int FirstYear = 1902;
constexpr int LastYear = 2037;

struct TMoment {
    int Year = 2001;
    unsigned Month = 1;  // January: 31 days
    unsigned Day = 10;
    int Hour = 10;
    int Minute = 10;
    int Second = 10;
};

year_month_day DateOf(const TMoment& moment) {
    return year(moment.Year) / month(moment.Month) / day(moment.Day);
}

TDateSerial SerialOf(const TMoment& moment) {
    constexpr sys_days DayZero = 1899y / December / 30;
    const int seconds = (moment.Hour * 60 + moment.Minute) * 60 + moment.Second;
    return static_cast<TDateSerial>((sys_days(DateOf(moment)) - DayZero).count()) +
           static_cast<TDateSerial>(seconds) / SecondsPerDay;
}

// The days of a month in [28, 31].
unsigned DaysIn(int yearNumber, unsigned monthNumber) {
    return static_cast<unsigned>(
        year_month_day_last(year(yearNumber), month_day_last(month(monthNumber))).day());
}

// One of the fourteen calendars a year can have, in [0, 13]: the day of the week of its
// January 1, and whether it is a leap year. Every date of two years of one calendar falls on the
// same day of the week.
int CalendarOf(int yearNumber) {
    const auto january1 = weekday(sys_days(year(yearNumber) / January / 1)).c_encoding();
    return static_cast<int>(january1) + (year(yearNumber).is_leap() ? 7 : 0);
}

// Measures the texts of moments with the formats.
class TMeasure {
public:
    TMeasure(const TRegionalFormats& formats, const TTextWidth& width)
        : formats(formats), width(width) {}

    std::string Text(const TMoment& moment) const {
        return SerialToText(SerialOf(moment), formats);
    }

    double Width(const TMoment& moment) const { return width(Text(moment)); }

    // Returns the moment of `candidates`, at least one, whose text is widest, the first of
    // equals.
    TMoment Widest(const std::vector<TMoment>& candidates) const {
        TMoment widest = candidates.front();
        double widestWidth = Width(widest);
        for (const TMoment& candidate : candidates) {
            if (const double candidateWidth = Width(candidate); candidateWidth > widestWidth) {
                widest = candidate;
                widestWidth = candidateWidth;
            }
        }
        return widest;
    }

private:
    TPreparedFormats formats;
    const TTextWidth& width;
};

// `moment` with `field` set to each value of [first, last].
std::vector<TMoment> Varied(const TMoment& moment, int TMoment::*field, int first, int last) {
    std::vector<TMoment> varied;
    for (int value = first; value <= last; ++value) {
        varied.push_back(moment);
        varied.back().*field = value;
    }
    return varied;
}

// `moment` at its widest time of day. Hour, minute and second each write texts of their own.
TMoment WithWidestTime(const TMeasure& measure, TMoment moment) {
    moment = measure.Widest(Varied(moment, &TMoment::Hour, 0, 23));
    moment = measure.Widest(Varied(moment, &TMoment::Minute, 0, 59));
    return measure.Widest(Varied(moment, &TMoment::Second, 0, 59));
}

// For each length of a month, 28 to 31 days, and each remainder of the day of the month
// divided by 7: the widest day of the month with that remainder. Days seven apart fall on the
// same day of the week, so that one month of 31 days compares them by their own texts alone.
using TDaysByRemainder = std::array<std::array<unsigned, 7>, 4>;

TDaysByRemainder WidestDaysByRemainder(const TMeasure& measure, const TMoment& in31DayMonth) {
    std::array<double, 32> widths{};
    for (unsigned dayNumber = 1; dayNumber <= 31; ++dayNumber) {
        TMoment moment = in31DayMonth;
        moment.Day = dayNumber;
        widths[dayNumber] = measure.Width(moment);
    }
    TDaysByRemainder widest{};
    for (unsigned length = 28; length <= 31; ++length) {
        for (unsigned first = 1; first <= 7; ++first) {
            unsigned& best = widest[length - 28][first % 7];
            best = first;
            for (unsigned dayNumber = first + 7; dayNumber <= length; dayNumber += 7) {
                if (widths[dayNumber] > widths[best]) {
                    best = dayNumber;
                }
            }
        }
    }
    return widest;
}

// For each calendar, the year of the range with the widest text. Two years of one calendar put
// a date on the same day of the week, so that they differ in their own texts alone.
std::vector<int> WidestYearOfEachCalendar(const TMeasure& measure, const TMoment& moment) {
    std::array<std::optional<int>, 14> widest;
    std::array<double, 14> widestWidth{};
    for (int yearNumber = FirstYear; yearNumber <= LastYear; ++yearNumber) {
        TMoment candidate = moment;
        candidate.Year = yearNumber;
        const int calendar = CalendarOf(yearNumber);
        if (const double width = measure.Width(candidate);
            !widest[calendar] || width > widestWidth[calendar]) {
            widest[calendar] = yearNumber;
            widestWidth[calendar] = width;
        }
    }
    std::vector<int> years;
    for (const std::optional<int>& yearNumber : widest) {
        if (yearNumber) {
            years.push_back(*yearNumber);
        }
    }
    return years;
}

// `moment` on its widest date: of each calendar's widest year, every month, with each of the
// month's widest days by remainder, which between them fall on every day of the week.
TMoment OnWidestDate(const TMeasure& measure, const TMoment& moment) {
    const TDaysByRemainder days = WidestDaysByRemainder(measure, moment);
    std::vector<TMoment> candidates;
    for (const int yearNumber : WidestYearOfEachCalendar(measure, moment)) {
        for (unsigned monthNumber = 1; monthNumber <= 12; ++monthNumber) {
            for (const unsigned dayNumber : days[DaysIn(yearNumber, monthNumber) - 28]) {
                TMoment candidate = moment;
                candidate.Year = yearNumber;
                candidate.Month = monthNumber;
                candidate.Day = dayNumber;
                candidates.push_back(candidate);
            }
        }
    }
    return measure.Widest(candidates);
}

}  // namespace

std::string WidestResultText(const TRegionalFormats& formats, const TTextWidth& width) {
    const TMeasure measure(formats, width);
    return measure.Text(OnWidestDate(measure, WithWidestTime(measure, TMoment{})));
}

}  // namespace kestrova
