// The boxes' characters where a reader finds them on the screen: Edit1 and Edit2 inside the form,
// the form away from the screen's corner, at the scale the test runs at (QT_SCALE_FACTOR; CTest
// runs it at 1 and 2). Each character's rectangle, as the accessible interface gives it, is
// checked against the line edit itself: the columns it paints in the highlight colour when that
// character alone is selected. The hit test finds each character in the middle of those columns,
// and nothing outside the box or beside the text.
#include <QAccessible>
#include <QImage>
#include <QTextBoundaryFinder>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Application.h"
#include "Edit.h"
#include "Unit1.h"

namespace kestrova {
namespace {

// What a box paints selected: a colour found nowhere else in the box.
const QColor Selected(255, 0, 255);

// The whole characters (graphemes) of `text`, [start, end) each, found by Qt's own finder.
std::vector<std::pair<int, int>> Characters(const QString& text) {
    std::vector<std::pair<int, int>> characters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (int start = 0, end = 0; (end = finder.toNextBoundary()) > 0; start = end) {
        characters.emplace_back(start, end);
    }
    return characters;
}

// The columns, in the box's coordinates, that `box` paints in the selection's colour across the
// middle of its line: [first, second); none when it paints no such column.
std::optional<std::pair<double, double>> SelectedColumns(TEdit& box) {
    const QImage picture = box.grab().toImage();
    const double scale = picture.devicePixelRatio();
    const int row = static_cast<int>(
        box.inputMethodQuery(Qt::ImCursorRectangle).toRectF().center().y() * scale);
    std::optional<std::pair<int, int>> columns;
    for (int column = 0; column < picture.width(); ++column) {
        if (picture.pixelColor(column, row) == Selected) {
            columns = std::pair(columns ? columns->first : column, column + 1);
        }
    }
    if (!columns) {
        return std::nullopt;
    }
    return std::pair(columns->first / scale, columns->second / scale);
}

}  // namespace

class TCharacterBoxTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void CharactersWhereTheBoxDrawsThem_data();
    void CharactersWhereTheBoxDrawsThem();
    void CharactersFollowTheFont();
    void NoCharacterOutsideTheBoxOrBesideTheText_data();
    void NoCharacterOutsideTheBoxOrBesideTheText();

private:
    TEdit* Box(const QString& name) const { return FForm->findChild<TEdit*>(name); }

    // Where `box` paints its text at all, [first, second) in its coordinates: a text longer than
    // the box, all selected, scrolled to its end and then to its start. Leaves the box empty.
    static std::pair<double, double> TextArea(TEdit& box);

    // Checks each character of `box`'s text, walked from the text's end with the cursor before
    // each, so that a long text scrolls to show each one whole.
    static void CheckEveryCharacter(TEdit& box, std::pair<double, double> textArea);

    static QAccessibleTextInterface* Reader(TEdit* box) {
        return QAccessible::queryAccessibleInterface(box)->textInterface();
    }

    std::unique_ptr<TForm1> FForm;
};

void TCharacterBoxTest::init() {
    FForm = std::make_unique<TForm1>();
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    // A box at the screen's corner would hide a rectangle given in the wrong coordinates.
    for (const char* name : {"Edit1", "Edit2"}) {
        const QPoint onScreen = Box(name)->mapToGlobal(QPoint(0, 0));
        QVERIFY(onScreen.x() > 100 && onScreen.y() > 100);
        QPalette palette = Box(name)->palette();
        palette.setColor(QPalette::Highlight, Selected);
        palette.setColor(QPalette::HighlightedText, Selected);
        Box(name)->setPalette(palette);
    }
}

void TCharacterBoxTest::cleanup() {
    FForm.reset();
}

void TCharacterBoxTest::CharactersWhereTheBoxDrawsThem_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    const std::pair<const char*, QString> texts[] = {
        {"an Arabic result", QString::fromUtf8("14 نوف, 2023 10:13:20 م")},
        {"Hebrew", QString::fromUtf8("שלום עולם")},
        {"right to left first", QString::fromUtf8("אבג abc 12")},
        {"left to right first", QString::fromUtf8("abc אבג 12 دي")},
        {"surrogate pairs", QString::fromUtf8("\U0001D7D8\U0001D7D9 a\U00010348b \U0001F600")},
        {"combining marks", QString::fromUtf8("e\u0301te\u0301 \u05E9\u05C1\u05B8")},
        {"a long stamp, scrolled", QString("1700000000 ").repeated(8)},
        {"a long Arabic text, scrolled", QString::fromUtf8("مرحبا بالعالم ").repeated(6)},
    };
    for (const char* box : {"Edit1", "Edit2"}) {
        for (const auto& [what, text] : texts) {
            QTest::addRow("%s in %s", what, box) << QString(box) << text;
        }
    }
}

// Each character, selected alone, is painted where the reader is told it is, to the pixel that
// rounding leaves; every part of it (a pair's second half, a mark) gives its rectangle, and the
// hit test in the middle of it finds it.
void TCharacterBoxTest::CharactersWhereTheBoxDrawsThem() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    TEdit* edit = Box(box);
    const std::pair<double, double> textArea = TextArea(*edit);
    edit->setText(text);
    CheckEveryCharacter(*edit, textArea);
}

