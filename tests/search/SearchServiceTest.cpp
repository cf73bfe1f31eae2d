// The search service as the desktops call it, its D-Bus methods called in the process: GNOME
// Shell's words read as one text, each result's meta saying what it is, KRunner's matches with
// the kind KRunner ranks them by, a chosen result opening the window there, every call telling
// the service it came; and the service's end when idle, in two steps.
//
// The service converts with a fixed zone, UTC+5:30, and the default regional formats, and opens
// the window through a launcher that records the arguments it is given.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

#include "FakeSources.h"
#include "IdleExit.h"
#include "KRunnerProvider.h"
#include "ShellSearchProvider.h"

namespace kestrova {
namespace {

// 1700000000 in the default formats: its calendar reading, and moved from UTC to UTC+5:30.
constexpr char Calendar1700000000[] = "11/14/23 10:13:20 pm";
// Adding 5:30 to 10:13:20 pm passes midnight, so the two readings differ in the date as well as
// the time: 3:43:20 am on the 15th.
constexpr char Moved1700000000[] = "11/15/23 3:43:20 am";

// Calls `method` of `object` with a default value of each of its parameters.
bool CallWithDefaults(QObject& object, const QMetaMethod& method) {
    // Kept in a local until the call is over, because QGenericArgument stores only the pointer to
    // a type's name, not a copy.
    const QList<QByteArray> typeNames = method.parameterTypes();
    // Owns the default values. Each is held as void and destroyed through its own meta type, since
    // its C++ type is unknown here.
    std::vector<std::shared_ptr<void>> values;
    // Ten is the number of arguments QMetaMethod::invoke takes, so a method passed here may have
    // no more. Entries the loop does not fill stay empty and count as not given.
    QGenericArgument arguments[10];
    for (int i = 0; i < method.parameterCount(); ++i) {
        const QMetaType type = method.parameterMetaType(i);
        values.emplace_back(type.create(), [type](void* value) { type.destroy(value); });
        arguments[i] = QGenericArgument(typeNames[i].constData(), values.back().get());
    }
    const QMetaType returned = method.returnMetaType();
    std::shared_ptr<void> result;
    // A void method has no value to receive, so its result stays null; otherwise the call needs
    // constructed storage of the returned type to write into.
    if (returned.id() != QMetaType::Void) {
        result.reset(returned.create(), [returned](void* value) { returned.destroy(value); });
    }
    // A direct connection runs the method in this thread before invoke returns. The values above
    // are therefore still alive during the call, and a signal emitted in the method's body has
    // been counted by the time the caller looks. False means the method could not be invoked.
    return method.invoke(&object, Qt::DirectConnection,
                         QGenericReturnArgument(method.typeName(), result.get()), arguments[0],
                         arguments[1], arguments[2], arguments[3], arguments[4], arguments[5],
                         arguments[6], arguments[7], arguments[8], arguments[9]);
}

}  // namespace

// Most tests talk to the two providers that init() builds around one service. The tests of idle
// time make their own TIdleExit with short limits and do not touch the providers.
class TSearchServiceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs this before every test function and again before every data row, so no row sees
    // the launches of another.
    void init();
    void ShellReadsItsWordsAsOneText_data();
    void ShellReadsItsWordsAsOneText();
    void ShellMetasSayWhatEachResultIs();
    void KRunnerRanksAStampByHowItWasTyped_data();
    void KRunnerRanksAStampByHowItWasTyped();
    void KRunnerRowsSayWhichReadingTheyAre();
    void KRunnerTextIsEscaped();
    void ChoosingOpensTheWindowThere_data();
    void ChoosingOpensTheWindowThere();
    void EveryCallTellsTheService_data();
    void EveryCallTellsTheService();
    void IdleThenDrained();
    void EveryCallRestartsTheIdleTime();
    void ACallWhileDrainingPostponesTheEnd();
    void IdleLimitAsInstalled_data();
    void IdleLimitAsInstalled();

private:
    // One entry per start, so a start without arguments (one empty list) can be told from no start
    // at all (no entry).
    QList<QStringList> FLaunches;  // the arguments of each start of the window
    std::unique_ptr<TSearchService> FService;
    // Both providers are made on the current FService, so a call to either one can be observed
    // through that service's signal.
    TShellSearchProvider2* FShell = nullptr;
    TKRunner1* FKRunner = nullptr;
};

