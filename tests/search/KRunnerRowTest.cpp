// KRunner's rows of ours, whole at KRunner's default width in every installed locale.
//
// KRunner (Plasma 5.27) shows a match as one line: the match's text, and on the selected row its
// subtext beside it; what does not fit is cut in the middle ("Calendar re... GMT clear)"). At
// scale 1 its window is about 560 px wide; a row's text starts after the column of the runners'
// names (ten grid units, 180 px in Noto Sans 10 pt) and the match's icon (16 px and its
// spacing), and ends before the row's margins: some 340 px are left. Every locale's widest
// result, made the text of both rows by a converter that answers it for any stamp, must fit
// there on one line, measured in Plasma's default font, Noto Sans 10 pt; in a wider font a row
// may wrap (it is multiline text), never be cut.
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

// The room of a row's text, in pixels at scale 1.
constexpr double RowRoom = 340;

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
    void EveryRowFitsInEveryLocale();
};

void TKRunnerRowTest::EveryRowFitsInEveryLocale() {
    QFont plasmaFont(QStringLiteral("Noto Sans"));
    plasmaFont.setPointSizeF(10);
    QVERIFY2(QFontInfo(plasmaFont).family() == QLatin1String("Noto Sans"),
             "Noto Sans is not installed (fonts-noto-core)");
    const QFontMetricsF metrics(plasmaFont);
    const auto width = [&](const QString& text) { return metrics.horizontalAdvance(text); };

    QProcess listing;
    listing.start(QStringLiteral("locale"), {QStringLiteral("-a")});
    QVERIFY(listing.waitForFinished());
    const QList<QByteArray> locales = listing.readAllStandardOutput().trimmed().split('\n');
    QVERIFY(locales.size() > 100);  // locales-all

    QStringList tooWide;
    double widest = 0;
    QByteArray widestLocale;
    QString widestRow;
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
        for (const TRemoteMatch& match : matches) {
            QVERIFY(match.Properties.value(QStringLiteral("multiline")).toBool());
            QVERIFY(match.Properties.value(QStringLiteral("subtext")).toString().isEmpty());
            const QString text = QTextDocumentFragment::fromHtml(match.Text).toPlainText();
            const double rowWidth = width(text);
            if (rowWidth > widest) {
                widest = rowWidth;
                widestLocale = locale;
                widestRow = text;
            }
            if (rowWidth > RowRoom) {
                tooWide.append(QStringLiteral("%1: \"%2\" takes %3 px")
                                   .arg(QString::fromLatin1(locale), text)
                                   .arg(rowWidth));
            }
        }
    }
    qInfo("The widest row, %.1f px of %.0f: %s in %s", widest, RowRoom, qPrintable(widestRow),
          widestLocale.constData());
    QVERIFY2(tooWide.isEmpty(), qPrintable(tooWide.join(QLatin1Char('\n'))));
}

}  // namespace kestrova

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    kestrova::TKRunnerRowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "KRunnerRowTest.moc"
