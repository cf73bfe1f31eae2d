// kestrova-search-provider: the window's readings of a stamp for the desktop's search, on the
// session bus. Started by D-Bus activation when GNOME Shell or KRunner first asks; ends after
// a minute without a request (KESTROVA_SEARCH_IDLE_SECONDS sets another time).
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "KRunnerProvider.h"
#include "ShellSearchProvider.h"
#include "SystemServices.h"

namespace {

// Returns KESTROVA_SEARCH_IDLE_SECONDS when it is a positive number of seconds, else 60 s.
std::chrono::milliseconds IdleLimit() {
    const char* setting = std::getenv("KESTROVA_SEARCH_IDLE_SECONDS");
    const double seconds = setting ? std::atof(setting) : 0;
    return seconds > 0 && seconds <= 86400
               ? std::chrono::milliseconds(static_cast<long long>(seconds * 1000))
               : std::chrono::seconds(60);
}

}  // namespace

int main(int argc, char* argv[]) {
    // The regional formats and the zone as the window reads them: the locale from the
    // environment, once at start-up; the zone at every Source-is-GMT reading.
    kestrova::ReloadRegionalFormats();
    QCoreApplication app(argc, argv);

    kestrova::TSearchService service(kestrova::SystemStampConverter(), IdleLimit());
    kestrova::TShellSearchProvider2::RegisterTypes();
    kestrova::TKRunner1::RegisterTypes();
    new kestrova::TShellSearchProvider2(service);
    new kestrova::TKRunner1(service);

    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString busName = QStringLiteral(KESTROVA_SEARCH_BUS_NAME);
    if (!bus.registerObject(QStringLiteral(KESTROVA_SEARCH_OBJECT_PATH), &service,
                            QDBusConnection::ExportAdaptors) ||
        !bus.registerService(busName)) {
        std::fprintf(stderr, "kestrova-search-provider: cannot take %s on the session bus: %s\n",
                     KESTROVA_SEARCH_BUS_NAME, qPrintable(bus.lastError().message()));
        return 1;
    }
    // The name goes first, so that the next search starts a new process rather than waiting on
    // this one.
    QObject::connect(&service, &kestrova::TSearchService::Idle, &app, [&] {
        bus.unregisterService(busName);
        QCoreApplication::quit();
    });
    return app.exec();
}