void TSearchServiceTest::initTestCase() {
    TShellSearchProvider2::RegisterTypes();
    TKRunner1::RegisterTypes();
}

void TSearchServiceTest::init() {
    // The offset is in minutes and counts from local time to UTC, hence the minus sign: 5 * 60 +
    // 30 = 330 for a zone ahead of UTC. Both objects are static because the converter below uses
    // them long after init() has returned.
    static const TFakeTimeZone Kolkata(ZoneState::StandardTime, {-330, 0, 0});
    static const TRegionalFormats Defaults;
    FLaunches.clear();
    // The service comes first, as both providers are constructed with a reference to it. Replacing
    // it ends the previous row's service, so both pointers are set anew below.
    FService = std::make_unique<TSearchService>(
        [](std::string_view text, bool sourceIsGmt) {
            return ConvertStamp(text, sourceIsGmt, Kolkata, Defaults);
        },
        [this](const QStringList& arguments) {
            FLaunches.append(arguments);
            return true;
        });
    FShell = new TShellSearchProvider2(*FService);
    FKRunner = new TKRunner1(*FService);
}

void TSearchServiceTest::ShellReadsItsWordsAsOneText_data() {
    QTest::addColumn<QStringList>("terms");
    QTest::addColumn<QStringList>("ids");
    const QStringList readings = {"calendar:1700000000", "gmt:1700000000"};
    QTest::newRow("a stamp") << QStringList{"1700000000"} << readings;
    // The words are joined by a blank, and "12 34" is no stamp.
    QTest::newRow("two words") << QStringList{"12", "34"} << QStringList{};
    QTest::newRow("a stamp and a word") << QStringList{"1700000000", "5"} << QStringList{};
    QTest::newRow("a word and a stamp") << QStringList{"at", "1700000000"} << QStringList{};
    // Joined without a blank these would read 1700000000 and give two results; the empty list
    // shows that the blank is kept.
    QTest::newRow("a stamp cut in two") << QStringList{"17000", "00000"} << QStringList{};
    QTest::newRow("marked") << QStringList{"@2024"} << QStringList{"calendar:2024", "gmt:2024"};
    // The text read is "@ 1700000000". Only the mark is taken off, so the blank after it stays in
    // the identifiers.
    QTest::newRow("the mark a word of its own")
        << QStringList{"@", "1700000000"} << QStringList{"calendar: 1700000000", "gmt: 1700000000"};
    QTest::newRow("a year") << QStringList{"2024"} << QStringList{};
    QTest::newRow("no words") << QStringList{} << QStringList{};
}

void TSearchServiceTest::ShellReadsItsWordsAsOneText() {
    QFETCH(QStringList, terms);
    QFETCH(QStringList, ids);
    QCOMPARE(FShell->GetInitialResultSet(terms), ids);
    // Narrowing a search reads the longer text whole again, whatever the earlier results were.
    QCOMPARE(FShell->GetSubsearchResultSet(FShell->GetInitialResultSet({"1700000000"}), terms),
             ids);
    // Empty earlier results must not end the search: eight digits such as 12345678 offer nothing,
    // yet a ninth digit makes a text that is offered.
    QCOMPARE(FShell->GetSubsearchResultSet({}, terms), ids);
}

void TSearchServiceTest::ShellMetasSayWhatEachResultIs() {
    const QStringList ids = FShell->GetInitialResultSet({"1700000000"});
    // The added identifier names a reading but holds no stamp. It is left out of the answer
    // without disturbing the others, so three identifiers give two metas, in the order asked.
    const QList<QVariantMap> metas = FShell->GetResultMetas(ids + QStringList{"calendar:abc"});
    QCOMPARE(metas.size(), 2);
    QCOMPARE(metas[0].value("id").toString(), ids[0]);
    QCOMPARE(metas[1].value("id").toString(), ids[1]);
    QCOMPARE(metas[0].value("name").toString(), Calendar1700000000);
    QCOMPARE(metas[1].value("name").toString(), Moved1700000000);
    for (const QVariantMap& meta : metas) {
        // What the Shell copies when the user chooses it: the date, as shown.
        QCOMPARE(meta.value("clipboardText"), meta.value("name"));
        QCOMPARE(meta.value("gicon").toString(), "kestrova");
        QVERIFY(!meta.value("description").toString().isEmpty());
        QVERIFY(meta.value("description") != meta.value("name"));
    }
    // The descriptions must differ, as they are what tells the user which reading a date is.
    QVERIFY(metas[0].value("description") != metas[1].value("description"));
}

