// KRunner's rows of ours, whole on one line at KRunner's default width, in every installed
// locale whose texts the test's font draws.
//
// KRunner (Plasma 5.27) shows a match as one line: the match's text, and on the selected row its
// subtext beside it; what does not fit is cut in the middle ("Calendar re... GMT clear)"). At
// scale 1 its window is about 560 px wide; a row's text starts after the column of the runners'
// names (ten of Plasma's grid units, a grid unit being the height of "M" in the font, made even)
// and the match's icon (16 px), and ends before the spacing and margins around them (some 24 px):
// in Plasma's own font, Noto Sans 10 pt, some 340 px are left. Every locale's widest result,
// made the text of both rows by a converter that answers it for any stamp, must fit there,
// measured in DejaVu Sans 10 pt (the sans-serif face Debian has where Noto Sans is not
// installed, wider than it), for each locale whose texts DejaVu Sans draws itself. A row wider
// than its room still wraps rather than being cut: it is multiline text.
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QProcess>
#include <QTextDocumentFragment>
#include <QtTest>

#include <clocale>
#include <cmath>
#include <string>

#include "KRunnerProvider.h"
#include "SystemServices.h"
#include "WidestResult.h"

namespace kestrova {
namespace {

// KRunner's default width at scale 1, and what a row takes beside its text and the runners'
// names: the match's icon, the spacing and the margins.
constexpr double KRunnerWidth = 560;
constexpr double IconAndMargins = 16 + 24;
constexpr double NameColumnGridUnits = 10;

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
    const double gridUnit = 2 * std::ceil(metrics.boundingRect(QStringLiteral("M")).height() / 2);
    const double room = KRunnerWidth - NameColumnGridUnits * gridUnit - IconAndMargins;

    QProcess listing;
    listing.start(QStringLiteral("locale"), {QStringLiteral("-a")});
    QVERIFY(listing.waitForFinished());
    const QList<QByteArray> locales = listing.readAllStandardOutput().trimmed().split('\n');
    QVERIFY(locales.size() > 100);  // locales-all

    QStringList tooWide;
    int measured = 0;
    double widest = 0;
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
            if (!drawn(text)) {
                continue;  // another face draws it, in other widths
            }
            ++measured;
            const double rowWidth = width(text);
            if (rowWidth > widest) {
                widest = rowWidth;
                widestRow = QString::fromLatin1(locale) + QStringLiteral(": ") + text;
            }
            if (rowWidth > room) {
                tooWide.append(QStringLiteral("%1: \"%2\" takes %3 px")
                                   .arg(QString::fromLatin1(locale), text)
                                   .arg(rowWidth));
            }
        }
    }
    qInfo("%d rows measured; the widest, %.1f px of %.0f: %s", measured, widest, room,
          qPrintable(widestRow));
    QVERIFY2(measured > 500, "DejaVu Sans draws too few locales' texts to tell");
    QVERIFY2(tooWide.isEmpty(), qPrintable(tooWide.join(QLatin1Char('\n'))));
}

}  // namespace kestrova

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    kestrova::TKRunnerRowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "KRunnerRowTest.moc"
