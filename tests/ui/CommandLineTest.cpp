// The program's command line, kestrova [--gmt] [--] [STAMP]: read by the program's own parser
// and the window opened where it says, as the user would have opened it (a stamp typed into
// Edit1, "Source is GMT" set, Button1 pressed, the error box for a text that is not a stamp);
// and the real program answering --help, --version and wrong arguments as a Linux program does.
//
// The window converts with a fixed time zone, UTC+2 in standard time, and the default regional
// formats.
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

#include "Application.h"
#include "CommandLine.h"
#include "Edit.h"
#include "Unit1.h"
#include "WithModal.h"

namespace kestrova {
namespace {

class TFakeZone : public TimeZoneSource {
public:
    ZoneState GetTimeZoneInformation(TimeZoneInformation& info) const override {
        info = {-120, 0, -60};
        return ZoneState::StandardTime;
    }
};

ConversionOutcome FixedConversion(std::string_view text, bool sourceIsGmt) {
    static const TFakeZone Zone;
    static const TRegionalFormats Defaults;
    return ConvertStamp(text, sourceIsGmt, Zone, Defaults);
}

// What the real program wrote and how it ended.
struct TRun {
    int Status = -1;
    QString Output, Errors;
};

// Runs the program with `arguments` to its end: on Qt's offscreen platform, or where no display
// can be opened (the X11 platform without DISPLAY).
TRun RunProgram(const QStringList& arguments, bool withDisplay) {
    QProcess program;
    if (!withDisplay) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        program.setProcessEnvironment(environment);
    }
    program.start(QStringLiteral(KESTROVA_PROGRAM), arguments);
    if (!program.waitForFinished(60'000)) {
        program.kill();
        program.waitForFinished();
        return {};
    }
    // Qt's note that XDG_RUNTIME_DIR is not set is no answer of the program's.
    QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    errors.remove(QRegularExpression(QStringLiteral("^QStandardPaths: [^\n]*\n"),
                                     QRegularExpression::MultilineOption));
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromLocal8Bit(program.readAllStandardOutput()), errors};
}

}  // namespace

class TCommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void OpensWhereTheCommandLineSays_data();
    void OpensWhereTheCommandLineSays();
    void ProgramAnswersAsALinuxProgram_data();
    void ProgramAnswersAsALinuxProgram();
    void ProgramWithoutArgumentsShowsItsWindow();

private:
    template <typename T>
    T* Child(const char* name) const {
        return FForm->findChild<T*>(QLatin1String(name));
    }

    std::unique_ptr<TForm1> FForm;
};

void TCommandLineTest::init() {
    FForm = std::make_unique<TForm1>();
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
}

void TCommandLineTest::cleanup() {
    FForm.reset();
}

void TCommandLineTest::OpensWhereTheCommandLineSays_data() {
    QTest::addColumn<QStringList>("arguments");  // after the program's name
    QTest::addColumn<QString>("edit1");
    QTest::addColumn<bool>("sourceIsGmt");
    QTest::addColumn<QString>("edit2");
    QTest::addColumn<QString>("error");  // the error box's text; empty: none opens

    QTest::newRow("no arguments") << QStringList{} << "" << false << ""
                                  << "";
    QTest::newRow("a stamp") << QStringList{"1700000000"} << "1700000000" << false
                             << "11/14/23 10:13:20 pm"
                             << "";
    QTest::newRow("--gmt and a stamp")
        << QStringList{"--gmt", "1700000000"} << "1700000000" << true << "11/15/23 12:13:20 am"
        << "";
    QTest::newRow("a stamp, then --gmt")
        << QStringList{"1700000000", "--gmt"} << "1700000000" << true << "11/15/23 12:13:20 am"
        << "";
    QTest::newRow("a negative stamp after --")
        << QStringList{"--", "-1"} << "-1" << false << "12/31/69 11:59:59 pm"
        << "";
    QTest::newRow("--gmt, a negative stamp after --")
        << QStringList{"--gmt", "--", "-1"} << "-1" << true << "1/1/70 1:59:59 am"
        << "";
    QTest::newRow("hexadecimal") << QStringList{"$FFFFFFFF"} << "$FFFFFFFF" << false
                                 << "12/31/69 11:59:59 pm"
                                 << "";
    QTest::newRow("--gmt alone") << QStringList{"--gmt"} << "" << true << ""
                                 << "";
    QTest::newRow("not a stamp") << QStringList{"abc"} << "abc" << false << ""
                                 << "'abc' is not a valid integer value.";
    QTest::newRow("--gmt, not a stamp") << QStringList{"--gmt", "12:00"} << "12:00" << true << ""
                                        << "'12:00' is not a valid integer value.";
    QTest::newRow("an empty stamp") << QStringList{""} << "" << false << ""
                                    << "'' is not a valid integer value.";
    QTest::newRow("an option after --") << QStringList{"--", "--gmt"} << "--gmt" << false << ""
                                        << "'--gmt' is not a valid integer value.";
}