void TSearchServiceTest::KRunnerRanksAStampByHowItWasTyped_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("type");  // KRunner's QueryMatch::Type; 0: no match
    // A text that only looks like a stamp: PossibleMatch, ranked below the calculator's answer.
    QTest::newRow("a stamp") << "1700000000" << 30;
    QTest::newRow("blanks around") << "  1700000000 " << 30;
    // The same moment in hexadecimal: 0x6553F100 is 1700000000.
    QTest::newRow("hexadecimal") << "0x6553F100" << 30;
    // Marked with "@": the user's word that it is a stamp, an ExactMatch.
    QTest::newRow("marked") << "@1700000000" << 100;
    QTest::newRow("a marked year") << "@2024" << 100;
    QTest::newRow("a year") << "2024" << 0;
    QTest::newRow("markup") << "<b>1</b>" << 0;
    QTest::newRow("nothing") << "" << 0;
}

void TSearchServiceTest::KRunnerRanksAStampByHowItWasTyped() {
    QFETCH(QString, query);
    QFETCH(int, type);
    const TRemoteMatches matches = FKRunner->Match(query);
    // The type also gives the expected count: 0 stands for no match, any other value for the two
    // readings. With no matches the loop below checks nothing.
    QCOMPARE(matches.size(), type ? 2 : 0);
    for (const TRemoteMatch& match : matches) {
        QCOMPARE(match.Type, type);
    }
}

void TSearchServiceTest::KRunnerRowsSayWhichReadingTheyAre() {
    const TRemoteMatches matches = FKRunner->Match("1700000000");
    QCOMPARE(matches.size(), 2);
    QCOMPARE(matches[0].Id, "calendar:1700000000");
    QCOMPARE(matches[1].Id, "gmt:1700000000");
    // The calendar reading first, as the window's own default; the other says it is local time
    // in its own text, as KRunner shows a subtext on the selected row alone.
    QCOMPARE(matches[0].Text, Calendar1700000000);
    QCOMPARE(matches[1].Text, QString::fromLatin1(Moved1700000000) + " (local)");
    // The order in the list is not enough: the relevance must also fall from the first to the
    // second, because KRunner sorts matches by it.
    QVERIFY(matches[0].Relevance > matches[1].Relevance);
    for (const TRemoteMatch& match : matches) {
        QCOMPARE(match.IconName, "kestrova");
        QVERIFY(match.Relevance > 0 && match.Relevance <= 1);
        QCOMPARE(match.Properties.value("actions").toStringList(), QStringList());
        QVERIFY(match.Properties.value("subtext").toString().isEmpty());
        QVERIFY(match.Properties.value("multiline").toBool());
    }
    QVERIFY(FKRunner->Actions().isEmpty());
}

void TSearchServiceTest::KRunnerTextIsEscaped() {
    // KRunner reads a multiline match's text as styled text: a result is shown as it is.
    TSearchService service(
        [](std::string_view, bool) {
            return ConversionOutcome{ConversionOutcome::TextKind::ResultText, "<b>1</b> & 2"};
        },
        [](const QStringList&) { return true; });
    TKRunner1 runner(service);
    const TRemoteMatches matches = runner.Match("1700000000");
    QCOMPARE(matches.size(), 2);
    // Each special character is escaped exactly once: "<" becomes "&lt;", not "&amp;lt;".
    QCOMPARE(matches[0].Text, "&lt;b&gt;1&lt;/b&gt; &amp; 2");
}

