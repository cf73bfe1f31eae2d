#include "SearchService.h"

#include "DesktopEntryLaunch.h"

namespace kestrova {

TSearchService::TSearchService(TStampConverter convert, std::chrono::milliseconds idleLimit,
                               QObject* parent)
    : QObject(parent), convert(std::move(convert)) {
    idleTimer.setSingleShot(true);
    idleTimer.setInterval(idleLimit);
    connect(&idleTimer, &QTimer::timeout, this, &TSearchService::Idle);
    idleTimer.start();
}

QStringList TSearchService::ResultIds(const QString& text) {
    Touch();
    return kestrova::ResultIds(text, convert);
}

QList<TSearchResult> TSearchService::Results(const QString& text) {
    Touch();
    return ResultsFor(text, convert);
}

std::optional<TSearchResult> TSearchService::Result(const QString& id) {
    Touch();
    return ResultFor(id, convert);
}

bool TSearchService::OpenProgram() {
    Touch();
    return LaunchDesktopEntry(QStringLiteral(KESTROVA_APP_ID));
}

void TSearchService::Touch() {
    idleTimer.start();
}

}  // namespace kestrova
