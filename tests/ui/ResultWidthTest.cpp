// Edit2 shows every result whole, in every locale of the check "width" (tests/CheckedLocales.txt)
// and at the scale the test runs at (QT_SCALE_FACTOR; CTest runs it at 1, 1.5 and 2): the window
// converts a table of stamps, among them the widest moments (late December, 22:58:58, in the
// 2000s and the 1980s; late September 1999), with the system's regional formats.
//
// The window, widened with Edit2, stays on the screen.
//
// A result fits when Edit2 never has to scroll it: with the cursor at either end, both ends of
// the text lie inside the box's text area; and with the cursor at each place in the text, the
// cursor stands where it stands in a line edit wide enough for any text (the line edit itself
// says what it shows, not the window's own measure).
//
// Edit2 is just wide enough: the widest result of the regional formats stands in it as in that
// wide line edit, and in an Edit2 one pixel narrower it scrolls.
#include <QApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <utility>

#include "Application.h"
#include "Edit.h"
#include "LocaleChange.h"
#include "SystemServices.h"
#include "Unit1.h"
#include "Unscrolled.h"
#include "WidestResult.h"

namespace kestrova {

class TResultWidthTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void EveryResultFitsEdit2_data();
    void EveryResultFitsEdit2();
    void Edit2IsJustWideEnough_data();
    void Edit2IsJustWideEnough();

private:
    TEdit* Edit2() const { return FForm->findChild<TEdit*>(QStringLiteral("Edit2")); }

    // Converts `stamp` as the user does and returns Edit2's text.
    QString Convert(const QString& stamp) {
        FForm->findChild<TEdit*>(QStringLiteral("Edit1"))->setText(stamp);
        QTest::mouseClick(FForm->findChild<QPushButton*>(QStringLiteral("Button1")),
                          Qt::LeftButton);
        return Edit2()->text();
    }

    // The places in Edit2's text at its left and right edges, once it has scrolled to show
    // its cursor at `scrolledTo`.
    std::pair<int, int> EdgesWith(int scrolledTo) {
        Edit2()->setCursorPosition(scrolledTo);
        const QRect area = Edit2()->contentsRect().marginsRemoved(Edit2()->textMargins());
        const int y = area.center().y();
        return {Edit2()->cursorPositionAt(QPoint(area.left() + 1, y)),
                Edit2()->cursorPositionAt(QPoint(area.right() - 1, y))};
    }

    std::unique_ptr<TForm1> FForm;
};

void TResultWidthTest::init() {
    FForm = std::make_unique<TForm1>();
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
}

void TResultWidthTest::cleanup() {
    FForm.reset();
}

void TResultWidthTest::EveryResultFitsEdit2_data() {
    QTest::addColumn<QByteArray>("locale");
    for (const QByteArray& locale : QByteArray(KESTROVA_WIDTH_LOCALES).split(' ')) {
        QTest::newRow(locale.constData()) << locale;
    }
}

void TResultWidthTest::EveryResultFitsEdit2() {
    QFETCH(QByteArray, locale);
    qputenv("LC_ALL", locale);
    QCoreApplication::postEvent(qApp, new QEvent(QEvent::LocaleChange));
    QCoreApplication::processEvents();

    // The widened window stays on the screen, or starts at its left edge when it is wider.
    const QRect screen = FForm->screen()->availableGeometry();
    const QRect frame = FForm->frameGeometry();
    QVERIFY2(screen.contains(frame.topLeft()) &&
                 (frame.right() <= screen.right() || frame.left() == screen.left()),
             qPrintable(QString("%1: window at %2,%3 %4 x %5 on a screen of %6 x %7")
                            .arg(locale)
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(screen.width())
                            .arg(screen.height())));

    const std::unique_ptr<QLineEdit> wide = WideLike(*Edit2());
    QVERIFY(wide);
    for (const char* stamp :
         {"0", "1700000000", "1230505138", "1063234738", "2145830338", "599353138", "938645999",
          "946684799", "978307200", "1330516800", "-2147483648", "2147483647"}) {
        const QString result = Convert(QString::fromLatin1(stamp));
        QVERIFY(!result.isEmpty());
        const QString what = QString("%1 in %2: \"%3\"").arg(stamp, locale, result);

        const int end = int(result.size());
        // A text that fits shows the same whether the cursor is at its start or its end...
        QVERIFY2(EdgesWith(0) == EdgesWith(end), qPrintable(what));
        // ... and stands where it stands in a box wide enough for any text.
        QVERIFY2(ShowsUnscrolled(*Edit2(), *wide, result), qPrintable(what));
    }
}

void TResultWidthTest::Edit2IsJustWideEnough_data() {
    QTest::addColumn<QByteArray>("locale");
    // The locales of the check "widening" in tests/CheckedLocales.txt, whose widest result is
    // wider than the stored Edit2.
    for (const QByteArray& locale : QByteArray(KESTROVA_WIDENING_LOCALES).split(' ')) {
        QTest::newRow(locale.left(locale.indexOf('.')).constData()) << locale;
    }
}

// The widest result, set into Edit2 as the window widened it, stands where it stands in a line
// edit wide enough for any text: its first character where an empty box's cursor stands, its
// end where the text's width puts it, with the cursor at either end. One pixel narrower, Edit2
// scrolls it.
void TResultWidthTest::Edit2IsJustWideEnough() {
    QFETCH(QByteArray, locale);
    ChangeLocale(locale.constData());
    TEdit& box = *Edit2();
    QVERIFY2(box.width() > 121, qPrintable(QString("Edit2 stays %1 wide").arg(box.width())));
    const QFontMetricsF metrics(box.font(), &box);
    const QString widest =
        QString::fromStdString(WidestResultText(RegionalFormats(), [&](std::string_view text) {
            return metrics.horizontalAdvance(
                QString::fromUtf8(text.data(), qsizetype(text.size())));
        }));

    const std::unique_ptr<QLineEdit> wide = WideLike(box);
    QVERIFY(wide);
    const QString what = QString("\"%1\" in an Edit2 of %2 pixels").arg(widest).arg(box.width());
    QVERIFY2(ShowsUnscrolled(box, *wide, widest), qPrintable(what));
    // Left to right, its first character stands where an empty box's cursor does.
    QVERIFY2(widest.isRightToLeft() || CursorPlaces(box, widest).front() == 0, qPrintable(what));

    box.resize(box.width() - 1, box.height());
    QVERIFY2(!ShowsUnscrolled(box, *wide, widest), qPrintable(what + " less one"));
}

}  // namespace kestrova

int main(int argc, char* argv[]) {
    kestrova::TApplication app(argc, argv);
    kestrova::TResultWidthTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ResultWidthTest.moc"
