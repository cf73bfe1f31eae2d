// The search's results as the desktops ask for them: an identifier for each reading of a stamp,
// and what stands behind an identifier: the window's text, which reading it is, and where a
// chosen result opens the window.
//
//   ResultIds("1700000000", convert)   // {"calendar:1700000000", "gmt:1700000000"}
//   ResultIds("@2024", convert)        // {"calendar:2024", "gmt:2024"}
//   ResultIds("2024", convert)         // {}: no stamp by SearchedStamp()'s rule
//   ResultFor("gmt:1700000000", convert)->Title         // "11/15/2023 03:43:20 AM" in Kolkata
//   ResultFor("gmt:1700000000", convert)->Description   // "UTC to local time"
//
// An identifier holds the reading and the stamp, so that any call can answer it anew without
// remembering earlier searches.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "StampSearch.h"

namespace kestrova {

// The icon of every result: the program's own, by its name in the icon theme.
inline constexpr char SearchResultIcon[] = "kestrova";

// What a result stands for, and where choosing it opens the window: a stamp, as the window is
// given it, and one of its readings.
struct TResultTarget {
    TReading Reading = TReading::Calendar;
    QString Stamp;

    friend bool operator==(const TResultTarget&, const TResultTarget&) = default;
};

struct TSearchResult {
    QString Id;
    TResultTarget Target;
    bool Marked = false;  // the searched text was marked as a stamp ("@"); no identifier tells
    QString Title;        // the text the window shows for the reading
    QString Description;  // which reading it is, in a few words
};

// Returns which reading `reading` is, in a few words: "Calendar reading" ("Source is GMT"
// clear), "UTC to local time" (set).
QString ReadingName(TReading reading);

// Returns the identifiers of the readings of the stamp the search text `text` offers
// (SearchedStamp()), the calendar reading first; none when it offers none or the window refuses
// what it offers.
QStringList ResultIds(const QString& text, const TStampConverter& convert);

// Returns the results of the readings of `text`, as ResultFor() of each of ResultIds().
QList<TSearchResult> ResultsFor(const QString& text, const TStampConverter& convert);

// Returns the result `id` stands for, or nothing when it names no reading of a stamp (or the
// zone cannot be told now). An identifier is read as it is: the search rule is not asked again.
std::optional<TSearchResult> ResultFor(const QString& id, const TStampConverter& convert);

// Returns the stamp and the reading `id` names, without converting; nothing when `id` is not an
// identifier of a result.
std::optional<TResultTarget> TargetOf(const QString& id);

}  // namespace kestrova
