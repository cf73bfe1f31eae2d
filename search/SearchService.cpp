/*
 * Joins the stamp conversion and the program launch, both handed over as functions at
 * construction, behind one object. Searches pass straight on to the free functions with FConvert,
 * while opening turns a target into command-line arguments for FLaunch. Called() is emitted by
 * Touch() alone, so a caller whose call should count has to call Touch() itself.
 */
#include "SearchService.h"

#include <string>

#include "DesktopEntryLaunch.h"
#include "SearchedStamp.h"

namespace kestrova {

TProgramLauncher DesktopEntryLauncher() {
    return [](const QStringList& arguments) {
        return LaunchDesktopEntry(QStringLiteral(KESTROVA_APP_ID), arguments);
    };
}

QStringList WindowArguments(const TResultTarget& target) {
    QStringList arguments;
    if (target.Reading == TReading::SourceIsGmt) {
        arguments.append(QStringLiteral("--gmt"));
    }
    arguments << QStringLiteral("--") << target.Stamp;
    return arguments;
}

TSearchService::TSearchService(TStampConverter convert, TProgramLauncher launch, QObject* parent)
    : QObject(parent), FConvert(std::move(convert)), FLaunch(std::move(launch)) {}

QStringList TSearchService::ResultIds(const QString& text) {
    // Unqualified, the name would find this one-argument method and hide the free function.
    return kestrova::ResultIds(text, FConvert);
}

QList<TSearchResult> TSearchService::Results(const QString& text) {
    return ResultsFor(text, FConvert);
}

std::optional<TSearchResult> TSearchService::Result(const QString& id) {
    return ResultFor(id, FConvert);
}

bool TSearchService::OpenResult(const QString& id) {
    const std::optional<TResultTarget> target = TargetOf(id);
    return FLaunch(target ? WindowArguments(*target) : QStringList());
}

bool TSearchService::OpenSearch(const QString& text) {
    const std::string whole = text.toStdString();
    const std::optional<TSearchedStamp> searched = SearchedStamp(whole);
    // The converted text is only a test and is dropped: "@2024" launches with "--" and "2024", not
    // with the date.
    if (!searched || !ReadingText(searched->Stamp, TReading::Calendar, FConvert)) {
        return FLaunch({});
    }
    return FLaunch(WindowArguments(
        {TReading::Calendar, QString::fromStdString(std::string(searched->Stamp))}));
}

void TSearchService::Touch() {
    emit Called();
}

}  // namespace kestrova
