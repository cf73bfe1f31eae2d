// The desktop entry reader that starts the window for a chosen result: an Exec value's quoting,
// escapes and field codes as the desktops read them, the [Desktop Entry]
// group told from every other group of the file, and the user's own copy of an entry winning
// over the installed one.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "DesktopEntryLaunch.h"

namespace kestrova {
namespace {

// The arguments a chosen result adds to the entry's command line.
const QStringList Added = {QStringLiteral("--gmt"), QStringLiteral("--"), QStringLiteral("-1")};

// Writes `text` into the file `path`; false when it cannot.
bool WriteFile(const QString& path, const QByteArray& text) {
    // WriteOnly truncates an existing file, and the file is closed on return, so the text is on
    // disk for whoever reads it next.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is no test itself: it fills the
// table whose rows are then passed one by one to the slot of the same name without the ending.
class TDesktopEntryLaunchTest : public QObject {
    Q_OBJECT

private slots:
    void ExecValueBecomesArguments_data();
    void ExecValueBecomesArguments();
    void EntryFileGivesItsCommand_data();
    void EntryFileGivesItsCommand();
    void EntryFileThatCannotBeReadGivesNothing();
    void UsersOwnEntryWins();
};

void TDesktopEntryLaunchTest::ExecValueBecomesArguments_data() {
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QStringList>("arguments");  // empty: nothing to start

    QTest::newRow("program alone") << "kestrova"
                                   << "" << QStringList{"kestrova"};
    // A dropped code leaves no empty argument behind, so "--x" directly follows the program.
    QTest::newRow("files and URLs stand for nothing") << "kestrova %U --x %f %F %u"
                                                      << "" << QStringList{"kestrova", "--x"};
    QTest::newRow("deprecated codes stand for nothing") << "kestrova %d %D %n %N %v %m"
                                                        << "" << QStringList{"kestrova"};
    // "%%" is used up as a pair and gives one percent sign; the N after it is then plain text, not
    // the code %N.
    QTest::newRow("percent kept") << "date +%%N"
                                  << "" << QStringList{"date", "+%N"};
    // %i is the one code in this table that grows into two arguments, "--icon" and the icon's
    // name.
    QTest::newRow("icon, two arguments")
        << "kestrova %i --x"
        << "calendar" << QStringList{"kestrova", "--icon", "calendar", "--x"};
    // With an empty icon both arguments go, not just the name; a lone "--icon" would take "--x"
    // for its value.
    QTest::newRow("no icon, no argument") << "kestrova %i --x"
                                          << "" << QStringList{"kestrova", "--x"};
    // %c and %k are replaced in place within a longer argument, from the name and path that the
    // test puts into the fields.
    QTest::newRow("name and file inside arguments")
        << "kestrova --name=%c --from=%k"
        << "" << QStringList{"kestrova", "--name=Kestrova", "--from=/entries/k.desktop"};
    // An unknown code rejects the whole value; the program is not started with the code left out.
    QTest::newRow("unknown field code") << "kestrova %z"
                                        << "" << QStringList{};
    QTest::newRow("percent at the end") << "kestrova 100%"
                                        << "" << QStringList{};
    // Within quotes a backslash escapes the quote, the dollar sign and itself, and field codes are
    // not expanded: %U reaches the shell as text.
    QTest::newRow("quoted with escapes")
        << R"(sh -c "echo \"a b\" \$HOME \\ %U")"
        << "" << QStringList{"sh", "-c", R"(echo "a b" $HOME \ %U)"};
    // Quotes make an argument even with nothing between them, whereas a run of blanks makes none.
    QTest::newRow("empty quoted argument") << R"(a "" b)"
                                           << "" << QStringList{"a", "", "b"};
    QTest::newRow("blanks around") << "  a   b  "
                                   << "" << QStringList{"a", "b"};
    QTest::newRow("a tab separates arguments") << "a\tb \t c"
                                               << "" << QStringList{"a", "b", "c"};
    QTest::newRow("a tab inside quotes stays") << "a \"b\tc\""
                                               << "" << QStringList{"a", "b\tc"};
    QTest::newRow("unclosed quote") << R"(a "b)"
                                    << "" << QStringList{};
    QTest::newRow("nothing") << ""
                             << "" << QStringList{};
    // Once the codes are dropped no program is left, which counts as nothing to start.
    QTest::newRow("field codes alone") << "%U %f"
                                       << "" << QStringList{};
}

void TDesktopEntryLaunchTest::ExecValueBecomesArguments() {
    QFETCH(QString, exec);
    QFETCH(QString, icon);
    QFETCH(QStringList, arguments);
    const TEntryFields fields{icon, QStringLiteral("Kestrova"),
                              QStringLiteral("/entries/k.desktop")};
    // A missing result and an empty list compare equal here, so the rows with no arguments accept
    // either.
    QCOMPARE(ExecArguments(exec, fields).value_or(QStringList()), arguments);
}

void TDesktopEntryLaunchTest::EntryFileGivesItsCommand_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QByteArray>("language");  // LC_ALL while it is read
    QTest::addColumn<QStringList>("command");  // before the added arguments; empty: nothing
    const QByteArray english = "en_US.UTF-8";

