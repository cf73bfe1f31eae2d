#include "WidestResult.h"

#include <chrono>
#include <vector>

namespace kestrova {
namespace {

using namespace std::chrono;

constexpr int FirstYear = 1902;
constexpr int LastYear = 2037;
// Fourteen years in a row hold every date on every day of the week, leap days among them.
constexpr int FirstWeekYear = 2000;
constexpr int LastWeekYear = 2013;

struct TMoment {
    int Year = FirstWeekYear;
    unsigned Month = 1;
    unsigned Day = 1;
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

// Returns the moment of `candidates` whose text is widest, the first of equals; dates that do
// not exist are passed over. `candidates` holds at least one date that exists.
TMoment Widest(const std::vector<TMoment>& candidates, const TRegionalFormats& formats,
               const TTextWidth& width) {
    TMoment widest;
    double widestWidth = -1;
    for (const TMoment& candidate : candidates) {
        if (!DateOf(candidate).ok()) {
            continue;
        }
        if (const double candidateWidth = width(SerialToText(SerialOf(candidate), formats));
            candidateWidth > widestWidth) {
            widest = candidate;
            widestWidth = candidateWidth;
        }
    }
    return widest;
}

// `moment` with `field` set to each value of [first, last] and, when `everyWeekday`, the
// year set to each of FirstWeekYear to LastWeekYear, so that the day of the week, which moves
// with the field, can be its widest too.
template <class TField>
std::vector<TMoment> Varied(const TMoment& moment, TField TMoment::*field, TField first,
                            TField last, bool everyWeekday) {
    std::vector<TMoment> varied;
    for (TField value = first; value <= last; ++value) {
        const int firstYear = everyWeekday ? FirstWeekYear : moment.Year;
        const int lastYear = everyWeekday ? LastWeekYear : moment.Year;
        for (int year = firstYear; year <= lastYear; ++year) {
            TMoment candidate = moment;
            candidate.*field = value;
            candidate.Year = year;
            varied.push_back(candidate);
        }
    }
    return varied;
}

}  // namespace

std::string WidestResultText(const TRegionalFormats& formats, const TTextWidth& width) {
    TMoment moment;
    moment = Widest(Varied(moment, &TMoment::Month, 1u, 12u, true), formats, width);
    // Within a month every day of the week comes with a two-digit day: no other year is needed.
    moment = Widest(Varied(moment, &TMoment::Day, 1u, 31u, false), formats, width);
    moment = Widest(Varied(moment, &TMoment::Hour, 0, 23, false), formats, width);
    moment = Widest(Varied(moment, &TMoment::Minute, 0, 59, false), formats, width);
    moment = Widest(Varied(moment, &TMoment::Second, 0, 59, false), formats, width);
    moment = Widest(Varied(moment, &TMoment::Year, FirstYear, LastYear, false), formats, width);
    return SerialToText(SerialOf(moment), formats);
}

}  // namespace kestrova
