// The input box TEdit, driven with the keyboard, the mouse, the clipboard and an assistive
// technology's interfaces, with short texts and with texts far longer than it lays out.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QtTest>

#include <memory>
#include <utility>

#include "Edit.h"

namespace kestrova {

class TEditTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void Editing_data();
    void Editing();
    void CutCopyPaste();
    void EnterIsLeftToTheWindow();
    void TheCursorStaysInViewAlongALongText();
    void AHugeTextIsKeptWhole();
    void TheMouseSelects();
    void RightToLeftTextReadsFromTheRight();
    void AssistiveTechnologiesReadAndEdit();
    void AScreenReaderReadsTheWholeText_data();
    void AScreenReaderReadsTheWholeText();
    void AScreenReaderReadsAnEmptyBox();
    void EveryPieceIsAnswered_data();
    void EveryPieceIsAnswered();
    void TheInputMethodComposesThenCommits();

private:
    // Makes `text` the box's text with the cursor at `cursor`.
    void Start(const QString& text, int cursor) {
        edit->setText(text);
        edit->setCursorPosition(cursor);
    }

    std::unique_ptr<QWidget> window;
    TEdit* edit = nullptr;
};

void TEditTest::init() {
    window = std::make_unique<QWidget>();
    window->resize(200, 40);
    edit = new TEdit(window.get());
    edit->setGeometry(8, 10, 121, 21);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    edit->setFocus();
}

void TEditTest::cleanup() {
    window.reset();
}

void TEditTest::Editing_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QStringList>("keys");  // key sequences, or 'text typed
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("resultCursor");
    QTest::newRow("typing at the cursor") << "1234" << 2 << QStringList{"'ab"} << "12ab34" << 4;
    QTest::newRow("Backspace and Delete")
        << "12345" << 2 << QStringList{"Backspace", "Del"} << "145" << 1;
    QTest::newRow("a selection typed over")
        << "12345" << 1 << QStringList{"Shift+Right", "Shift+Right", "'x"} << "1x45" << 2;
    QTest::newRow("Home and End") << "abc" << 1 << QStringList{"Home", "'<", "End", "'>"} << "<abc>"
                                  << 5;
    QTest::newRow("select all, delete") << "abc" << 1 << QStringList{"Ctrl+A", "Del"} << "" << 0;
    QTest::newRow("by words") << "one two three" << 0
                              << QStringList{"Ctrl+Right", "Ctrl+Shift+Right", "Del"} << "one three"
                              << 4;
    QTest::newRow("a word back") << "one two" << 7 << QStringList{"Ctrl+Backspace"} << "one " << 4;
    QTest::newRow("undo") << "abc" << 3 << QStringList{"'d", "Ctrl+Z"} << "abc" << 3;
    QTest::newRow("undo, redo") << "abc" << 3 << QStringList{"'d", "Ctrl+Z", "Ctrl+Shift+Z"}
                                << "abcd" << 4;
    QTest::newRow("a second undo with nothing left to undo does nothing")
        << "abc" << 3 << QStringList{"'d", "Ctrl+Z", "Ctrl+Z"} << "abc" << 3;
    QTest::newRow("a character beyond 16 bits is one")
        << QString::fromUtf8("a\U0001F600b") << 3 << QStringList{"Backspace"} << "ab" << 1;
    QTest::newRow("Shift+Home selects back")
        << "abcd" << 2 << QStringList{"Shift+Home", "'z"} << "zcd" << 1;
}

void TEditTest::Editing() {
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QStringList, keys);
    QFETCH(QString, result);
    QFETCH(int, resultCursor);
    Start(text, cursor);
    for (const QString& key : keys) {
        if (key.startsWith(u'\'')) {
            QTest::keyClicks(edit, key.mid(1));
        } else {
            QTest::keySequence(edit, QKeySequence(key));
        }
    }
    QCOMPARE(edit->text(), result);
    QCOMPARE(edit->cursorPosition(), resultCursor);
}

void TEditTest::CutCopyPaste() {
    Start("hello world", 0);
    edit->setSelection(6, 11);
    QTest::keySequence(edit, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), "world");
    QTest::keySequence(edit, QKeySequence::Cut);
    QCOMPARE(edit->text(), "hello ");
    QTest::keySequence(edit, QKeySequence::MoveToStartOfLine);
    QTest::keySequence(edit, QKeySequence::Paste);
    QCOMPARE(edit->text(), "worldhello ");
    QCOMPARE(edit->cursorPosition(), 5);
}

// Enter goes on to the window, as in a line edit: the box does nothing with it.
void TEditTest::EnterIsLeftToTheWindow() {
    struct TCounter : QObject {
        int enters = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                enters += key == Qt::Key_Return || key == Qt::Key_Enter;
            }
            return false;
        }
    } counter;
    window->installEventFilter(&counter);
    Start("12", 2);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(counter.enters, 2);
    QCOMPARE(edit->text(), "12");
}

