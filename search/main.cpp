// kestrova-search-provider: the window's readings of a stamp for the desktop's search, on the
// session bus. Started by D-Bus activation when GNOME Shell or KRunner first asks; gives up its
// name after a minute without a call (KESTROVA_SEARCH_IDLE_SECONDS sets another time), and ends
// once no call has come for two seconds more.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>

#include <cstdio>

#include "IdleExit.h"
#include "KRunnerProvider.h"
#include "ShellSearchProvider.h"
#include "SystemServices.h"

int main(int argc, char* argv[]) {
    // The regional formats and the zone as the window reads them: the locale from the
    // environment, once at start-up; the zone at every Source-is-GMT reading.
    kestrova::ReloadRegionalFormats();
    QCoreApplication app(argc, argv);

    kestrova::TSearchService service(kestrova::SystemStampConverter());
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
    kestrova::TIdleExit idle(kestrova::SearchIdleLimit(), kestrova::SearchDrainTime);
    QObject::connect(&service, &kestrova::TSearchService::Called, &idle,
                     &kestrova::TIdleExit::Touch);
    // The name goes first, so that the next call to it starts a new process; this one answers
    // what is already on its way to it, then ends.
    QObject::connect(&idle, &kestrova::TIdleExit::Idle, &app,
                     [&] { bus.unregisterService(busName); });
    QObject::connect(&idle, &kestrova::TIdleExit::Drained, &app, &QCoreApplication::quit);
    return app.exec();
}