    // Escapes of a string value, undone before the quoting is read.
    QTest::newRow("\\s is a space") << QByteArray("[Desktop Entry]\nExec=kestrova\\s--x\n")
                                    << english << QStringList{"kestrova", "--x"};
    // Both spaces survive because they land inside the quotes: the escapes become blanks first,
    // and only then is the value split into arguments.
    QTest::newRow("\\s in a quoted argument")
        << QByteArray("[Desktop Entry]\nExec=sh -c \"echo\\sa\\s\\sb\"\n") << english
        << QStringList{"sh", "-c", "echo a  b"};
    QTest::newRow("a tab separates arguments")
        << QByteArray("[Desktop Entry]\nExec=kestrova\t--x\n") << english
        << QStringList{"kestrova", "--x"};
    QTest::newRow("\\t is a tab, which separates too")
        << QByteArray("[Desktop Entry]\nExec=kestrova\\t--x\n") << english
        << QStringList{"kestrova", "--x"};
    // Backslashes are halved twice. The eight in this literal are four in the file, two after the
    // string escapes are undone, and one after the quoting is read.
    QTest::newRow("\\\\ is a backslash")
        << QByteArray("[Desktop Entry]\nExec=sh -c \"echo \\\\\\\\\"\n") << english
        << QStringList{"sh", "-c", "echo \\"};

    // The groups: only [Desktop Entry] is the entry.
    QTest::newRow("an action before the entry")
        << QByteArray("[Desktop Action gmt]\nExec=wrong\n\n[Desktop Entry]\nExec=right\n")
        << english << QStringList{"right"};
    // A missing Exec is not made up for by a later group's: the entry has no command at all.
    QTest::newRow("an action after the entry, which has no Exec")
        << QByteArray("[Desktop Entry]\nName=K\n\n[Desktop Action gmt]\nExec=wrong\n") << english
        << QStringList{};
    // The group header has to match as a whole; comparing only its beginning would pick "wrong".
    QTest::newRow("a group whose name begins as the entry's")
        << QByteArray("[Desktop Entry Extra]\nExec=wrong\n[Desktop Entry]\nExec=right\n") << english
        << QStringList{"right"};
    QTest::newRow("no group") << QByteArray("Exec=wrong\n") << english << QStringList{};

    // Keys.
    QTest::newRow("blanks around the equals sign")
        << QByteArray("[Desktop Entry]\nExec = kestrova --x\n") << english
        << QStringList{"kestrova", "--x"};
    QTest::newRow("the first of a key repeated")
        << QByteArray("[Desktop Entry]\nExec=right\nExec=wrong\n") << english
        << QStringList{"right"};
    QTest::newRow("a comment") << QByteArray("[Desktop Entry]\n#Exec=wrong\nExec=right\n")
                               << english << QStringList{"right"};
    // The language is German on purpose: even where Exec[de] would fit, Exec is not looked up by
    // language as Name is.
    QTest::newRow("a localised Exec is another key")
        << QByteArray("[Desktop Entry]\nExec[de]=wrong\nExec=right\n") << QByteArray("de_DE.UTF-8")
        << QStringList{"right"};

    // The field codes from the entry.
    const QByteArray named =
        "[Desktop Entry]\nName=Kestrova\nName[de]=Kestrova DE\n"
        "Name[de_AT]=Kestrova AT\nName[sr@latin]=Kestrova SR\n"
        "Name[sr_RS@latin]=Kestrova RS\n"
        "Icon=kestrova\nExec=k %i --name=%c\n";
    // There is no Name[en], so the plain Name is used.
    QTest::newRow("name, English")
        << named << english << QStringList{"k", "--icon", "kestrova", "--name=Kestrova"};
    // No Name[de_DE] exists, so the lookup falls back from the country to the language alone.
    QTest::newRow("name, German") << named << QByteArray("de_DE.UTF-8")
                                  << QStringList{"k", "--icon", "kestrova", "--name=Kestrova DE"};
    // Here the country has its own name, which wins over Name[de].
    QTest::newRow("name, Austrian") << named << QByteArray("de_AT.UTF-8")
                                    << QStringList{"k", "--icon", "kestrova", "--name=Kestrova AT"};
    // The encoding is left out of the lookup: "sr_RS.UTF-8@latin" finds Name[sr_RS@latin], which
    // goes before Name[sr@latin].
    QTest::newRow("name, with a country and a modifier")
        << named << QByteArray("sr_RS.UTF-8@latin")
        << QStringList{"k", "--icon", "kestrova", "--name=Kestrova RS"};
    // Without a name for sr_ME the country is dropped but the modifier kept, which leads to
    // Name[sr@latin].
    QTest::newRow("name, with a modifier")
        << named << QByteArray("sr_ME.UTF-8@latin")
        << QStringList{"k", "--icon", "kestrova", "--name=Kestrova SR"};
    QTest::newRow("name, C") << named << QByteArray("C")
                             << QStringList{"k", "--icon", "kestrova", "--name=Kestrova"};
    QTest::newRow("unknown field code")
        << QByteArray("[Desktop Entry]\nExec=k %Z\n") << english << QStringList{};
}

