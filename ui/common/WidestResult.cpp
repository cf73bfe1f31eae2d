#include "WidestResult.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>
#include <vector>

namespace kestrova {
namespace {

using namespace std::chrono;

constexpr int FirstYear = 1902;
constexpr int LastYear = 2037;

struct TMoment {
    int Year = 2001;
    unsigned Month = 1;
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

// Measures the texts of moments with the formats.
class TMeasure {
public:
    TMeasure(const TRegionalFormats& formats, const TTextWidth& width)
        : FFormats(formats), FWidth(width) {}

    std::string Text(const TMoment& moment) const {
        return SerialToText(SerialOf(moment), FFormats);
    }

    double Width(const TMoment& moment) const { return FWidth(Text(moment)); }

    // Returns the moment of `candidates`, at least one, whose text is widest, the first of
    // equals.
    TMoment Widest(const std::vector<TMoment>& candidates) const {
        TMoment widest = candidates.front();
        double widestWidth = Width(widest);
        for (auto candidate = candidates.begin() + 1; candidate != candidates.end(); ++candidate) {
            if (const double candidateWidth = Width(*candidate); candidateWidth > widestWidth) {
                widest = *candidate;
                widestWidth = candidateWidth;
            }
        }
        return widest;
    }

private:
    TPreparedFormats FFormats;
    const TTextWidth& FWidth;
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

// The day of the week of `date`, in [0, 6], Sunday 0.
unsigned WeekdayOf(const TMoment& date) {
    return weekday(sys_days(DateOf(date))).c_encoding();
}

// Where widths add up along the text, the width of a date's text is the sum of the widths of
// its year's, month's, day's and day of the week's texts and of the rest. These are the four
// parts' widths, each known up to a constant of its own, found from some 190 texts.
struct TDateWidths {
    std::array<double, LastYear - FirstYear + 1> Year{};  // from FirstYear
    std::array<double, 13> Month{};                       // [1, 12]
    std::array<double, 32> Day{};                         // [1, 31]
    std::array<double, 7> Weekday{};                      // Sunday first

    double Of(int yearNumber, unsigned monthNumber, unsigned dayNumber, unsigned weekday) const {
        return Year[yearNumber - FirstYear] + Month[monthNumber] + Day[dayNumber] +
               Weekday[weekday];
    }
};

// `moment` on each day of January, and on the first seven of February, of its year.
struct TTwoMonths {
    std::array<double, 32> January{};  // [1, 31]
    std::array<double, 8> February{};  // [1, 7]
};

TTwoMonths MeasureTwoMonths(const TMeasure& measure, TMoment moment) {
    TTwoMonths widths;
    for (moment.Day = 1; moment.Day <= 31; ++moment.Day) {
        widths.January[moment.Day] = measure.Width(moment);
    }
    moment.Month = 2;
    for (moment.Day = 1; moment.Day <= 7; ++moment.Day) {
        widths.February[moment.Day] = measure.Width(moment);
    }
    return widths;
}

// The days of the week's widths from a week of January and the same days of February, which
// fall `shift` days of the week later: the difference of a day's two widths is the weekday's
// width `shift` later less its own, plus the months' difference, which the seven differences,
// summing to seven times it, tell.
std::array<double, 7> WeekdayWidths(const TTwoMonths& widths, unsigned januaryFirst,
                                    unsigned shift) {
    std::array<double, 7> difference{};  // by the day of the week in January
    double monthsDifference = 0;
    for (unsigned day = 1; day <= 7; ++day) {
        const double change = widths.February[day] - widths.January[day];
        difference[(januaryFirst + day - 1) % 7] = change;
        monthsDifference += change / 7;
    }
    std::array<double, 7> weekday{};
    for (unsigned step = 0, from = 0; step < 6; ++step, from = (from + shift) % 7) {
        weekday[(from + shift) % 7] = weekday[from] + difference[from] - monthsDifference;
    }
    return weekday;
}

TDateWidths MeasureDateWidths(const TMeasure& measure, TMoment moment) {
    moment.Month = 1;
    moment.Day = 1;
    const unsigned januaryFirst = WeekdayOf(moment);
    const TTwoMonths twoMonths = MeasureTwoMonths(measure, moment);
    TDateWidths widths;
    // February begins 31 days, three days of the week, after January; 3 and 7 have no common
    // divisor, so that three steps at a time reach every day of the week.
    widths.Weekday = WeekdayWidths(twoMonths, januaryFirst, 3);
    const auto withoutWeekday = [&](const TMoment& date) {
        return measure.Width(date) - widths.Weekday[WeekdayOf(date)];
    };
    for (unsigned day = 1; day <= 31; ++day) {
        widths.Day[day] = twoMonths.January[day] - widths.Weekday[(januaryFirst + day - 1) % 7];
    }
    for (TMoment date = moment; date.Month <= 12; ++date.Month) {
        widths.Month[date.Month] = withoutWeekday(date);
    }
    for (int yearNumber = FirstYear; yearNumber <= LastYear; ++yearNumber) {
        TMoment date = moment;
        date.Year = yearNumber;
        widths.Year[yearNumber - FirstYear] = withoutWeekday(date);
    }
    return widths;
}

// The dates of 1902 to 2037 whose texts `widths` tells widest, the `count` widest, widest first.
std::vector<TMoment> WidestDates(const TDateWidths& widths, const TMoment& moment,
                                 std::size_t count) {
    std::vector<std::pair<double, TMoment>> widest;
    TMoment date = moment;
    unsigned dayOfWeek = weekday(sys_days(year(FirstYear) / January / 1)).c_encoding();
    for (date.Year = FirstYear; date.Year <= LastYear; ++date.Year) {
        for (date.Month = 1; date.Month <= 12; ++date.Month) {
            for (date.Day = 1; date.Day <= DaysIn(date.Year, date.Month); ++date.Day) {
                const double width = widths.Of(date.Year, date.Month, date.Day, dayOfWeek);
                dayOfWeek = (dayOfWeek + 1) % 7;
                if (widest.size() == count && width <= widest.back().first) {
                    continue;
                }
                if (widest.size() == count) {
                    widest.pop_back();
                }
                const auto at =
                    std::find_if(widest.begin(), widest.end(),
                                 [width](const auto& kept) { return kept.first < width; });
                widest.insert(at, {width, date});
            }
        }
    }
    std::vector<TMoment> dates;
    for (const auto& [width, kept] : widest) {
        dates.push_back(kept);
    }
    return dates;
}

// `moment` on its widest date: the few dates that the parts' widths tell widest, measured
// whole, so that what little kerning or shaping changes where parts meet counts too.
TMoment OnWidestDate(const TMeasure& measure, const TMoment& moment) {
    return measure.Widest(WidestDates(MeasureDateWidths(measure, moment), moment, 8));
}

}  // namespace

std::string WidestResultText(const TRegionalFormats& formats, const TTextWidth& width) {
    const TMeasure measure(formats, width);
    return measure.Text(OnWidestDate(measure, WithWidestTime(measure, TMoment{})));
}

}  // namespace kestrova
