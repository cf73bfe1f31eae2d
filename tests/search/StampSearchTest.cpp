// The search's answers beside the window's: each reading of a stamp, in two locales, must be the
// very text the window shows in Edit2 for it, with "Source is GMT" clear and set; text the
// window refuses with its error box gives the search nothing.
//
// Runs in Asia/Kolkata (UTC+5:30, no daylight time), so that the two readings differ.
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <clocale>
#include <memory>

#include "Application.h"
#include "DesktopEntryLaunch.h"
#include "Edit.h"
#include "FakeSources.h"
#include "SearchResults.h"
#include "StampSearch.h"
#include "SystemServices.h"
#include "Unit1.h"
#include "WithModal.h"

namespace kestrova {
namespace {

// Makes `locale` the environment's and the process's locale and loads its regional formats, as
// the service and the window do at start-up.
bool UseLocale(const char* locale) {
    qputenv("LC_ALL", locale);
    if (!std::setlocale(LC_ALL, "")) {
        return false;
    }
    ReloadRegionalFormats();
    return true;
}

}  // namespace

class TStampSearchTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void ReadingsAreTheWindowsTexts_data();
    void ReadingsAreTheWindowsTexts();
    void TextTheWindowRefusesGivesNothing_data();
    void TextTheWindowRefusesGivesNothing();
    void UnknownZoneLeavesTheCalendarReadingAlone();
    void IdentifiersAnswerTheirReadingAnew();
    void IdentifiersOfNoReadingGiveNothing_data();
    void IdentifiersOfNoReadingGiveNothing();
    void ExecLineBecomesArguments_data();
    void ExecLineBecomesArguments();

private:
    // The text Form1 shows in Edit2 for `text` with "Source is GMT" as `sourceIsGmt`, after a
    // click on Button1; an empty text when an error box opened instead (it is closed).
    QString WindowShows(const QString& text, bool sourceIsGmt) {
        FForm->findChild<TEdit*>(QStringLiteral("Edit1"))->setText(text);
        auto* edit2 = FForm->findChild<TEdit*>(QStringLiteral("Edit2"));
        edit2->setText(QString());
        FForm->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(sourceIsGmt);
        auto* button1 = FForm->findChild<QPushButton*>(QStringLiteral("Button1"));
        WithModal([&] { QTest::mouseClick(button1, Qt::LeftButton); },
                  [](QWidget* modal) { modal->close(); });
        return edit2->text();
    }

    std::unique_ptr<TForm1> FForm;
};

void TStampSearchTest::initTestCase() {
    FForm = std::make_unique<TForm1>();
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
}

void TStampSearchTest::ReadingsAreTheWindowsTexts_data() {
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("calendar");
    QTest::addColumn<QString>("sourceIsGmt");

    const QByteArray us = "en_US.UTF-8";
    const QByteArray de = "de_DE.UTF-8";
    QTest::newRow("decimal US") << us << "1234567890"
                                << "02/13/2009 11:31:30 PM"
                                << "02/14/2009 05:01:30 AM";
    QTest::newRow("decimal German") << de << "1234567890"
                                    << "13.02.2009 23:31:30"
                                    << "14.02.2009 05:01:30";
    QTest::newRow("epoch, midnight without a time") << us << "0"
                                                    << "01/01/1970"
                                                    << "01/01/1970 05:30:00 AM";
    QTest::newRow("epoch German") << de << "0"
                                  << "01.01.1970"
                                  << "01.01.1970 05:30:00";
    QTest::newRow("largest") << us << "2147483647"
                             << "01/19/2038 03:14:07 AM"
                             << "01/19/2038 08:44:07 AM";
    QTest::newRow("largest German") << de << "2147483647"
                                    << "19.01.2038 03:14:07"
                                    << "19.01.2038 08:44:07";
    QTest::newRow("smallest") << us << "-2147483648"
                              << "12/13/1901 08:45:52 PM"
                              << "12/14/1901 02:15:52 AM";
    QTest::newRow("smallest German") << de << "-2147483648"
                                     << "13.12.1901 20:45:52"
                                     << "14.12.1901 02:15:52";
    QTest::newRow("hex all F is -1") << us << "$FFFFFFFF"
                                     << "12/31/1969 11:59:59 PM"
                                     << "01/01/1970 05:29:59 AM";
    QTest::newRow("hex 0x, leading blanks") << de << "  0x499602D2"
                                            << "13.02.2009 23:31:30"
                                            << "14.02.2009 05:01:30";
    QTest::newRow("hex x, lower case") << us << "x499602d2"
                                       << "02/13/2009 11:31:30 PM"
                                       << "02/14/2009 05:01:30 AM";
    QTest::newRow("sign, fraction dropped") << us << "+42.9"
                                            << "01/01/1970 12:00:42 AM"
                                            << "01/01/1970 05:30:42 AM";
    QTest::newRow("negative fraction toward zero") << de << "-1.9"
                                                   << "31.12.1969 23:59:59"
                                                   << "01.01.1970 05:29:59";
    QTest::newRow("cut at the first dot") << us << "1.2.3"
                                          << "01/01/1970 12:00:01 AM"
                                          << "01/01/1970 05:30:01 AM";
    QTest::newRow("leading zeros") << de << "0086400"
                                   << "02.01.1970"
                                   << "02.01.1970 05:30:00";
}