// Walking along a text longer than the stretch the box lays out, the cursor is always inside
// the box's text area, and Home and End reach both ends.
void TEditTest::TheCursorStaysInViewAlongALongText() {
    Start(QString("0123456789").repeated(1'000), 0);
    const QRect area = edit->TextRect();
    QCOMPARE(edit->CursorX(0), area.left());
    for (int step = 1; step <= 6'000; ++step) {
        QTest::keyClick(edit, Qt::Key_Right);
        if (step % 250 == 0) {
            QCOMPARE(edit->cursorPosition(), step);
            const int x = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
            QVERIFY2(x >= area.left() && x <= area.right(), qPrintable(QString::number(step)));
        }
    }
    QTest::keyClick(edit, Qt::Key_End);
    QCOMPARE(edit->cursorPosition(), 10'000);
    QVERIFY(edit->CursorX(10'000) <= area.right());
    // And back from the end to the start, a character at a time.
    for (int step = 1; step <= 10'000; ++step) {
        QTest::keyClick(edit, Qt::Key_Left);
        if (step % 250 == 0) {
            QCOMPARE(edit->cursorPosition(), 10'000 - step);
            const int x = edit->CursorX(edit->cursorPosition());
            QVERIFY2(x >= area.left() && x <= area.right(), qPrintable(QString::number(step)));
        }
    }
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Home);
    QCOMPARE(edit->CursorX(0), area.left());
}

void TEditTest::AHugeTextIsKeptWhole() {
    const QString huge = "1" + QString(10'000'000 - 2, u'7') + "9";
    QApplication::clipboard()->setText(huge);
    edit->clear();
    QTest::keySequence(edit, QKeySequence::Paste);
    QCOMPARE(edit->text().size(), huge.size());
    QCOMPARE(edit->cursorPosition(), huge.size());
    edit->grab();
    QTest::keyClicks(edit, "x");
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClicks(edit, "y");
    QVERIFY(edit->text().startsWith("y17"));
    QVERIFY(edit->text().endsWith("79x"));
    QTest::keySequence(edit, QKeySequence::SelectAll);
    QTest::keySequence(edit, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text().size(), huge.size() + 2);
}

void TEditTest::TheMouseSelects() {
    Start("alpha beta", 0);
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->CursorX(3), 10));
    QCOMPARE(edit->cursorPosition(), 3);
    QTest::mouseClick(edit, Qt::LeftButton, Qt::ShiftModifier, QPoint(edit->CursorX(8), 10));
    QCOMPARE(edit->selectedText(), "ha be");
    QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(edit->CursorX(7) + 1, 10));
    QCOMPARE(edit->selectedText(), "beta");
}

// A right-to-left text that fits stands at the right, its first character rightmost.
void TEditTest::RightToLeftTextReadsFromTheRight() {
    Start(QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD"), 0);
    const QRect area = edit->TextRect();
    QVERIFY(edit->CursorX(0) >= area.right() - 1);
    QVERIFY(edit->CursorX(4) > area.left() + area.width() / 2);
    QVERIFY(edit->CursorX(4) < edit->CursorX(0));
}

void TEditTest::AssistiveTechnologiesReadAndEdit() {
    edit->setAccessibleName("UNIX");
    Start("1700000000", 0);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QCOMPARE(accessible->text(QAccessible::Name), "UNIX");
    QCOMPARE(accessible->text(QAccessible::Value), "1700000000");
    QVERIFY(accessible->state().editable);
    QAccessibleTextInterface* text = accessible->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), 10);
    QCOMPARE(text->text(0, 4), "1700");
    text->setSelection(0, 1, 3);
    QCOMPARE(edit->selectedText(), "70");
    QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
    QVERIFY(editable);
    editable->replaceText(0, 10, "42");
    QCOMPARE(edit->text(), "42");
    QVERIFY(text->characterRect(0).width() > 0);
}

// A screen reader cuts what it speaks into the text's attribute runs and its lines, words and
// characters: every run and every boundary answer covers the text to its last character, at its
// end too, or the last character of a stamp or a result goes unspoken.
void TEditTest::AScreenReaderReadsTheWholeText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("a stamp") << "1700000000";
    QTest::newRow("a result") << "11/14/2023 10:13:20 PM";
    QTest::newRow("Arabic digits") << QString::fromUtf8("\u0661\u0667\u0660\u0660");
    QTest::newRow("one character") << "7";
}