void TCommandLineTest::OpensWhereTheCommandLineSays() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, edit1);
    QFETCH(bool, sourceIsGmt);
    QFETCH(QString, edit2);
    QFETCH(QString, error);

    const TCommandLine commandLine = ReadCommandLine(QStringList{"kestrova"} + arguments);
    QString shown;
    const bool opened = WithModal([&] { FForm->OpenAt(commandLine); },
                                  [&](QWidget* modal) {
                                      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                                          shown = box->text();
                                      }
                                      modal->close();
                                  });
    QCOMPARE(Child<TEdit>("Edit1")->text(), edit1);
    QCOMPARE(Child<QCheckBox>("CheckBox1")->isChecked(), sourceIsGmt);
    QCOMPARE(Child<TEdit>("Edit2")->text(), edit2);
    QCOMPARE(opened, !error.isEmpty());
    // The user's text stands apart in the sentence, in isolate marks after a left-to-right mark.
    QCOMPARE(shown.remove(QRegularExpression(QStringLiteral("[\u200e\u2066-\u2069]"))), error);
}

void TCommandLineTest::ProgramAnswersAsALinuxProgram_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");  // a pattern
    QTest::addColumn<QString>("errors");  // a pattern
    QTest::addColumn<bool>("withDisplay");

    const QString usage = QStringLiteral(
        "^Usage: \\S*kestrova \\[options\\] \\[--\\] \\[stamp\\]\n(.|\n)*--gmt(.|\n)*stamp");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << "^$" << true;
    QTest::newRow("-h") << QStringList{"-h"} << 0 << usage << "^$" << true;
    QTest::newRow("--version") << QStringList{"--version"} << 0
                               << QStringLiteral("^kestrova %1\n$").arg(KESTROVA_VERSION) << "^$"
                               << true;
    // Qt's own options are taken before the program reads its own.
    QTest::newRow("Qt's options, then --help")
        << QStringList{"-platform", "offscreen", "-style", "fusion", "--help"} << 0 << usage << "^$"
        << true;
    QTest::newRow("an unknown option") << QStringList{"--frob", "1700000000"} << 1 << "^$"
                                       << "^kestrova: Unknown option 'frob'.\n$" << true;
    QTest::newRow("a negative stamp without --") << QStringList{"-1"} << 1 << "^$"
                                                 << "^kestrova: Unknown option '1'.\n$" << true;
    QTest::newRow("two stamps") << QStringList{"1", "2"} << 1 << "^$"
                                << "^kestrova: Too many arguments: one stamp at most.\n$" << true;
    // The answers need no display: a terminal without one gets them all the same.
    QTest::newRow("--help without a display")
        << QStringList{"--help"} << 0 << usage << "^$" << false;
    QTest::newRow("Qt's options, then --help, without a display")
        << QStringList{"-platform", "xcb", "--help"} << 0 << usage << "^$" << false;
    QTest::newRow("--version without a display")
        << QStringList{"--version"} << 0 << QStringLiteral("^kestrova %1\n$").arg(KESTROVA_VERSION)
        << "^$" << false;
}

void TCommandLineTest::ProgramAnswersAsALinuxProgram() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QString, errors);
    QFETCH(bool, withDisplay);
    const TRun run = RunProgram(arguments, withDisplay);
    QCOMPARE(run.Status, status);
    QVERIFY2(QRegularExpression(output).match(run.Output).hasMatch(), qPrintable(run.Output));
    QVERIFY2(QRegularExpression(errors).match(run.Errors).hasMatch(), qPrintable(run.Errors));
}

void TCommandLineTest::ProgramWithoutArgumentsShowsItsWindow() {
    // Started as the menu starts it, the program reads no argument and runs until its window
    // closes: after two seconds it still runs, and has said nothing.
    QProcess program;
    program.start(QStringLiteral(KESTROVA_PROGRAM), QStringList{});
    QVERIFY(program.waitForStarted());
    QVERIFY(!program.waitForFinished(2'000));
    program.kill();
    program.waitForFinished();
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
}

}  // namespace kestrova

int main(int argc, char* argv[]) {
    kestrova::TApplication app(argc, argv, kestrova::FixedConversion);
    kestrova::TCommandLineTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "CommandLineTest.moc"