void TDesktopEntryLaunchTest::EntryFileGivesItsCommand() {
    QFETCH(QByteArray, entry);
    QFETCH(QByteArray, language);
    QFETCH(QStringList, command);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("k.desktop"));
    QVERIFY(WriteFile(path, entry));
    const QByteArray wasLanguage = qgetenv("LC_ALL");
    qputenv("LC_ALL", language);
    const std::optional<QStringList> read = DesktopEntryCommand(path, Added);
    // Restored before the comparison, because a failing QCOMPARE returns from the function at once
    // and would leave the row's language set for the rows after it.
    qputenv("LC_ALL", wasLanguage);
    // The added arguments are expected only behind a command; an entry that gives none must not
    // yield the added ones alone.
    QCOMPARE(read.value_or(QStringList()), command.isEmpty() ? QStringList() : command + Added);
}

void TDesktopEntryLaunchTest::EntryFileThatCannotBeReadGivesNothing() {
    QTemporaryDir folder;
    QVERIFY(!DesktopEntryCommand(folder.filePath(QStringLiteral("none.desktop")), Added));
    // %k is the entry's own file.
    const QString path = folder.filePath(QStringLiteral("k.desktop"));
    QVERIFY(WriteFile(path, "[Desktop Entry]\nExec=k %k\n"));
    // The inner parentheses keep the comma in the braces from splitting the macro's arguments.
    QCOMPARE(DesktopEntryCommand(path, {}).value_or(QStringList()), (QStringList{"k", path}));
}

void TDesktopEntryLaunchTest::UsersOwnEntryWins() {
    // Two entries of one id, the user's and the system's, each starting a script that records
    // its arguments.
    QTemporaryDir folder;
    const QString record = folder.filePath(QStringLiteral("record"));
    const QString recorded = folder.filePath(QStringLiteral("recorded"));
    QVERIFY(
        WriteFile(record,
                  "#!/bin/sh\n"
                  "printf '%s\\n' \"$@\" >\"$0.part\" && mv \"$0.part\" \"${0%/*}/recorded\"\n"));
    // The entry's command runs the script directly, which needs the execute permission; the shell
    // named in its first line needs to read it.
    QVERIFY(QFile::setPermissions(record, QFile::ReadOwner | QFile::ExeOwner));
    // Each entry passes its owner's name as the first argument, so the recorded text tells which
    // of the two was started.
    for (const char* owner : {"home", "system"}) {
        const QString applications = folder.filePath(QString::fromLatin1(owner) + "/applications");
        QVERIFY(QDir().mkpath(applications));
        QVERIFY(WriteFile(applications + "/test.kestrova.desktop",
                          "[Desktop Entry]\nType=Application\nName=K\nExec=" + record.toUtf8() +
                              " " + owner + " %U\n"));
    }
    // Both variables point into the temporary folder, so entries installed on the host play no
    // part in the lookup.
    qputenv("XDG_DATA_HOME", folder.filePath(QStringLiteral("home")).toUtf8());
    qputenv("XDG_DATA_DIRS", folder.filePath(QStringLiteral("system")).toUtf8());

    QVERIFY(LaunchDesktopEntry(QStringLiteral("test.kestrova"), Added));
    // The script runs as a process of its own, so its result may come after the launch has
    // returned; the wait ends as soon as the file is there.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recorded), 30'000);
    QFile file(recorded);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // "home" shows that the user's copy won. %U left nothing, so the added arguments follow
    // directly, one to a line.
    QCOMPARE(file.readAll(), QByteArray("home\n--gmt\n--\n-1\n"));

    // An id found in neither directory is reported as a failure to the caller.
    QVERIFY(!LaunchDesktopEntry(QStringLiteral("no.such.entry"), Added));
}

}  // namespace kestrova

// Creates a QCoreApplication, so the tests run without a display. The moc output is included below
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(kestrova::TDesktopEntryLaunchTest)
#include "DesktopEntryLaunchTest.moc"
