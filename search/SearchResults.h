// The search's results as the desktops ask for them: an identifier for each reading of a stamp,
// and the title, description and icon behind an identifier.
//
//   ResultIds("1700000000", convert)   // {"calendar:1700000000", "gmt:1700000000"}
//   ResultFor("gmt:1700000000", convert)->Title   // "11/14/2023 10:13:20 PM" in UTC
//
// An identifier holds the reading and the searched text, so that any call can answer it anew
// without remembering earlier searches.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "StampSearch.h"

namespace kestrova {

// The icon of every result: the program's own, by its name in the icon theme.
inline constexpr char SearchResultIcon[] = "kestrova";

struct TSearchResult {
    QString Id;
    QString Title;        // the text the window shows for the reading
    QString Description;  // which reading it is
};

// Returns the identifiers of the readings of `text`, the calendar reading first; none when
// `text` is not a stamp.
QStringList ResultIds(const QString& text, const TStampConverter& convert);

// Returns the result `id` stands for, or nothing when it names no reading of a stamp (or the
// zone cannot be told now).
std::optional<TSearchResult> ResultFor(const QString& id, const TStampConverter& convert);

// Returns the results of the readings of `text`, as ResultFor() of each of ResultIds().
QList<TSearchResult> ResultsFor(const QString& text, const TStampConverter& convert);

}  // namespace kestrova
