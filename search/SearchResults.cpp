#include "SearchResults.h"

#include <string>

namespace kestrova {
namespace {

// The identifier's prefix for each reading, before the searched text.
QString PrefixOf(TReading reading) {
    return reading == TReading::Calendar ? QStringLiteral("calendar:") : QStringLiteral("gmt:");
}

QString DescriptionOf(TReading reading) {
    return reading == TReading::Calendar
               ? QStringLiteral("Calendar reading (Source is GMT clear)")
               : QStringLiteral("UTC moved to local time (Source is GMT set)");
}

TSearchResult ResultOf(const QString& text, const TStampMatch& match) {
    return {PrefixOf(match.Reading) + text, QString::fromStdString(match.Text),
            DescriptionOf(match.Reading)};
}

}  // namespace

QStringList ResultIds(const QString& text, const TStampConverter& convert) {
    QStringList ids;
    for (const TSearchResult& result : ResultsFor(text, convert)) {
        ids.append(result.Id);
    }
    return ids;
}

std::optional<TSearchResult> ResultFor(const QString& id, const TStampConverter& convert) {
    for (const TReading reading : {TReading::Calendar, TReading::SourceIsGmt}) {
        if (!id.startsWith(PrefixOf(reading))) {
            continue;
        }
        const QString text = id.sliced(PrefixOf(reading).size());
        const std::optional<std::string> shown = ReadingText(text.toStdString(), reading, convert);
        if (!shown) {
            return std::nullopt;
        }
        return ResultOf(text, {reading, *shown});
    }
    return std::nullopt;
}

QList<TSearchResult> ResultsFor(const QString& text, const TStampConverter& convert) {
    QList<TSearchResult> results;
    for (const TStampMatch& match : MatchStamp(text.toStdString(), convert)) {
        results.append(ResultOf(text, match));
    }
    return results;
}

}  // namespace kestrova
