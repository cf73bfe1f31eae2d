#include "SearchService.h"

#include "DesktopEntryLaunch.h"

namespace kestrova {

TSearchService::TSearchService(TStampConverter convert, std::chrono::milliseconds idleLimit,
                               QObject* parent)
    : QObject(parent), FConvert(std::move(convert)) {
    FIdleTimer.setSingleShot(true);
    FIdleTimer.setInterval(idleLimit);
    connect(&FIdleTimer, &QTimer::timeout, this, &TSearchService::Idle);
    FIdleTimer.start();
}

QStringList TSearchService::ResultIds(const QString& text) {
    Touch();
    return kestrova::ResultIds(text, FConvert);
}

QList<TSearchResult> TSearchService::Results(const QString& text) {
    Touch();
    return ResultsFor(text, FConvert);
}

std::optional<TSearchResult> TSearchService::Result(const QString& id) {
    Touch();
    return ResultFor(id, FConvert);
}

bool TSearchService::OpenProgram() {
    Touch();
    return LaunchDesktopEntry(QStringLiteral(KESTROVA_APP_ID));
}

void TSearchService::Touch() {
    FIdleTimer.start();
}

}  // namespace kestrova
