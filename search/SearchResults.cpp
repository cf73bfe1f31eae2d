/*
 * Turns a search text into results, and an identifier back into a result. A text goes through
 * SearchedStamp() and then MatchStamp(), and each reading that converts becomes a result whose
 * identifier is a prefix followed by the stamp. The other way, TargetOf() splits the prefix off
 * and ResultFor() converts the rest anew. Both ways end in ResultOf(), so a result rebuilt from
 * its identifier carries that same identifier.
 */
#include "SearchResults.h"

#include <string>

#include "SearchedStamp.h"

namespace kestrova {
namespace {

constexpr TReading Readings[] = {TReading::Calendar, TReading::SourceIsGmt};

// The identifier's prefix for each reading, before the stamp.
QString PrefixOf(TReading reading) {
    return reading == TReading::Calendar ? QStringLiteral("calendar:") : QStringLiteral("gmt:");
}

TSearchResult ResultOf(const TResultTarget& target, bool marked, const std::string& shown) {
    return {PrefixOf(target.Reading) + target.Stamp, target, marked, QString::fromStdString(shown),
            ReadingName(target.Reading)};
}

}  // namespace

QString ReadingName(TReading reading) {
    return reading == TReading::Calendar ? QStringLiteral("Calendar reading")
                                         : QStringLiteral("UTC to local time");
}

QStringList ResultIds(const QString& text, const TStampConverter& convert) {
    QStringList ids;
    for (const TSearchResult& result : ResultsFor(text, convert)) {
        ids.append(result.Id);
    }
    return ids;
}

QList<TSearchResult> ResultsFor(const QString& text, const TStampConverter& convert) {
    // The stamp in `searched` is a view into this string, so the string has to outlive the last
    // use of `searched`.
    const std::string whole = text.toStdString();
    const std::optional<TSearchedStamp> searched = SearchedStamp(whole);
    if (!searched) {
        return {};
    }
    const QString stamp = QString::fromStdString(std::string(searched->Stamp));
    QList<TSearchResult> results;
    for (const TStampMatch& match : MatchStamp(searched->Stamp, convert)) {
        results.append(ResultOf({match.Reading, stamp}, searched->Marked, match.Text));
    }
    return results;
}

std::optional<TSearchResult> ResultFor(const QString& id, const TStampConverter& convert) {
    const std::optional<TResultTarget> target = TargetOf(id);
    if (!target) {
        return std::nullopt;
    }
    const std::optional<std::string> shown =
        ReadingText(target->Stamp.toStdString(), target->Reading, convert);
    if (!shown) {
        return std::nullopt;
    }
    return ResultOf(*target, false, *shown);
}

std::optional<TResultTarget> TargetOf(const QString& id) {
    for (const TReading reading : Readings) {
        // For "gmt:1700000000" the first prefix fails, the second matches and its 4 characters are
        // cut off, which leaves "1700000000". Neither prefix begins the other, so the order of
        // Readings cannot change the answer.
        if (id.startsWith(PrefixOf(reading))) {
            return TResultTarget{reading, id.sliced(PrefixOf(reading).size())};
        }
    }
    return std::nullopt;
}

}  // namespace kestrova
