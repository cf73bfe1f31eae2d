// One desktop search, as long as the desktop waits for it: the matcher alone (what the service
// computes for GNOME Shell's GetInitialResultSet and GetResultMetas, or KRunner's Match), for a
// stamp and for text that is no stamp; and, when a session bus is there
// (scripts/searchbench.sh starts a private one), the whole round trip to the running service:
// GNOME Shell's two calls, and KRunner's one. A search must be answered well within a frame
// (16 ms).
//
// Names are Search/Where/Case.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QStringList>
#include <QVariantMap>

#include <clocale>
#include <memory>

#include "SearchResults.h"
#include "SystemServices.h"

namespace {

using kestrova::ResultsFor;
using kestrova::SystemStampConverter;

void InProcess(benchmark::State& state, const QString& text, int expected) {
    const kestrova::TStampConverter convert = SystemStampConverter();
    for (auto _ : state) {
        const QList<kestrova::TSearchResult> results = ResultsFor(text, convert);
        if (results.size() != expected) {
            state.SkipWithError("unexpected number of results");
            break;
        }
        benchmark::DoNotOptimize(results);
    }
}
BENCHMARK_CAPTURE(InProcess, Stamp, QStringLiteral("1700000000"), 2)
    ->Name("Search/InProcess/Stamp");
BENCHMARK_CAPTURE(InProcess, NotAStamp, QStringLiteral("kestrova"), 0)
    ->Name("Search/InProcess/NotAStamp");

// The service's interface `name` on the session bus, or nothing when no bus or service answers.
std::unique_ptr<QDBusInterface> Service(const char* interface) {
    auto service = std::make_unique<QDBusInterface>(
        QStringLiteral(KESTROVA_SEARCH_BUS_NAME), QStringLiteral(KESTROVA_SEARCH_OBJECT_PATH),
        QString::fromLatin1(interface), QDBusConnection::sessionBus());
    return service->isValid() ? std::move(service) : nullptr;
}

void OverTheBusShell(benchmark::State& state) {
    const auto shell = Service("org.gnome.Shell.SearchProvider2");
    if (!shell) {
        state.SkipWithError("no search service on the session bus");
        return;
    }
    for (auto _ : state) {
        const QDBusReply<QStringList> ids =
            shell->call(QStringLiteral("GetInitialResultSet"), QStringList{"1700000000"});
        const QDBusMessage metas = shell->call(QStringLiteral("GetResultMetas"), ids.value());
        if (ids.value().size() != 2 || metas.type() != QDBusMessage::ReplyMessage) {
            state.SkipWithError("unexpected answer");
            break;
        }
    }
}
BENCHMARK(OverTheBusShell)->Name("Search/GnomeShellOverTheBus/Stamp")->UseRealTime();

void OverTheBusKRunner(benchmark::State& state) {
    const auto runner = Service("org.kde.krunner1");
    if (!runner) {
        state.SkipWithError("no search service on the session bus");
        return;
    }
    for (auto _ : state) {
        const QDBusMessage matches =
            runner->call(QStringLiteral("Match"), QStringLiteral("1700000000"));
        if (matches.type() != QDBusMessage::ReplyMessage) {
            state.SkipWithError("unexpected answer");
            break;
        }
    }
}
BENCHMARK(OverTheBusKRunner)->Name("Search/KRunnerOverTheBus/Stamp")->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    kestrova::ReloadRegionalFormats();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