void TSearchServiceTest::ChoosingOpensTheWindowThere_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("argument");       // the identifier, or the terms joined by "|"
    QTest::addColumn<QStringList>("arguments");  // the window's command line added

    QTest::newRow("Shell, the calendar reading")
        << "ActivateResult"
        << "calendar:1700000000" << QStringList{"--", "1700000000"};
    QTest::newRow("Shell, the Source-is-GMT reading")
        << "ActivateResult"
        << "gmt:1700000000" << QStringList{"--gmt", "--", "1700000000"};
    // The "--" ends the options, so "-1" reaches the window as a stamp and is not taken for an
    // option. For the same reason "--gmt" has to stand before it.
    QTest::newRow("Shell, a stamp with a sign") << "ActivateResult"
                                                << "gmt:-1" << QStringList{"--gmt", "--", "-1"};
    // An identifier that cannot be read still opens the window, with nothing filled in.
    QTest::newRow("Shell, no result of ours") << "ActivateResult"
                                              << "x" << QStringList{};
    QTest::newRow("KRunner, the calendar reading")
        << "Run"
        << "calendar:0x6553F100" << QStringList{"--", "0x6553F100"};
    QTest::newRow("KRunner, the Source-is-GMT reading")
        << "Run"
        << "gmt:1700000000.5" << QStringList{"--gmt", "--", "1700000000.5"};
    QTest::newRow("Shell's icon, a stamp") << "LaunchSearch"
                                           << "1700000000" << QStringList{"--", "1700000000"};
    // The mark belongs to the search alone and is taken off: "@-1" is passed on as "-1".
    QTest::newRow("Shell's icon, a marked stamp") << "LaunchSearch"
                                                  << "@-1" << QStringList{"--", "-1"};
    QTest::newRow("Shell's icon, a marked year") << "LaunchSearch"
                                                 << "@2024" << QStringList{"--", "2024"};
    // The rule for offering results holds here too: a bare 2024 is not taken for a stamp, so the
    // window opens empty, while the marked year above is passed on.
    QTest::newRow("Shell's icon, no stamp") << "LaunchSearch"
                                            << "2024" << QStringList{};
    QTest::newRow("Shell's icon, marked but no stamp") << "LaunchSearch"
                                                       << "@abc" << QStringList{};
    QTest::newRow("Shell's icon, two words") << "LaunchSearch"
                                             << "12|34" << QStringList{};
}

void TSearchServiceTest::ChoosingOpensTheWindowThere() {
    QFETCH(QString, method);
    QFETCH(QString, argument);
    QFETCH(QStringList, arguments);
    if (method == "ActivateResult") {
        // The terms are the same in every row, while the identifiers differ: "gmt:-1" must give
        // "-1", so the stamp comes from the identifier and not from the terms.
        FShell->ActivateResult(argument, {"1700000000"}, 0);
    } else if (method == "Run") {
        FKRunner->Run(argument, QString());
    } else {
        FShell->LaunchSearch(argument.split('|'), 0);
    }
    // Compares the whole list of starts, so exactly one start is required. A row with empty
    // arguments expects one start without arguments, not none.
    QCOMPARE(FLaunches, QList<QStringList>{arguments});
}

void TSearchServiceTest::EveryCallTellsTheService_data() {
    QTest::addColumn<bool>("shell");   // else KRunner's
    // A method added to or removed from a provider fails the count until the number here is
    // changed too.
    QTest::addColumn<int>("methods");  // as many as the interface has
    QTest::newRow("org.gnome.Shell.SearchProvider2") << true << 5;
    QTest::newRow("org.kde.krunner1") << false << 4;
}

void TSearchServiceTest::EveryCallTellsTheService() {
    QFETCH(bool, shell);
    QFETCH(int, methods);
    QObject* current = shell ? static_cast<QObject*>(FShell) : FKRunner;
    const QMetaObject& meta = *current->metaObject();
    // Methods below methodOffset() are inherited, from QObject for instance, and are no part of
    // the interface; only the class's own are counted and called.
    QCOMPARE(meta.methodCount() - meta.methodOffset(), methods);
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        // A new spy for each method, so that a signal from an earlier call cannot stand in for a
        // missing one.
        QSignalSpy called(FService.get(), &TSearchService::Called);
        QVERIFY2(CallWithDefaults(*current, method), method.methodSignature().constData());
        // At least one signal, not exactly one: a method may report more than once in a call.
        QVERIFY2(called.count() >= 1, method.methodSignature().constData());
    }
}

void TSearchServiceTest::IdleThenDrained() {
    QStringList events;
    QElapsedTimer clock;
    clock.start();
    qint64 idleAt = 0;
    TIdleExit idle(std::chrono::milliseconds(50), std::chrono::milliseconds(80));
    connect(&idle, &TIdleExit::Idle, [&] {
        events.append("Idle");
        idleAt = clock.elapsed();
    });
    connect(&idle, &TIdleExit::Drained, [&] { events.append("Drained"); });
    // Runs the event loop until both signals have come or the wait times out. Comparing the whole
    // list also checks their order and that neither came twice.
    QTRY_COMPARE(events, (QStringList{"Idle", "Drained"}));
    // Only lower limits are checked here and below, as a busy machine may deliver a timeout late.
    QVERIFY(idleAt >= 50);
    QVERIFY(clock.elapsed() - idleAt >= 80);
}

