// The box class alone (TEdit): its limit, the redo that leaves no selection outside the text,
// and its accessible interface walked at every offset of texts that test the boundaries.
// The rest of a box's habits are Qt's line edit's own, and are not tested here.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QtTest>

#include <memory>

#include "Edit.h"

namespace kestrova {
namespace {

const QAccessible::TextBoundaryType AllKinds[] = {
    QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};

// One answer of the text interface: the piece's text and where it lies.
struct TAnswer {
    QString Text;
    int Start = -2;
    int End = -2;
};

using TAsk = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*,
                                                   int*) const;

TAnswer Ask(QAccessibleTextInterface* text, TAsk ask, int offset,
            QAccessible::TextBoundaryType kind) {
    TAnswer answer;
    answer.Text = (text->*ask)(offset, kind, &answer.Start, &answer.End);
    return answer;
}

// Whether `position` cuts a character: between the two halves of a pair or before a mark.
bool CutsACharacter(const QString& text, int position) {
    if (position <= 0 || position >= text.size()) {
        return false;
    }
    return text[position].isLowSurrogate() || text[position].category() == QChar::Mark_NonSpacing;
}

}  // namespace

class TEditTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ALongerPasteKeepsItsFirstPart();
    void RedoLeavesNoSelectionOutsideTheText();
    void TheAccessibleBox();
    void AReaderSelects_data();
    void AReaderSelects();
    void AReaderPutsTheCaret_data();
    void AReaderPutsTheCaret();
    void EveryPieceAtEveryOffset_data();
    void EveryPieceAtEveryOffset();
    void NamedPieces_data();
    void NamedPieces();
    void OneAttributeRunOverTheWholeText();
    void TheAttributesSayTheFontsRealSize_data();
    void TheAttributesSayTheFontsRealSize();
    void AReaderEditsInUndoableSteps();
    void CharactersLieInTheBox();

private:
    QAccessibleTextInterface* Text() const {
        return QAccessible::queryAccessibleInterface(FBox.get())->textInterface();
    }

    std::unique_ptr<TEdit> FBox;
};

void TEditTest::init() {
    FBox = std::make_unique<TEdit>();
    FBox->resize(121, 21);
    FBox->show();
    QVERIFY(QTest::qWaitForWindowExposed(FBox.get()));
    FBox->activateWindow();
    FBox->setFocus();
}

void TEditTest::cleanup() {
    FBox.reset();
}