void TStampSearchTest::ReadingsAreTheWindowsTexts() {
    QFETCH(QByteArray, locale);
    QFETCH(QString, text);
    QFETCH(QString, calendar);
    QFETCH(QString, sourceIsGmt);
    QVERIFY(UseLocale(locale.constData()));

    const std::vector<TStampMatch> matches = MatchStamp(text.toStdString(), SystemStampConverter());
    QCOMPARE(matches.size(), 2u);
    QCOMPARE(matches[0].Reading, TReading::Calendar);
    QCOMPARE(QString::fromStdString(matches[0].Text), calendar);
    QCOMPARE(matches[1].Reading, TReading::SourceIsGmt);
    QCOMPARE(QString::fromStdString(matches[1].Text), sourceIsGmt);

    QCOMPARE(WindowShows(text, false), calendar);
    QCOMPARE(WindowShows(text, true), sourceIsGmt);

    // The results the desktops receive carry the same titles, the calendar reading first.
    const QList<TSearchResult> results = ResultsFor(text, SystemStampConverter());
    QCOMPARE(results.size(), 2);
    QCOMPARE(results[0].Title, calendar);
    QCOMPARE(results[1].Title, sourceIsGmt);
    QVERIFY(results[0].Description.contains(QLatin1String("Source is GMT clear")));
    QVERIFY(results[1].Description.contains(QLatin1String("Source is GMT set")));
}

void TStampSearchTest::TextTheWindowRefusesGivesNothing_data() {
    QTest::addColumn<QString>("text");
    for (const char* text :
         {"",      " ",          "abc",         "1e9",        "1,000",       "12:00", "42 ",
          "\t42",  "12 34",      ".5",          "-",          "$",           "0x",    "-$2A",
          "+0x2A", "2147483648", "-2147483649", "$100000000", "0x1FFFFFFFF", "１２３"}) {
        QTest::newRow(text) << QString::fromUtf8(text);
    }
}

void TStampSearchTest::TextTheWindowRefusesGivesNothing() {
    QFETCH(QString, text);
    QVERIFY(UseLocale("en_US.UTF-8"));
    QVERIFY(MatchStamp(text.toStdString(), SystemStampConverter()).empty());
    QVERIFY(ResultIds(text, SystemStampConverter()).isEmpty());
    // The window refuses it with its error box: Edit2 stays empty.
    QCOMPARE(WindowShows(text, false), QString());
}

void TStampSearchTest::UnknownZoneLeavesTheCalendarReadingAlone() {
    const TFakeTimeZone unknown(ZoneState::CannotTell);
    const TRegionalFormats defaults;
    const TStampConverter convert = [&](std::string_view text, bool sourceIsGmt) {
        return ConvertStamp(text, sourceIsGmt, unknown, defaults);
    };
    QCOMPARE(MatchStamp("86400", convert),
             (std::vector<TStampMatch>{{TReading::Calendar, "1/2/70"}}));
    QVERIFY(MatchStamp("abc", convert).empty());
    QCOMPARE(unknown.Queries, 1);  // not asked for a text that is no stamp
}

void TStampSearchTest::IdentifiersAnswerTheirReadingAnew() {
    QVERIFY(UseLocale("en_US.UTF-8"));
    const QStringList ids = ResultIds(QStringLiteral("  1700000000.5"), SystemStampConverter());
    QCOMPARE(ids, QStringList({"calendar:  1700000000.5", "gmt:  1700000000.5"}));
    const std::optional<TSearchResult> calendar = ResultFor(ids[0], SystemStampConverter());
    QVERIFY(calendar);
    QCOMPARE(calendar->Id, ids[0]);
    QCOMPARE(calendar->Title, "11/14/2023 10:13:20 PM");
    const std::optional<TSearchResult> moved = ResultFor(ids[1], SystemStampConverter());
    QVERIFY(moved);
    QCOMPARE(moved->Title, "11/15/2023 03:43:20 AM");

    // An identifier is answered in the formats of the moment it is asked.
    QVERIFY(UseLocale("de_DE.UTF-8"));
    QCOMPARE(ResultFor(ids[0], SystemStampConverter())->Title, "14.11.2023 22:13:20");
}

void TStampSearchTest::IdentifiersOfNoReadingGiveNothing_data() {
    QTest::addColumn<QString>("id");
    for (const char* id :
         {"", "calendar:", "gmt:abc", "calendar:12:00", "local:0", "0", "Calendar:0", "calendar"}) {
        QTest::newRow(id) << QString::fromUtf8(id);
    }
}

void TStampSearchTest::IdentifiersOfNoReadingGiveNothing() {
    QFETCH(QString, id);
    QVERIFY(!ResultFor(id, SystemStampConverter()));
}

void TStampSearchTest::ExecLineBecomesArguments_data() {
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QStringList>("arguments");  // empty: no program
    QTest::newRow("program alone") << "kestrova" << QStringList{"kestrova"};
    QTest::newRow("field codes left out") << "kestrova %U --x %f" << QStringList{"kestrova", "--x"};
    QTest::newRow("percent kept") << "date +%%N" << QStringList{"date", "+%N"};
    QTest::newRow("quoted with escapes") << R"(sh -c "echo \"a b\" \$HOME \\ %U")"
                                         << QStringList{"sh", "-c", R"(echo "a b" $HOME \ %U)"};
    QTest::newRow("empty quoted argument") << R"(a "" b)" << QStringList{"a", "", "b"};
    QTest::newRow("blanks around") << "  a   b  " << QStringList{"a", "b"};
    QTest::newRow("unclosed quote") << R"(a "b)" << QStringList{};
    QTest::newRow("nothing") << "" << QStringList{};
    QTest::newRow("field codes alone") << "%U %f" << QStringList{};
}

void TStampSearchTest::ExecLineBecomesArguments() {
    QFETCH(QString, exec);
    QFETCH(QStringList, arguments);
    QCOMPARE(ExecArguments(exec).value_or(QStringList()), arguments);
}

}  // namespace kestrova

int main(int argc, char* argv[]) {
    kestrova::TApplication app(argc, argv);
    kestrova::TStampSearchTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "StampSearchTest.moc"