void TSearchServiceTest::EveryCallRestartsTheIdleTime() {
    QElapsedTimer clock;
    clock.start();
    qint64 lastCall = 0;
    qint64 idleAt = -1;
    // The second step is set an hour away so that it cannot come during the test.
    TIdleExit idle(std::chrono::milliseconds(300), std::chrono::hours(1));
    connect(&idle, &TIdleExit::Idle, [&] { idleAt = clock.elapsed(); });
    // Six calls 100 ms apart take about 600 ms, twice the limit. If a call did not restart the
    // time, Idle would come at about 300 ms, in the middle of the loop.
    for (int call = 0; call < 6; ++call) {
        QTest::qWait(100);
        if (idleAt >= 0) {
            break;  // a busy machine let 300 ms pass: that is idle too
        }
        idle.Touch();
        lastCall = clock.elapsed();
    }
    QTRY_VERIFY(idleAt >= 0);
    // Also catches what the early break lets through: with calls at 100 and 200 ms and Idle at 300
    // ms, the difference is 100 and the test fails.
    QVERIFY2(idleAt - lastCall >= 300, qPrintable(QString::number(idleAt - lastCall)));
}

void TSearchServiceTest::ACallWhileDrainingPostponesTheEnd() {
    QElapsedTimer clock;
    clock.start();
    qint64 lastCall = -1;
    int drained = 0;
    qint64 drainedAt = 0;
    TIdleExit idle(std::chrono::milliseconds(10), std::chrono::milliseconds(300));
    connect(&idle, &TIdleExit::Drained, [&] {
        ++drained;
        drainedAt = clock.elapsed();
    });
    QSignalSpy idled(&idle, &TIdleExit::Idle);
    // Draining has begun once Idle has come, so every call below falls into the second step.
    QVERIFY(idled.wait());
    // Four calls 100 ms apart outlast the 300 ms of draining. Were the end not postponed, it would
    // come about 300 ms after Idle, too soon after the latest call for the check below.
    for (int call = 0; call < 4 && drained == 0; ++call) {
        idle.Touch();
        lastCall = clock.elapsed();
        QTest::qWait(100);
    }
    QTRY_COMPARE(drained, 1);
    QVERIFY2(drainedAt - lastCall >= 300, qPrintable(QString::number(drainedAt - lastCall)));
    QCOMPARE(idled.count(), 1);  // the name is given up once
}

void TSearchServiceTest::IdleLimitAsInstalled_data() {
    QTest::addColumn<QByteArray>("setting");  // null: not set, as the service file starts it
    QTest::addColumn<int>("milliseconds");
    QTest::newRow("not set") << QByteArray() << 60'000;
    QTest::newRow("seconds") << QByteArray("3") << 3'000;
    QTest::newRow("a fraction") << QByteArray("0.2") << 200;
    // The longest time accepted: 86400 seconds are 86,400,000 ms, while 86401 in the list below is
    // refused.
    QTest::newRow("a day") << QByteArray("86400") << 86'400'000;
    // A setting that is empty, not a number, not above zero or longer than a day counts as not set
    // and gives the default of 60 seconds.
    for (const char* setting : {"", "0", "-1", "abc", "86401", "1e9", "nan"}) {
        QTest::newRow(setting) << QByteArray(setting) << 60'000;
    }
}

void TSearchServiceTest::IdleLimitAsInstalled() {
    QFETCH(QByteArray, setting);
    QFETCH(int, milliseconds);
    // Null and empty are different cases: null removes the variable, while "" leaves it set with
    // no text.
    if (setting.isNull()) {
        qunsetenv("KESTROVA_SEARCH_IDLE_SECONDS");
    } else {
        qputenv("KESTROVA_SEARCH_IDLE_SECONDS", setting);
    }
    // The limit follows the variable as it is at the time of the call, which lets rows with
    // different settings run in one process.
    QCOMPARE(SearchIdleLimit(), std::chrono::milliseconds(milliseconds));
    qunsetenv("KESTROVA_SEARCH_IDLE_SECONDS");
}

}  // namespace kestrova

// A QCoreApplication is enough: no window is opened here, but the timers of the idle tests need an
// event loop.
QTEST_GUILESS_MAIN(kestrova::TSearchServiceTest)
#include "SearchServiceTest.moc"
