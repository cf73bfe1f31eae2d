// The search's answers beside the window's: each reading of a stamp, in two locales, must be the
// very text the window shows in Edit2 for it, with "Source is GMT" clear and set; text the
// window refuses with its error box gives the search nothing. The search's own rule, quiet
// unless the text plausibly is a stamp, against the window's converter: what it offers, the
// window converts; "@" and any stamp the window converts is offered; nothing else is.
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
    void OffersWhatPlausiblyIsAStamp_data();
    void OffersWhatPlausiblyIsAStamp();
    void OffersAnyStampMarkedWithAt_data();
    void OffersAnyStampMarkedWithAt();
    void UnknownZoneLeavesTheCalendarReadingAlone();
    void IdentifiersAnswerTheirReadingAnew();
    void IdentifiersOfNoReadingGiveNothing_data();
    void IdentifiersOfNoReadingGiveNothing();

private:
    // Checks that `results` are the two readings of `stamp` as the window shows them, the
    // calendar reading first, each with its own description.
    void CheckReadingsOf(const QString& stamp, const QList<TSearchResult>& results) {
        QCOMPARE(results.size(), 2);
        QCOMPARE(results[0].Target, (TResultTarget{TReading::Calendar, stamp}));
        QCOMPARE(results[1].Target, (TResultTarget{TReading::SourceIsGmt, stamp}));
        QCOMPARE(results[0].Title, WindowShows(stamp, false));
        QCOMPARE(results[1].Title, WindowShows(stamp, true));
        QVERIFY(!results[0].Title.isEmpty());
        for (const TSearchResult& result : results) {
            QVERIFY(!result.Description.isEmpty());
            QVERIFY(result.Description != result.Title);
        }
        QVERIFY(results[0].Description != results[1].Description);
    }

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

    // The results the desktops receive for it, marked as a stamp, carry the same titles, the
    // calendar reading first.
    const QList<TSearchResult> results = ResultsFor(u'@' + text, SystemStampConverter());
    QCOMPARE(results.size(), 2);
    QCOMPARE(results[0].Title, calendar);
    QCOMPARE(results[1].Title, sourceIsGmt);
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
    // Marked as a stamp, it is still none (but blanks after a search text mean nothing to the
    // search: "42 " marked is 42).
    if (!text.endsWith(u' ')) {
        QVERIFY(ResultIds(u'@' + text, SystemStampConverter()).isEmpty());
    }
    // The window refuses it with its error box: Edit2 stays empty.
    QCOMPARE(WindowShows(text, false), QString());
}

void TStampSearchTest::OffersWhatPlausiblyIsAStamp_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stamp");  // what the window is given; null: nothing is offered
    QTest::addColumn<bool>("windowConverts");

    const auto offers = [](const char* text, const char* stamp) {
        QTest::newRow(text) << QString::fromUtf8(text) << QString::fromUtf8(stamp) << true;
    };
    offers("1700000000", "1700000000");
    offers("  1700000000  ", "1700000000");  // KRunner's query, blanks around
    offers("\t1700000000\n", "1700000000");
    offers("-1700000000", "-1700000000");
    offers("+1700000000", "+1700000000");
    offers("100000000", "100000000");  // nine digits, 1973
    offers("999999999", "999999999");
    offers("2147483647", "2147483647");
    offers("-2147483648", "-2147483648");
    offers("1700000000.123456", "1700000000.123456");  // as time.time() prints it
    offers("1700000000.", "1700000000.");              // on the way there
    offers("$6553F100", "$6553F100");
    offers("0x6553f100", "0x6553f100");
    offers("0X6553F100", "0X6553F100");
    offers("x6553F100", "x6553F100");
    offers("X6553f100", "X6553f100");
    offers("0x1000000", "0x1000000");  // seven hex digits, 1978
    offers("$FFFFFFFF", "$FFFFFFFF");
    offers("0x0000002A", "0x0000002A");

    // What the window converts but is more likely something else: nothing.
    for (const char* text : {"2024", "3.14", "$100", "xface", "1", "-1", "0", "0123", "12345678",
                             "+12345678", "0612345678", "-0612345678", "x123456", "0x2A",
                             "1700000000.5.6", "1700000000.abc", "  42", "0000000001"}) {
        QTest::newRow(text) << QString::fromUtf8(text) << QString() << true;
    }
    // Shaped like a stamp, or nearly, and refused by the window: nothing either.
    for (const char* text :
         {"9999999999", "-2147483649", "2147483648", "17000000000.5", "1700000000 5", "17000 00000",
          "$1FFFFFFF0", "0x12345678 9", "1700000000,5", "+0x0", "@"}) {
        QTest::newRow(text) << QString::fromUtf8(text) << QString() << false;
    }
}

void TStampSearchTest::OffersWhatPlausiblyIsAStamp() {
    QFETCH(QString, text);
    QFETCH(QString, stamp);
    QFETCH(bool, windowConverts);
    QVERIFY(UseLocale("en_US.UTF-8"));
    const QList<TSearchResult> results = ResultsFor(text, SystemStampConverter());
    if (stamp.isNull()) {
        QVERIFY2(results.isEmpty(), qPrintable(results.value(0).Id));
        QCOMPARE(!WindowShows(text, false).isEmpty(), windowConverts);
        return;
    }
    CheckReadingsOf(stamp, results);
    QVERIFY(!results[0].Marked);
}

void TStampSearchTest::OffersAnyStampMarkedWithAt_data() {
    QTest::addColumn<QString>("stamp");
    for (const char* stamp : {"2024", "-1", "0x2A", "X2a", "$ffffffff", "  42", "12.9", "1.2.3",
                              "+42", "0", "0123", "1700000000", "-2147483648", "1.abc"}) {
        QTest::newRow(stamp) << QString::fromUtf8(stamp);
    }
}

void TStampSearchTest::OffersAnyStampMarkedWithAt() {
    QFETCH(QString, stamp);
    QVERIFY(UseLocale("de_DE.UTF-8"));
    for (const QString& text : {u'@' + stamp, "  @" + stamp + "  "}) {
        const QList<TSearchResult> results = ResultsFor(text, SystemStampConverter());
        CheckReadingsOf(stamp, results);
        QVERIFY(results[0].Marked && results[1].Marked);
    }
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
    QCOMPARE(ids, QStringList({"calendar:1700000000.5", "gmt:1700000000.5"}));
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

}  // namespace kestrova

int main(int argc, char* argv[]) {
    kestrova::TApplication app(argc, argv);
    kestrova::TStampSearchTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "StampSearchTest.moc"