// The box holds the length measured for it (bench/BoxLimitBench.cpp), Qt's default: 32,767
// characters; what is pasted beyond it is left out, and the text before it stays.
void TEditTest::ALongerPasteKeepsItsFirstPart() {
    const int limit = 32'767;
    QCOMPARE(FBox->maxLength(), limit);
    const QString pasted = "1" + QString(limit + 1'000, u'7');
    QTest::keyClicks(FBox.get(), "12");
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(FBox.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(FBox->text().size(), limit);
    QCOMPARE(FBox->text(), "12" + pasted.left(limit - 2));
    QCOMPARE(FBox->cursorPosition(), limit);
}

// Typed "hello", the "o" selected and replaced by "x", undone and redone: the redo leaves a
// selection that starts before the text, which is dropped, so that Backspace removes the "x"
// and is undone as a step of its own.
void TEditTest::RedoLeavesNoSelectionOutsideTheText() {
    QTest::keyClicks(FBox.get(), "hello");
    QTest::keyClick(FBox.get(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClicks(FBox.get(), "x");
    QTest::keyClick(FBox.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(FBox->text(), "hello");
    QTest::keyClick(FBox.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(FBox->text(), "hellx");
    QVERIFY(!FBox->hasSelectedText());
    QCOMPARE(FBox->cursorPosition(), 5);
    QCOMPARE(Text()->selectionCount(), 0);

    QTest::keyClick(FBox.get(), Qt::Key_Backspace);
    QCOMPARE(FBox->text(), "hell");
    QCOMPARE(FBox->cursorPosition(), 4);
    QTest::keyClick(FBox.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(FBox->text(), "hellx");
    QTest::keyClick(FBox.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(FBox->text(), "hello");
}

// The box as a reader sees it: an editable text whose value is its text, read-only when the box
// is, with the text, editable-text and selection answers.
void TEditTest::TheAccessibleBox() {
    FBox->setText("1700000000");
    FBox->setSelection(2, 3);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(FBox.get());
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QCOMPARE(accessible->text(QAccessible::Value), "1700000000");
    QVERIFY(accessible->state().editable);
    QVERIFY(accessible->state().focusable);
    QVERIFY(accessible->state().selectableText);
    QVERIFY(accessible->editableTextInterface());
    int start = 0, end = 0;
    QCOMPARE(Text()->selectionCount(), 1);
    Text()->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(2, 5));
    QCOMPARE(Text()->cursorPosition(), 5);

    Text()->setSelection(0, 10, 4);  // backwards: no selection made
    QCOMPARE(std::pair(FBox->selectionStart(), FBox->selectionLength()), std::pair(2, 3));
    Text()->setSelection(0, 4, 10);
    QCOMPARE(FBox->selectedText(), "000000");
    Text()->removeSelection(0);
    QCOMPARE(Text()->selectionCount(), 0);
    Text()->setCursorPosition(11);  // past the end: ignored
    Text()->setCursorPosition(3);
    QCOMPARE(FBox->cursorPosition(), 3);
    QCOMPARE(Text()->text(7, -1), "000");
    QCOMPARE(Text()->text(7, 11), "");

    FBox->setReadOnly(true);
    QVERIFY(accessible->state().readOnly);
    QVERIFY(!accessible->state().editable);
    accessible->editableTextInterface()->insertText(0, "9");
    accessible->setText(QAccessible::Value, "9");
    QCOMPARE(FBox->text(), "1700000000");
}

void TEditTest::AReaderSelects_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("selected");  // what the box then has selected
    QTest::newRow("in the middle") << 2 << 5 << "000";
    QTest::newRow("from the start") << 0 << 3 << "170";
    QTest::newRow("to the end") << 7 << 10 << "000";
    QTest::newRow("the whole text") << 0 << 10 << "1700000000";
    QTest::newRow("nothing") << 4 << 4 << "";
    QTest::newRow("backwards: nothing") << 5 << 2 << "";
    QTest::newRow("past the end: nothing") << 8 << 11 << "";
    QTest::newRow("before the start: nothing") << -1 << 3 << "";
}

// A reader's selection in "1700000000" becomes the box's own, exactly that range; the text
// interface then answers it as the one selection, and no second one.
void TEditTest::AReaderSelects() {
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, selected);
    FBox->setText("1700000000");
    Text()->setSelection(0, start, end);
    QCOMPARE(FBox->selectedText(), selected);
    const bool made = !selected.isEmpty();
    if (made) {
        QCOMPARE(std::pair(FBox->selectionStart(), FBox->selectionEnd()), std::pair(start, end));
        QCOMPARE(Text()->text(start, end), selected);
    }
    QCOMPARE(Text()->selectionCount(), made ? 1 : 0);
    int first = -2, last = -2;
    Text()->selection(0, &first, &last);
    QCOMPARE(std::pair(first, last), made ? std::pair(start, end) : std::pair(0, 0));
    Text()->selection(1, &first, &last);
    QCOMPARE(std::pair(first, last), std::pair(0, 0));
}

void TEditTest::AReaderPutsTheCaret_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("caret");  // where the box's cursor then stands
    QTest::newRow("at the start") << 0 << 0;
    QTest::newRow("in the middle") << 3 << 3;
    QTest::newRow("at the end") << 10 << 10;
    QTest::newRow("past the end: stays") << 11 << 5;
    QTest::newRow("before the start: stays") << -1 << 5;
}

// A reader puts the caret anywhere from the start of "1700000000" to its end, and nowhere else.
void TEditTest::AReaderPutsTheCaret() {
    QFETCH(int, offset);
    QFETCH(int, caret);
    FBox->setText("1700000000");
    FBox->setCursorPosition(5);
    Text()->setCursorPosition(offset);
    QCOMPARE(FBox->cursorPosition(), caret);
    QCOMPARE(Text()->cursorPosition(), caret);
}

void TEditTest::EveryPieceAtEveryOffset_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("a stamp") << "1700000000";
    QTest::newRow("a result") << "11/14/23 10:13:20 PM";
    QTest::newRow("sentences") << "Not a stamp. Try again!  Or not?";
    QTest::newRow("surrogate pairs")
        << QString::fromUtf8("\U0001F600a \U0001D7D8\U0001D7D9 b\U0001F600");
    QTest::newRow("combining marks")
        << QString::fromUtf8("e\u0301te\u0301 \u0915\u094D\u0937 a\u0308\u0301");
    QTest::newRow("right to left")
        << QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD 123 \u0645\u0631\u062D\u0628\u0627.");
    QTest::newRow("mixed directions") << QString::fromUtf8("abc \u05D0\u05D1\u05D2 def");
    QTest::newRow("no words") << "+-/ .,;  --";
    QTest::newRow("blanks first") << "   12";
    QTest::newRow("one character") << "7";
}

// At every offset from 0 to the end and for every kind of piece, the three answers come back,
// lie in the text, never cut a character, and follow one another: the piece before ends where
// the piece at begins, the piece after begins where it ends. Walked from either end, the pieces
// of each kind give the text back whole.
void TEditTest::EveryPieceAtEveryOffset() {
    QFETCH(QString, text);
    FBox->setText(text);
    QAccessibleTextInterface* reader = Text();
    const int length = static_cast<int>(text.size());
    QCOMPARE(reader->characterCount(), length);
    for (QAccessible::TextBoundaryType kind : AllKinds) {
        for (int offset = 0; offset <= length; ++offset) {
            const QString where = QString("kind %1 at %2").arg(int(kind)).arg(offset);
            const TAnswer at = Ask(reader, &QAccessibleTextInterface::textAtOffset, offset, kind);
            const TAnswer before =
                Ask(reader, &QAccessibleTextInterface::textBeforeOffset, offset, kind);
            const TAnswer after =
                Ask(reader, &QAccessibleTextInterface::textAfterOffset, offset, kind);
            for (const TAnswer& answer : {at, before, after}) {
                QVERIFY2(0 <= answer.Start && answer.Start <= answer.End && answer.End <= length,
                         qPrintable(where));
                QCOMPARE(answer.Text, text.mid(answer.Start, answer.End - answer.Start));
                QVERIFY2(!CutsACharacter(text, answer.Start) && !CutsACharacter(text, answer.End),
                         qPrintable(where));
            }
            // The piece at the offset holds it; at the end, the last piece, or no character.
            if (offset < length) {
                QVERIFY2(at.Start <= offset && offset < at.End, qPrintable(where));
            } else if (kind == QAccessible::CharBoundary || length == 0) {
                QCOMPARE(std::pair(at.Start, at.End), std::pair(length, length));
            } else {
                QCOMPARE(at.End, length);
                QVERIFY2(at.Start < length, qPrintable(where));
            }
            QCOMPARE(before.End, at.Start > 0 ? at.Start : 0);
            QCOMPARE(before.Start<before.End, at.Start> 0);
            QCOMPARE(after.Start, at.End < length ? at.End : length);
            QCOMPARE(after.Start < after.End, at.End < length);
            if (kind >= QAccessible::ParagraphBoundary && length > 0) {
                QCOMPARE(at.Text, text);  // a box is one line
            }
        }
        // Walked piece by piece from the start with "after", and from the end with "before".
        QString forward, backward;
        TAnswer piece = Ask(reader, &QAccessibleTextInterface::textAtOffset, 0, kind);
        for (int steps = 0; piece.Start < piece.End && steps <= length; ++steps) {
            forward += piece.Text;
            piece = Ask(reader, &QAccessibleTextInterface::textAfterOffset, piece.Start, kind);
        }
        piece = Ask(reader, &QAccessibleTextInterface::textBeforeOffset, length, kind);
        if (kind != QAccessible::CharBoundary && length > 0) {
            piece = Ask(reader, &QAccessibleTextInterface::textAtOffset, length, kind);
        }
        for (int steps = 0; piece.Start < piece.End && steps <= length; ++steps) {
            backward.prepend(piece.Text);
            piece = Ask(reader, &QAccessibleTextInterface::textBeforeOffset, piece.Start, kind);
        }
        QCOMPARE(forward, text);
        QCOMPARE(backward, text);
    }
}

void TEditTest::NamedPieces_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QAccessible::TextBoundaryType>("kind");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    const QString sentences = "Not a stamp. Try again!";
    QTest::newRow("the word at the end is the last")
        << sentences << 23 << QAccessible::WordBoundary << "again!"
        << "Try "
        << "";
    QTest::newRow("a word runs to the next word")
        << sentences << 6 << QAccessible::WordBoundary << "stamp. "
        << "a "
        << "Try ";
    QTest::newRow("the sentence at the end is the last")
        << sentences << 23 << QAccessible::SentenceBoundary << "Try again!"
        << "Not a stamp. "
        << "";
    QTest::newRow("the sentence at the start")
        << sentences << 0 << QAccessible::SentenceBoundary << "Not a stamp. "
        << ""
        << "Try again!";
    QTest::newRow("the line is the whole text")
        << sentences << 23 << QAccessible::LineBoundary << sentences << ""
        << "";
    QTest::newRow("no character at the end")
        << "1700000000" << 10 << QAccessible::CharBoundary << ""
        << "0"
        << "";
    QTest::newRow("no words: one piece") << "+-/ .," << 3 << QAccessible::WordBoundary << "+-/ .,"
                                         << ""
                                         << "";
    QTest::newRow("blanks before the first word")
        << "  12 34" << 1 << QAccessible::WordBoundary << "  "
        << ""
        << "12 ";
    QTest::newRow("inside a pair: the whole character")
        << QString::fromUtf8("a\U0001F600b") << 2 << QAccessible::CharBoundary
        << QString::fromUtf8("\U0001F600") << "a"
        << "b";
    QTest::newRow("a letter with its marks")
        << QString::fromUtf8("xe\u0301\u0308y") << 1 << QAccessible::CharBoundary
        << QString::fromUtf8("e\u0301\u0308") << "x"
        << "y";
    QTest::newRow("right to left, in reading order")
        << QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD") << 6
        << QAccessible::WordBoundary << QString::fromUtf8("\u05E2\u05D5\u05DC\u05DD")
        << QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD ") << "";
}

// Named answers where a reader's speech depends on them.
void TEditTest::NamedPieces() {
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(QAccessible::TextBoundaryType, kind);
    QFETCH(QString, at);
    QFETCH(QString, before);
    QFETCH(QString, after);
    FBox->setText(text);
    QCOMPARE(Ask(Text(), &QAccessibleTextInterface::textAtOffset, offset, kind).Text, at);
    QCOMPARE(Ask(Text(), &QAccessibleTextInterface::textBeforeOffset, offset, kind).Text, before);
    QCOMPARE(Ask(Text(), &QAccessibleTextInterface::textAfterOffset, offset, kind).Text, after);
}

// One run of the box's font over the whole text, asked anywhere from its start to its end; an
// offset outside the text has none.
void TEditTest::OneAttributeRunOverTheWholeText() {
    for (const QString& text : {QString(), QString("1700000000"),
                                QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD \U0001F600")}) {
        FBox->setText(text);
        const int length = static_cast<int>(text.size());
        for (int offset = 0; offset <= length; ++offset) {
            int start = -2, end = -2;
            const QString attributes = Text()->attributes(offset, &start, &end);
            QCOMPARE(std::pair(start, end), std::pair(0, length));
            QVERIFY(attributes.contains("font-family:" + QFontInfo(FBox->font()).family() + ";"));
        }
        int start = 0, end = 0;
        Text()->attributes(length + 1, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(-1, -1));
    }
}

void TEditTest::TheAttributesSayTheFontsRealSize_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("size");
    QFont points = QApplication::font();
    points.setPointSizeF(13.5);
    QFont pixels = QApplication::font();
    pixels.setPixelSize(20);  // 15 points on the test's screen of 96 dots per inch
    QFont form(QStringLiteral("MS Sans Serif"));
    form.setPointSize(8);  // drawn at a whole number of pixels: 11, which are 8.25 points
    QTest::newRow("in points") << points << "font-size:13.5pt;";
    QTest::newRow("in pixels") << pixels << "font-size:15pt;";
    QTest::newRow("the form's") << form << "font-size:8.25pt;";
}

// The attribute run gives the size the box's text is drawn at, in points, whether its font is
// given in points or in pixels, and the face that stands for the font.
void TEditTest::TheAttributesSayTheFontsRealSize() {
    QFETCH(QFont, font);
    QFETCH(QString, size);
    FBox->setFont(font);
    FBox->setText("1700000000");
    int start = -2, end = -2;
    const QString attributes = Text()->attributes(3, &start, &end);
    QVERIFY2(attributes.contains(size), qPrintable(attributes));
    QVERIFY2(attributes.contains("font-family:" + QFontInfo(font).family() + ";"),
             qPrintable(attributes));
}

// A reader's insertion, deletion and replacement change only their range, each one undoable
// step, within the box's limit; ranges outside the text change nothing.
void TEditTest::AReaderEditsInUndoableSteps() {
    FBox->setText("1700000000");
    QAccessibleEditableTextInterface* editor =
        QAccessible::queryAccessibleInterface(FBox.get())->editableTextInterface();
    editor->insertText(2, "12");
    QCOMPARE(FBox->text(), "171200000000");
    editor->deleteText(0, 2);
    QCOMPARE(FBox->text(), "1200000000");
    editor->replaceText(2, 10, "34");
    QCOMPARE(FBox->text(), "1234");
    editor->replaceText(3, 9, "x");
    editor->deleteText(-1, 2);
    QCOMPARE(FBox->text(), "1234");
    FBox->undo();
    QCOMPARE(FBox->text(), "1200000000");
    FBox->undo();
    QCOMPARE(FBox->text(), "171200000000");
    FBox->undo();
    QCOMPARE(FBox->text(), "1700000000");
    QVERIFY(!FBox->isUndoAvailable());

    editor->insertText(0, QString(TEdit::MaxLength, u'9'));
    QCOMPARE(FBox->text().size(), TEdit::MaxLength);
    QVERIFY(FBox->text().endsWith("1700000000"));
}

// Each character's rectangle lies on the screen within the box, in the order the text reads:
// left to right, and right to left for Hebrew.
void TEditTest::CharactersLieInTheBox() {
    const QRect onScreen(FBox->mapToGlobal(QPoint(0, 0)), FBox->size());
    for (const bool rightToLeft : {false, true}) {
        FBox->setText(rightToLeft ? QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD") : "1700");
        FBox->setCursorPosition(0);
        int previous = rightToLeft ? onScreen.right() + 1 : onScreen.left() - 1;
        for (int offset = 0; offset < FBox->text().size(); ++offset) {
            const QRect character = Text()->characterRect(offset);
            QVERIFY(onScreen.contains(character));
            QVERIFY(character.width() > 0);
            QVERIFY(rightToLeft ? character.center().x() < previous
                                : character.center().x() > previous);
            previous = character.center().x();
            QCOMPARE(Text()->offsetAtPoint(character.center()), offset);
        }
    }
}

}  // namespace kestrova

QTEST_MAIN(kestrova::TEditTest)
#include "EditTest.moc"
