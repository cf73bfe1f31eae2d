// KRunner's rows of ours, in every installed locale whose texts the test's font draws: never cut,
// the date always on one line.
//
// KRunner (Plasma 5.27) shows a match as one line of plain text, cut in the middle where it does
// not fit ("Calendar re... GMT clear)"), unless the match is multiline: then its styled text
// wraps at word breaks and is never cut. Ours are multiline, with no subtext (KRunner shows it
// only on the selected row). The room for a row's text in KRunner's window follows its font; as
// measured in Debian 12's KRunner at scale 1 (the width of a row's label cut in the middle), it is
// 333 px in DejaVu Sans 10 pt, the sans-serif face Debian has where Plasma's Noto Sans is not
// installed, and 361 px in Noto Sans 10 pt. Every locale's widest result, made the text of both
// rows by a converter that answers it for any stamp, must fit that room in DejaVu Sans (wider than
// Noto Sans), for each locale whose texts DejaVu Sans draws itself: a UTC row wider than its room
// then only moves its marker to a line of its own. Measured once in Noto Sans 10 pt, every row of
// every locale fits on one line, marker and all.
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QProcess>
#include <QTextDocumentFragment>
#include <QtTest>

#include <clocale>
#include <string>

#include "KRunnerProvider.h"
#include "SystemServices.h"
#include "WidestResult.h"

namespace kestrova {
namespace {

// The room for a row's text in KRunner's window at scale 1, in DejaVu Sans 10 pt.
constexpr double RowRoom = 333;

// Makes `locale` the process's locale and loads its regional formats, as the service does at
// start-up; false when the system has no such locale.
bool UseLocale(const QByteArray& locale) {
    qputenv("LC_ALL", locale);
    if (!std::setlocale(LC_ALL, "")) {
        return false;
    }
    ReloadRegionalFormats();
    return true;
}

}  // namespace

class TKRunnerRowTest : public QObject {
    Q_OBJECT

private slots:
    void EveryDateFitsOneLineInEveryLocale();
};

void TKRunnerRowTest::EveryDateFitsOneLineInEveryLocale() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10);
    QVERIFY2(QFontInfo(font).family() == QLatin1String("DejaVu Sans"),
             "DejaVu Sans is not installed (fonts-dejavu-core)");
    const QFontMetricsF metrics(font);
    const auto width = [&](const QString& text) { return metrics.horizontalAdvance(text); };
    const auto drawn = [&](const QString& text) {
        const QList<uint> characters = text.toUcs4();
        return std::all_of(characters.begin(), characters.end(),
                           [&](uint character) { return metrics.inFontUcs4(character); });
    };

    QProcess listing;
    listing.start(QStringLiteral("locale"), {QStringLiteral("-a")});
    QVERIFY(listing.waitForFinished());
    const QList<QByteArray> locales = listing.readAllStandardOutput().trimmed().split('\n');
    QVERIFY(locales.size() > 100);  // locales-all

    QStringList tooWide;
    int measured = 0;
    int wrapped = 0;
    double widest = 0;
    QString widestDate;
    for (const QByteArray& locale : locales) {
        QVERIFY2(UseLocale(locale), locale.constData());
        const std::string result = WidestResultText(RegionalFormats(), [&](std::string_view text) {
            return width(QString::fromUtf8(text.data(), qsizetype(text.size())));
        });
        TSearchService service([&](std::string_view, bool) {
            return ConversionOutcome{ConversionOutcome::TextKind::ResultText, result};
        });
        TKRunner1 runner(service);
        const TRemoteMatches matches = runner.Match(QStringLiteral("1700000000"));
        QCOMPARE(matches.size(), 2);
        const QStringList texts{QTextDocumentFragment::fromHtml(matches[0].Text).toPlainText(),
                                QTextDocumentFragment::fromHtml(matches[1].Text).toPlainText()};
        for (const TRemoteMatch& match : matches) {
            QVERIFY(match.Properties.value(QStringLiteral("multiline")).toBool());
            QVERIFY(match.Properties.value(QStringLiteral("subtext")).toString().isEmpty());
        }
        if (!drawn(texts[1])) {
            continue;  // another face draws it, in other widths
        }
        ++measured;
        const QString& date = texts[0];  // the calendar reading's row: the date alone
        const double dateWidth = width(date);
        if (dateWidth > widest) {
            widest = dateWidth;
            widestDate = QString::fromLatin1(locale) + QStringLiteral(": ") + date;
        }
        if (dateWidth > RowRoom) {
            tooWide.append(QStringLiteral("%1: \"%2\" takes %3 px")
                               .arg(QString::fromLatin1(locale), date)
                               .arg(dateWidth));
        }
        if (width(texts[1]) > RowRoom) {
            ++wrapped;
        }
    }
    qInfo("%d locales measured; the widest date, %.1f px of %.0f: %s; %d UTC rows wrap", measured,
          widest, RowRoom, qPrintable(widestDate), wrapped);
    QVERIFY2(measured > 250, "DejaVu Sans draws too few locales' texts to tell");
    QVERIFY2(tooWide.isEmpty(), qPrintable(tooWide.join(QLatin1Char('\n'))));
}

}  // namespace kestrova

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    kestrova::TKRunnerRowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "KRunnerRowTest.moc"