// Given a larger font, the box's characters are told where the new font puts them.
void TCharacterBoxTest::CharactersFollowTheFont() {
    TEdit* edit = Box("Edit2");
    const std::pair<double, double> textArea = TextArea(*edit);
    edit->setText(QString::fromUtf8("1700000000 שלום"));
    CheckEveryCharacter(*edit, textArea);
    if (QTest::currentTestFailed()) {
        return;
    }
    QFont larger = edit->font();
    larger.setPointSize(larger.pointSize() + 3);
    edit->setFont(larger);
    CheckEveryCharacter(*edit, textArea);
}

std::pair<double, double> TCharacterBoxTest::TextArea(TEdit& edit) {
    const QString longText(300, u'W');
    edit.setText(longText);
    edit.setSelection(0, static_cast<int>(longText.size()));
    const std::optional<std::pair<double, double>> toTheEnd = SelectedColumns(edit);
    edit.setSelection(static_cast<int>(longText.size()), -static_cast<int>(longText.size()));
    const std::optional<std::pair<double, double>> toTheStart = SelectedColumns(edit);
    edit.clear();
    edit.repaint();  // scrolled back to the start
    return {toTheEnd.value().first, toTheStart.value().second};
}

void TCharacterBoxTest::CheckEveryCharacter(TEdit& edit, std::pair<double, double> textArea) {
    const QString text = edit.text();
    QAccessibleTextInterface* reader = Reader(&edit);
    const QPoint boxOnScreen = edit.mapToGlobal(QPoint(0, 0));
    const std::vector<std::pair<int, int>> characters = Characters(text);
    for (auto character = characters.rbegin(); character != characters.rend(); ++character) {
        const auto [start, end] = *character;
        edit.setSelection(end, start - end);  // the cursor before the character
        const std::optional<std::pair<double, double>> painted = SelectedColumns(edit);
        const QRect told = reader->characterRect(start);
        // The part of it the box shows: a character of a run that goes the other way can stand
        // past the text area's edge when the cursor stands before it.
        const double left = std::max<double>(told.left() - boxOnScreen.x(), textArea.first);
        const double right = std::min<double>(told.right() + 1 - boxOnScreen.x(), textArea.second);
        const QString what = QString("character %1 to %2: painted from %3 to %4, told %5 to %6")
                                 .arg(start)
                                 .arg(end)
                                 .arg(painted ? painted->first : -1)
                                 .arg(painted ? painted->second : -1)
                                 .arg(told.left() - boxOnScreen.x())
                                 .arg(told.right() + 1 - boxOnScreen.x());
        QVERIFY2(painted, qPrintable(what));
        QVERIFY2(std::abs(left - painted->first) <= 1 && std::abs(right - painted->second) <= 1,
                 qPrintable(what));
        for (int part = start + 1; part < end; ++part) {
            QCOMPARE(reader->characterRect(part), told);
        }
        const double middle = (painted->first + painted->second) / 2;
        const QPoint inTheMiddle(boxOnScreen.x() + static_cast<int>(middle), told.center().y());
        const int found = reader->offsetAtPoint(inTheMiddle);
        QVERIFY2(found == start,
                 qPrintable(QString("%1; found %2 in its middle").arg(what).arg(found)));
    }
    QCOMPARE(reader->characterRect(static_cast<int>(text.size())), QRect());
}

void TCharacterBoxTest::NoCharacterOutsideTheBoxOrBesideTheText_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPointF>(
        "where");  // in the box's width and height: 0 is one edge, 1 the other
    for (const char* box : {"Edit1", "Edit2"}) {
        const QString stamp("1700000000");
        const QString hebrew = QString::fromUtf8("שלום");
        QTest::addRow("left of %s", box) << QString(box) << stamp << QPointF(-0.01, 0.5);
        QTest::addRow("right of %s", box) << QString(box) << stamp << QPointF(1.01, 0.5);
        QTest::addRow("above %s", box) << QString(box) << stamp << QPointF(0.1, -0.1);
        QTest::addRow("below %s", box) << QString(box) << stamp << QPointF(0.1, 1.1);
        QTest::addRow("beside a stamp in %s", box) << QString(box) << stamp << QPointF(0.97, 0.5);
        QTest::addRow("beside Hebrew in %s", box) << QString(box) << hebrew << QPointF(0.97, 0.5);
        QTest::addRow("in an empty %s", box) << QString(box) << QString() << QPointF(0.1, 0.5);
    }
}

// No character lies outside the box, nor in the box beside its text.
void TCharacterBoxTest::NoCharacterOutsideTheBoxOrBesideTheText() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QPointF, where);
    TEdit* edit = Box(box);
    edit->setText(text);
    edit->setCursorPosition(0);
    edit->repaint();
    const QRect onScreen(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    const QPoint point(onScreen.left() + static_cast<int>(where.x() * onScreen.width()),
                       onScreen.top() + static_cast<int>(where.y() * onScreen.height()));
    QCOMPARE(Reader(edit)->offsetAtPoint(point), -1);
}

}  // namespace kestrova

int main(int argc, char* argv[]) {
    kestrova::TApplication app(argc, argv);
    kestrova::TCharacterBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "CharacterBoxTest.moc"