void TEditTest::AScreenReaderReadsTheWholeText() {
    QFETCH(QString, text);
    Start(text, int(text.size()));
    QAccessibleTextInterface* reader = QAccessible::queryAccessibleInterface(edit)->textInterface();
    const int length = int(text.size());
    int start = -1;
    int end = -1;
    for (int offset = 0; offset <= length; ++offset) {
        QCOMPARE(reader->attributes(offset, &start, &end), QString());
        QCOMPARE(start, 0);
        QCOMPARE(end, length);
        QCOMPARE(reader->textAtOffset(offset, QAccessible::LineBoundary, &start, &end), text);
        QCOMPARE(start, 0);
        QCOMPARE(end, length);
    }
    QCOMPARE(reader->textAtOffset(0, QAccessible::CharBoundary, &start, &end), text.left(1));
    QCOMPARE(reader->textAtOffset(length - 1, QAccessible::CharBoundary, &start, &end),
             text.right(1));
    QCOMPARE(end, length);
    QCOMPARE(reader->textAtOffset(length, QAccessible::CharBoundary, &start, &end), QString());
    QCOMPARE(start, length);
    QCOMPARE(end, length);
    QCOMPARE(reader->textBeforeOffset(length, QAccessible::CharBoundary, &start, &end),
             text.right(1));
    QCOMPARE(end, length);
    QCOMPARE(reader->textAfterOffset(length - 1, QAccessible::CharBoundary, &start, &end),
             QString());
    QCOMPARE(reader->textAfterOffset(length, QAccessible::LineBoundary, &start, &end), QString());
    QCOMPARE(reader->textBeforeOffset(0, QAccessible::LineBoundary, &start, &end), QString());
    const QString lastWord = text.section(u' ', -1);
    QCOMPARE(reader->textAtOffset(length - 1, QAccessible::WordBoundary, &start, &end), lastWord);
    QCOMPARE(end, length);
    QCOMPARE(reader->textBeforeOffset(length, QAccessible::WordBoundary, &start, &end), lastWord);
    QCOMPARE(end, length);
    QCOMPARE(reader->textAtOffset(0, QAccessible::NoBoundary, &start, &end), text);
}

// The empty box answers an empty run and an empty line, both at offset 0.
void TEditTest::AScreenReaderReadsAnEmptyBox() {
    QAccessibleTextInterface* reader = QAccessible::queryAccessibleInterface(edit)->textInterface();
    int start = -1;
    int end = -1;
    QCOMPARE(reader->attributes(0, &start, &end), QString());
    QCOMPARE(std::pair(start, end), std::pair(0, 0));
    for (auto boundary :
         {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::LineBoundary}) {
        start = end = -1;
        QCOMPARE(reader->textAtOffset(0, boundary, &start, &end), QString());
        QCOMPARE(std::pair(start, end), std::pair(0, 0));
    }
}

// Asked for the character, word or sentence at any offset, the box answers, and the piece
// holds the offset (the last one at the end of the text). Qt's own search for them never ends
// from the end of the text, from inside a character of two UTF-16 units, or where no word
// stands before the offset: a screen reader asking there would hang the program.
void TEditTest::EveryPieceIsAnswered_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("a stamp") << "1700000000";
    QTest::newRow("a blank first") << " 86400";
    QTest::newRow("an emoji alone") << QString::fromUtf8("😀");
    QTest::newRow("an emoji between words") << QString::fromUtf8("ab 👩‍👧 cd");
    QTest::newRow("Hebrew and digits") << QString::fromUtf8("שלום 12");
    QTest::newRow("two sentences") << "One. Two ";
    QTest::newRow("blanks alone") << "   ";
}

void TEditTest::EveryPieceIsAnswered() {
    QFETCH(QString, text);
    Start(text, 0);
    QAccessibleTextInterface* reader = QAccessible::queryAccessibleInterface(edit)->textInterface();
    const int length = int(text.size());
    for (const auto boundary :
         {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary}) {
        for (int offset = 0; offset <= length; ++offset) {
            int start = -1;
            int end = -1;
            const QString piece = reader->textAtOffset(offset, boundary, &start, &end);
            const QString where = QString("boundary %1 offset %2").arg(int(boundary)).arg(offset);
            QVERIFY2(0 <= start && start <= end && end <= length, qPrintable(where));
            QCOMPARE(piece, text.mid(start, end - start));
            if (boundary != QAccessible::CharBoundary || offset < length) {
                const int held = std::min(offset, length - 1);
                QVERIFY2(start <= held && held < end, qPrintable(where));
            }
            for (const auto ask : {&QAccessibleTextInterface::textBeforeOffset,
                                   &QAccessibleTextInterface::textAfterOffset}) {
                start = end = -1;
                const QString next = (reader->*ask)(offset, boundary, &start, &end);
                QCOMPARE(next, start < 0 ? QString() : text.mid(start, end - start));
            }
        }
    }
}

// What the input method composes shows at the cursor but is no part of the text until it is
// committed, in the place of the selection.
void TEditTest::TheInputMethodComposesThenCommits() {
    Start("ab", 1);
    const int before = edit->CursorX(2);
    QInputMethodEvent composing(QString::fromUtf8("\u306B\u307B"), {});
    QApplication::sendEvent(edit, &composing);
    QCOMPARE(edit->text(), "ab");
    QVERIFY(edit->CursorX(2) > before);  // "b" moved right of the composed text
    QInputMethodEvent committing;
    committing.setCommitString(QString::fromUtf8("\u65E5\u672C"));
    QApplication::sendEvent(edit, &committing);
    QCOMPARE(edit->text(), QString::fromUtf8("a\u65E5\u672Cb"));
    QCOMPARE(edit->cursorPosition(), 3);
}

}  // namespace kestrova

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    kestrova::TEditTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "EditTest.moc"
