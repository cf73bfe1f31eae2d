// The input box TEdit beside Qt's own line edit: both, of the same size and font in windows of
// the same make, are driven through the same steps (keys, typed text, the mouse, the clipboard
// and the PRIMARY selection, focus, the input method, an assistive technology's calls), and
// after every step they must agree on the text, the cursor, the selection, the clipboard and
// PRIMARY, the undo and redo state, the input method's answers and the accessibility events.
// Hand-written scripts first, then a seeded random walk over short texts in every script.
//
// The differences the box keeps on purpose (ui/Edit.h) are named where they show:
//  - RemovalAsOne: the line edit reports a removal unit by unit; both are compared with adjacent
//    removals joined.
//  - UndoReported: the box reports what undo and redo change; the line edit reports nothing.
//  - NoLengthLimit: the line edit keeps 32,767 characters, the box all.
//  - StretchRounding: in a text longer than the laid-out stretch the cursor may stand a pixel
//    apart, and the line be a pixel lower, where a taller character lies out of the stretch.
//  - SurroundingStretch: in a text longer than the laid-out stretch the input method is told
//    the text about the cursor; the line edit tells it all.
//  - WholeRun: the accessible text is one attribute run over the whole text, at every offset;
//    the line edit answers an empty run at the offset.
//  - EndCharacter: at the end of the text, and anywhere in an empty one, the box answers an
//    empty character there; the line edit answers no offsets (-1).
//  - LineEditHangs: asked for the word at an offset with no word before it (in a text that
//    begins with a blank or an emoji, say), at the end of its text, or from inside a character
//    of two UTF-16 units, the line edit never answers: words are not asked of it, nor pieces
//    from inside a character (the box's answers are tested on their own, in EditTest).
//
// KESTROVA_ORACLE_SEED and KESTROVA_ORACLE_STEPS choose another walk.
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTextCharFormat>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

#include "Edit.h"

namespace kestrova {
namespace {

// What one box showed after a step.
struct TState {
    QString text;
    int cursor = 0;
    QString selection;  // "start-end" or "none"
    QString clipboard;
    QString primary;
    bool undo = false;
    bool redo = false;
    QStringList events;
    QStringList inputMethod;
    QStringList accessible;
    QStringList reading;  // the text interface's answers at a few offsets, as a reader asks
    QStringList runs;     // the attribute run at the same offsets
    QString answer;       // what the step asked, for the steps that ask
    QRect cursorRectangle;

    QStringList Lines() const {
        QStringList lines{"text " + Escaped(text),
                          "cursor " + QString::number(cursor),
                          "selection " + selection,
                          "clipboard " + Escaped(clipboard),
                          "primary " + Escaped(primary),
                          QString("undo %1 redo %2").arg(undo).arg(redo),
                          "events " + events.join(", "),
                          "input method " + inputMethod.join(", "),
                          "accessible " + accessible.join(", "),
                          "reading " + reading.join(", "),
                          "answer " + answer};
        return lines;
    }
    static QString Escaped(const QString& text) {
        QString shown;
        for (const QChar c : text) {
            shown += c.unicode() < 0x7F && c.unicode() >= 0x20
                         ? QString(c)
                         : QString("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        }
        return '"' + shown + '"';
    }
};

// A line of a report, cut short.
QString Short(const QString& line) {
    return line.size() > 200 ? line.left(100) + "..." + line.right(60) : line;
}

// The accessibility events of every box, as "kind offset length".
QHash<QObject*, QStringList>& Recorded() {
    static QHash<QObject*, QStringList> recorded;
    return recorded;
}

void Record(QAccessibleEvent* event) {
    QString line;
    switch (event->type()) {
        case QAccessible::TextInserted: {
            auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
            line = QString("insert %1 %2")
                       .arg(inserted->changePosition())
                       .arg(inserted->textInserted().size());
            break;
        }
        case QAccessible::TextRemoved: {
            auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
            line = QString("remove %1 %2")
                       .arg(removed->changePosition())
                       .arg(removed->textRemoved().size());
            break;
        }
        case QAccessible::TextUpdated: {
            auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
            line = QString("update %1 %2 %3")
                       .arg(updated->changePosition())
                       .arg(updated->textRemoved().size())
                       .arg(updated->textInserted().size());
            break;
        }
        case QAccessible::TextSelectionChanged: {
            auto* selected = static_cast<QAccessibleTextSelectionEvent*>(event);
            line = QString("selection %1 %2 %3")
                       .arg(selected->selectionStart())
                       .arg(selected->selectionEnd())
                       .arg(selected->cursorPosition());
            break;
        }
        case QAccessible::TextCaretMoved:
            line = QString("cursor %1")
                       .arg(static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition());
            break;
        default:
            return;
    }
    Recorded()[event->object()] << line;
}

// RemovalAsOne: removals one after the other that join up are one removal.
QStringList Joined(const QStringList& events) {
    QStringList joined;
    for (const QString& event : events) {
        const QStringList now = event.split(' ');
        if (now[0] == "remove" && !joined.isEmpty() && joined.last().startsWith("remove ")) {
            const QStringList before = joined.last().split(' ');
            const int at = now[1].toInt();
            const int length = now[2].toInt();
            const int beforeAt = before[1].toInt();
            if (at == beforeAt || at + length == beforeAt) {
                joined.last() = QString("remove %1 %2")
                                    .arg(std::min(at, beforeAt))
                                    .arg(length + before[2].toInt());
                continue;
            }
        }
        joined << event;
    }
    return joined;
}

// One box in its window, with a button to take the focus away.
struct TSide {
    std::unique_ptr<QWidget> window;
    QWidget* edit = nullptr;
    QPushButton* button = nullptr;

    template <typename T>
    void Make(const QPoint& at) {
        window = std::make_unique<QWidget>();
        window->setGeometry(QRect(at, QSize(220, 70)));
        auto* box = new T(window.get());
        box->setGeometry(8, 10, 121, 21);
        // Dragging out runs the window system's drag: on an X server it would wait for a real
        // button's release, so there the boxes keep a line edit's default (no drag out).
        box->setDragEnabled(QGuiApplication::platformName() == "offscreen");
        edit = box;
        button = new QPushButton("->", window.get());
        button->setGeometry(140, 10, 60, 21);
        window->show();
    }
};

class TEditOracleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void Scripts_data();
    void Scripts();
    void RandomWalk();
    void LongTexts_data();
    void LongTexts();
    void ATextAsWideAsTheBox();
    void TheBoxHoldsMoreThanALineEdit();
    void UndoIsReportedToAssistiveTechnologies();

private:
    // Runs `step` on both boxes from the same clipboard and compares what they show after it.
    void Step(const QString& step);
    TState Run(TSide& side, const QString& step);
    static void Read(QAccessibleTextInterface* text, TState& state);
    static void AllowReadingDifferences(const TState& expected, TState& actual);
    void Do(TSide& side, const QString& step, TState& state);
    void Activate(TSide& side);
    static QString SelectionOf(QWidget* edit);
    static void Type(QWidget* edit, const QString& text);
    static QPoint At(const QStringList& words, int index) {
        return QPoint(words.value(index).toInt(), 10);
    }

    TSide oracle;
    TSide box;
    QString clipboard;
    QString primary;
    QStringList done;  // the steps so far, to show with a difference
};

void TEditOracleTest::initTestCase() {
    QAccessible::installUpdateHandler(Record);
    // As when an assistive technology listens: the platform's accessibility is switched on.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    // A click at the place of a double click within the double-click interval is a triple
    // click. Each side runs a step at its own moment, so with the usual interval a click some
    // slow steps after a double click could fall inside it on one side and outside on the
    // other. With an interval longer than any script, such a click is a triple click on both.
    QApplication::setDoubleClickInterval(600'000);
    oracle.Make<QLineEdit>(QPoint(10, 10));
    box.Make<TEdit>(QPoint(10, 200));
    QVERIFY(QTest::qWaitForWindowExposed(oracle.window.get()));
    QVERIFY(QTest::qWaitForWindowExposed(box.window.get()));
}

void TEditOracleTest::cleanupTestCase() {
    QAccessible::installUpdateHandler(nullptr);
    oracle = {};
    box = {};
}

void TEditOracleTest::init() {
    clipboard = primary = QString();
    done.clear();
    for (TSide* side : {&oracle, &box}) {
        Activate(*side);
        side->edit->setFocus(Qt::OtherFocusReason);
        side->edit->setProperty("text", QString());
    }
}

void TEditOracleTest::Activate(TSide& side) {
    if (!side.window->isActiveWindow()) {
        side.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(side.window.get()));
    }
    QCoreApplication::processEvents();
}

QString TEditOracleTest::SelectionOf(QWidget* edit) {
    if (auto* line = qobject_cast<QLineEdit*>(edit)) {
        return line->hasSelectedText()
                   ? QString("%1-%2").arg(line->selectionStart()).arg(line->selectionEnd())
                   : "none";
    }
    auto* ours = static_cast<TEdit*>(edit);
    return ours->hasSelectedText()
               ? QString("%1-%2").arg(ours->selectionStart()).arg(ours->selectionEnd())
               : "none";
}

// Types `text` a character at a time, each character the text of one key.
void TEditOracleTest::Type(QWidget* edit, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, text.mid(i, length),
                            Qt::NoModifier);
        i += length - 1;
    }
}

void TEditOracleTest::Do(TSide& side, const QString& step, TState& state) {
    QWidget* edit = side.edit;
    const QStringList words = step.split(':');
    const QString verb = words[0];
    const QString rest = step.section(':', 1);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
    QAccessibleTextInterface* text = accessible->textInterface();
    const auto sendInputMethod =
        [&](const QString& composed, const QList<QInputMethodEvent::Attribute>& attributes,
            const QString& committed = QString(), int from = 0, int length = 0) {
            QInputMethodEvent event(composed, attributes);
            event.setCommitString(committed, from, length);
            QApplication::sendEvent(edit, &event);
        };
    if (verb == "set") {
        edit->setProperty("text", rest);
    } else if (verb == "type") {
        Type(edit, rest);
    } else if (verb == "key") {
        const QKeyCombination combination = QKeySequence(rest)[0];
        QTest::keyClick(edit, combination.key(), combination.keyboardModifiers());
    } else if (verb == "click") {
        QTest::mouseClick(edit, Qt::LeftButton, {}, At(words, 1));
    } else if (verb == "shift") {
        QTest::mouseClick(edit, Qt::LeftButton, Qt::ShiftModifier, At(words, 1));
    } else if (verb == "double") {
        QTest::mouseDClick(edit, Qt::LeftButton, {}, At(words, 1));
    } else if (verb == "triple") {
        QTest::mouseDClick(edit, Qt::LeftButton, {}, At(words, 1));
        QTest::mouseClick(edit, Qt::LeftButton, {}, At(words, 1));
    } else if (verb == "middle") {
        QTest::mouseClick(edit, Qt::MiddleButton, {}, At(words, 1));
    } else if (verb == "drag") {
        QTest::mousePress(edit, Qt::LeftButton, {}, At(words, 1));
        QMouseEvent move(QEvent::MouseMove, At(words, 2), edit->mapToGlobal(At(words, 2)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &move);
        QTest::mouseRelease(edit, Qt::LeftButton, {}, At(words, 2));
    } else if (verb == "clip") {
        QGuiApplication::clipboard()->setText(rest);
    } else if (verb == "primary") {
        QGuiApplication::clipboard()->setText(rest, QClipboard::Selection);
    } else if (verb == "tab" || verb == "backtab") {
        edit->setFocus(verb == "tab" ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    } else if (verb == "out") {
        side.button->setFocus(Qt::TabFocusReason);
    } else if (verb == "preedit") {
        // Composing: underlined, the cursor at the given place in it (at its end by default).
        const QString composed = words.value(1);
        const int at = words.size() > 2 ? words[2].toInt() : int(composed.size());
        QTextCharFormat underlined;
        underlined.setFontUnderline(true);
        sendInputMethod(composed,
                        {{QInputMethodEvent::TextFormat, 0, int(composed.size()), underlined},
                         {QInputMethodEvent::Cursor, at, 1, QVariant()}});
    } else if (verb == "commit") {
        sendInputMethod(QString(), {}, rest);
    } else if (verb == "replace") {
        sendInputMethod(QString(), {}, words.value(3), words[1].toInt(), words[2].toInt());
    } else if (verb == "imselect") {
        sendInputMethod(QString(), {{QInputMethodEvent::Selection, words[1].toInt(),
                                     words[2].toInt(), QVariant()}});
    } else if (verb == "a11ysel") {
        text->setSelection(0, words[1].toInt(), words[2].toInt());
    } else if (verb == "a11ycursor") {
        text->setCursorPosition(words[1].toInt());
    } else if (verb == "a11yclear") {
        text->removeSelection(0);
    } else if (verb == "a11yoffset") {
        state.answer = QString::number(text->offsetAtPoint(edit->mapToGlobal(At(words, 1))));
    } else if (verb == "drop") {
        QMimeData data;
        data.setText(words.value(2));
        const QPointF at = At(words, 1);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(edit, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(edit, &drop);
    } else if (verb == "menu") {
        std::unique_ptr<QMenu> menu(
            qobject_cast<QLineEdit*>(edit)
                ? qobject_cast<QLineEdit*>(edit)->createStandardContextMenu()
                : static_cast<TEdit*>(edit)->createStandardContextMenu());
        QStringList items;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator() && !action->menu()) {
                items << action->text() + (action->isEnabled() ? " on" : " off");
            }
        }
        state.answer = items.join(" | ");
    } else {
        QFAIL(qPrintable("no such step: " + step));
    }
}

TState TEditOracleTest::Run(TSide& side, const QString& step) {
    TState state;
    Activate(side);
    QClipboard* board = QGuiApplication::clipboard();
    board->setText(clipboard);
    if (board->supportsSelection()) {
        board->setText(primary, QClipboard::Selection);
    }
    side.edit->repaint();  // the line edit scrolls as it paints
    QCoreApplication::processEvents();
    Recorded().clear();
    Do(side, step, state);
    QCoreApplication::processEvents();
    side.edit->repaint();
    QWidget* edit = side.edit;
    state.text = edit->property("text").toString();
    if (auto* line = qobject_cast<QLineEdit*>(edit)) {
        state.cursor = line->cursorPosition();
        state.undo = line->isUndoAvailable();
        state.redo = line->isRedoAvailable();
    } else {
        auto* ours = static_cast<TEdit*>(edit);
        state.cursor = ours->cursorPosition();
        state.undo = ours->isUndoAvailable();
        state.redo = ours->isRedoAvailable();
    }
    state.selection = SelectionOf(edit);
    state.clipboard = board->text();
    state.primary = board->supportsSelection() ? board->text(QClipboard::Selection) : QString();
    state.events = Joined(Recorded().value(edit));
    for (const Qt::InputMethodQuery query : {Qt::ImCursorPosition, Qt::ImAnchorPosition,
                                             Qt::ImCurrentSelection, Qt::ImSurroundingText}) {
        // SurroundingStretch: past the laid-out stretch, the box tells the input method the
        // text about the cursor, the line edit all of it.
        const bool stretch = query != Qt::ImCurrentSelection && state.text.size() > 4096;
        state.inputMethod << (stretch ? "(stretch)" : edit->inputMethodQuery(query).toString());
    }
    // The cursor's rectangle, where the input method puts its window. Its top may differ by a
    // pixel: the line edit puts it one pixel higher over some Arabic letters (SEEN alone) than
    // over others, though its line's ascent is the same.
    state.cursorRectangle = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(edit)->textInterface();
    int start = 0;
    int end = 0;
    text->selection(0, &start, &end);
    state.accessible << QString::number(text->characterCount())
                     << QString::number(text->cursorPosition())
                     << QString::number(text->selectionCount())
                     << (text->selectionCount() ? QString("%1-%2").arg(start).arg(end) : "");
    Read(text, state);
    return state;
}

// What a screen reader asks of the text at its start, its middle, the cursor and its end: the
// character and the line at, before and after each offset, and the attribute run there. In a
// text longer than the laid-out stretch only the characters are asked. Words are not asked
// (LineEditHangs).
void TEditOracleTest::Read(QAccessibleTextInterface* text, TState& state) {
    const int length = text->characterCount();
    int middle = length / 2;
    if (middle > 0 && text->text(middle, middle + 1).at(0).isLowSurrogate()) {
        --middle;  // LineEditHangs: not inside a character
    }
    QList<int> offsets{0, middle, text->cursorPosition(), length};
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    QList<QAccessible::TextBoundaryType> boundaries{QAccessible::CharBoundary};
    if (length <= 4096) {
        boundaries << QAccessible::LineBoundary;
    }
    using TAsk =
        QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
    const std::pair<const char*, TAsk> asks[] = {
        {"at", &QAccessibleTextInterface::textAtOffset},
        {"before", &QAccessibleTextInterface::textBeforeOffset},
        {"after", &QAccessibleTextInterface::textAfterOffset}};
    for (const int offset : offsets) {
        for (const QAccessible::TextBoundaryType boundary : boundaries) {
            for (const auto& [name, ask] : asks) {
                int start = 0;
                int end = 0;
                const QString answer = (text->*ask)(offset, boundary, &start, &end);
                state.reading << QString("%1 %2 %3: %4-%5 %6")
                                     .arg(name)
                                     .arg(int(boundary))
                                     .arg(offset)
                                     .arg(start)
                                     .arg(end)
                                     .arg(TState::Escaped(answer.left(40)));
            }
        }
        int start = 0;
        int end = 0;
        text->attributes(offset, &start, &end);
        state.runs << QString("%1: %2-%3").arg(offset).arg(start).arg(end);
    }
}

// The box's deliberate differences in what a reader is told, checked for what they are and
// then set aside: WholeRun and EndCharacter.
void TEditOracleTest::AllowReadingDifferences(const TState& expected, TState& actual) {
    const int length = int(expected.text.size());
    for (qsizetype i = 0; i < expected.runs.size(); ++i) {
        const int offset = expected.runs[i].section(':', 0, 0).toInt();
        QCOMPARE(expected.runs[i], QString("%1: %1-%1").arg(offset));
        QCOMPARE(actual.runs[i], QString("%1: 0-%2").arg(offset).arg(length));
    }
    actual.runs = expected.runs;
    for (qsizetype i = 0; i < expected.reading.size(); ++i) {
        const QString& want = expected.reading[i];
        const bool endCharacter =
            want.startsWith("at ") && want.contains(": -1--1 ") &&
            (length == 0 ||
             want.startsWith(QString("at %1 %2:").arg(int(QAccessible::CharBoundary)).arg(length)));
        if (endCharacter) {
            QVERIFY2(actual.reading[i].contains(QString(": %1-%1 ").arg(length)),
                     qPrintable(actual.reading[i]));
            actual.reading[i] = want;
        }
    }
}

void TEditOracleTest::Step(const QString& step) {
    done << step;
    const TState expected = Run(oracle, step);
    TState actual = Run(box, step);
    clipboard = expected.clipboard;
    primary = expected.primary;
    if (step == "key:Ctrl+Z" || step == "key:Ctrl+Shift+Z" || step == "key:Ctrl+Y") {
        // UndoReported: the box tells what undo and redo changed.
        actual.events.removeIf([](const QString& event) {
            return event.startsWith("insert") || event.startsWith("remove");
        });
    }
    AllowReadingDifferences(expected, actual);
    if (QTest::currentTestFailed()) {
        return;
    }
    const QStringList wanted = expected.Lines();
    const QStringList gotten = actual.Lines();
    for (int i = 0; i < wanted.size(); ++i) {
        if (wanted[i] != gotten[i]) {
            QStringList steps;
            for (const QString& one : done.mid(std::max<qsizetype>(0, done.size() - 40))) {
                steps << Short(one);
            }
            QStringList both;
            for (int j = 0; j < wanted.size(); ++j) {
                both << "  QLineEdit " + Short(wanted[j]) << "  TEdit     " + Short(gotten[j]);
            }
            QFAIL(qPrintable(
                QString("after the steps %1\nQLineEdit: %2\nTEdit:     %3\n%4")
                    .arg(steps.join("  "), Short(wanted[i]), Short(gotten[i]), both.join('\n'))));
        }
    }
    // StretchRounding: past the stretch, the box measures the stretch, the line edit the
    // whole text: where the cursor stands may differ by the rounding of a pixel, and the line's
    // height by a taller character out of the stretch.
    const int slack = expected.text.size() > 4096 ? 1 : 0;
    const QRect want = expected.cursorRectangle;
    const QRect got = actual.cursorRectangle;
    QVERIFY2(std::abs(want.x() - got.x()) <= slack && want.width() == got.width() &&
                 std::abs(want.height() - got.height()) <= slack &&
                 std::abs(want.y() - got.y()) <= 1,
             qPrintable(QString("after the steps %1: the cursor's rectangle %2,%3 %4x%5 in the "
                                "line edit, %6,%7 %8x%9 in the box")
                            .arg(Short(done.join("  ")))
                            .arg(want.x())
                            .arg(want.y())
                            .arg(want.width())
                            .arg(want.height())
                            .arg(got.x())
                            .arg(got.y())
                            .arg(got.width())
                            .arg(got.height())));
}

void TEditOracleTest::Scripts_data() {
    QTest::addColumn<QStringList>("steps");
    const QString hebrew = QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD");
    const QString arabic = QString::fromUtf8("\u0633\u0644\u0627\u0645");
    const QString emoji = QString::fromUtf8("\U0001F600");
    const QString family = QString::fromUtf8("\U0001F469\u200D\U0001F467");
    QTest::newRow("typing, the arrows, Home and End")
        << QStringList{"type:1700000000", "key:Left", "key:Left",       "type:5", "key:Home",
                       "type:-",          "key:End",  "key:Shift+Home", "type:42"};
    QTest::newRow("words, with and without Shift") << QStringList{
        "type:one two  three", "key:Ctrl+Left",  "key:Ctrl+Left",      "key:Ctrl+Shift+Right",
        "key:Ctrl+Shift+Left", "key:Ctrl+Right", "key:Ctrl+Backspace", "key:Home",
        "key:Ctrl+Delete"};
    QTest::newRow("Backspace and Delete over marks and surrogates")
        << QStringList{"type:e\u0301" + emoji + "a\u0308b",
                       "key:Backspace",
                       "key:Backspace",
                       "key:Backspace",
                       "key:Home",
                       "key:Delete",
                       "key:Delete",
                       "key:End",
                       "key:Backspace",
                       "key:Backspace"};
    QTest::newRow("undo and redo in a line edit's steps")
        << QStringList{"type:abc",         "key:Left",         "type:x",     "key:Backspace",
                       "key:Backspace",    "key:Ctrl+Z",       "key:Ctrl+Z", "key:Ctrl+Z",
                       "key:Ctrl+Z",       "key:Ctrl+Shift+Z", "key:Ctrl+Y", "key:Ctrl+Shift+Z",
                       "key:Ctrl+Shift+Z", "key:Ctrl+Shift+Z", "type:q",     "key:Ctrl+Shift+Z"};
    QTest::newRow("a Backspace that changes nothing keeps the undo step")
        << QStringList{"type:12", "key:Home", "key:Backspace", "key:Ctrl+Z", "key:Ctrl+Z"};
    QTest::newRow("undo after typing over a selection and a paste")
        << QStringList{"type:hello world", "key:Shift+Left",   "key:Shift+Left",  "type:xy",
                       "clip:PASTE",       "key:Ctrl+V",       "key:Ctrl+Z",      "key:Ctrl+Z",
                       "key:Ctrl+Z",       "key:Ctrl+Shift+Z", "key:Ctrl+Shift+Z"};
    QTest::newRow("the program's text leaves nothing to undo") << QStringList{
        "type:86400", "set:01/02/1970", "key:Ctrl+Z", "type:7", "key:Ctrl+Z", "key:Ctrl+Z"};
    QTest::newRow("cut, copy, paste")
        << QStringList{"type:hello world", "key:Ctrl+A", "key:Ctrl+C", "key:End", "key:Ctrl+V",
                       "key:Shift+Home",   "key:Ctrl+X", "key:Ctrl+V", "clip:",   "key:Ctrl+V",
                       "key:Shift+Left",   "key:Ctrl+V"};
    QTest::newRow("Ctrl+K and Ctrl+U")
        << QStringList{"type:12345", "key:Left",   "key:Left",   "key:Ctrl+K",
                       "key:Ctrl+Z", "key:Ctrl+U", "key:Ctrl+Z", "key:Ctrl+Y"};
    QTest::newRow("an arrow with a selection")
        << QStringList{"type:abcd", "key:Shift+Left",  "key:Shift+Left", "key:Left",
                       "type:x",    "key:Shift+Right", "key:Right",      "type:y"};
    QTest::newRow("right to left: the arrows go the way the text reads")
        << QStringList{"type:" + hebrew,  "key:Right", "key:Right",     "key:Left",
                       "key:Shift+Right", "key:Home",  "key:Ctrl+Left", "key:Ctrl+Right",
                       "key:End",         "type:12",   "key:Right",     "key:Right"};
    QTest::newRow("mixed directions") << QStringList{"type:abc " + arabic + " 123 " + hebrew,
                                                     "key:Home",
                                                     "key:Right",
                                                     "key:Right",
                                                     "key:Right",
                                                     "key:Right",
                                                     "key:Right",
                                                     "key:Right",
                                                     "key:Ctrl+Right",
                                                     "key:Ctrl+Right",
                                                     "key:Shift+End",
                                                     "key:Delete"};
    QTest::newRow("emoji, ZWJ and ZWNJ typed as keys")
        << QStringList{"type:" + emoji, "type:" + family, "type:a\u200Cb", "key:Left",
                       "key:Left",      "key:Left",       "key:Backspace"};
    QTest::newRow("a line separator hides nothing") << QStringList{
        "type:12\u2028"
        "34",
        "key:Home",
        "key:Right",
        "key:Right",
        "key:Right",
        "click:30",
        "click:100"};
    QTest::newRow("clicks, Shift+click, double and triple clicks")
        << QStringList{"type:alpha beta  gamma",
                       "click:12",
                       "shift:40",
                       "double:30",
                       "double:50",
                       "double:5",
                       "triple:40",
                       "click:200",
                       "double:115"};
    QTest::newRow("dragging selects; a press in the selection then no move deselects")
        << QStringList{"type:alpha beta", "drag:3:45", "drag:20:20", "drag:45:3"};
    QTest::newRow("PRIMARY: selecting sets it, the middle button pastes it") << QStringList{
        "type:one two",   "double:10",      "key:End",  "primary:1700000000", "middle:30",
        "key:Shift+Left", "key:Shift+Left", "middle:5", "key:Ctrl+Z"};
    QTest::newRow("Tab selects all, leaving deselects") << QStringList{
        "type:86400", "out", "tab", "type:1", "out", "backtab", "key:Right", "out", "click:20"};
    QTest::newRow("text dropped in")
        << QStringList{"type:1234", "drop:20:ab", "drop:200:z", "key:Ctrl+Z"};
    QTest::newRow("the context menu enables what can be done")
        << QStringList{"menu",       "type:ab", "menu",   "key:Shift+Left", "menu",
                       "key:Ctrl+Z", "menu",    "clip:x", "key:Ctrl+A",     "menu"};
    QTest::newRow("the input method composes, commits and replaces") << QStringList{
        "type:ab",     "preedit:\u306B", "preedit:\u306B\u307B:1", "commit:\u65E5", "key:Left",
        "preedit:x:0", "commit:",        "replace:-1:1:Q",         "imselect:0:2",  "preedit:k",
        "commit:K",    "key:Ctrl+Z"};
    QTest::newRow("composing over a selection replaces it") << QStringList{
        "type:hello", "key:Shift+Home", "preedit:\u306B", "commit:\u65E5", "key:Ctrl+Z"};
    QTest::newRow("composing at the end of a scrolled text stays in view")
        << QStringList{"type:12345678901234567890123456789012345678901234567890",
                       "preedit:\u306B\u307B\u3093\u3054", "preedit:\u306B\u307B\u3093\u3054:2",
                       "commit:\u65E5\u672C"};
    QTest::newRow("an assistive technology selects, moves and asks")
        << QStringList{"type:1700000000", "a11ysel:2:5",   "a11ycursor:3", "a11ysel:6:1",
                       "a11yclear",       "a11yoffset:30", "a11yoffset:3", "a11yoffset:200"};
}

void TEditOracleTest::Scripts() {
    QFETCH(QStringList, steps);
    for (const QString& step : steps) {
        Step(step);
        if (QTest::currentTestFailed()) {
            return;
        }
    }
}

void TEditOracleTest::RandomWalk() {
    const quint32 seed = qEnvironmentVariableIsSet("KESTROVA_ORACLE_SEED")
                             ? quint32(qEnvironmentVariableIntValue("KESTROVA_ORACLE_SEED"))
                             : 14;
    const int steps = qEnvironmentVariableIsSet("KESTROVA_ORACLE_STEPS")
                          ? qEnvironmentVariableIntValue("KESTROVA_ORACLE_STEPS")
                          : 3000;
    QRandomGenerator random(seed);
    const QStringList pieces{
        "a",
        "7",
        " ",
        "ab cd",
        QString::fromUtf8("\u05E9"),
        QString::fromUtf8("\u05DC\u05D5"),
        QString::fromUtf8("\u0633\u0644"),
        QString::fromUtf8("\U0001F600"),
        QString::fromUtf8("e\u0301"),
        QString::fromUtf8("\u200D"),
        QString::fromUtf8("\u200C"),
        QString::fromUtf8("\U0001F469\u200D\U0001F466"),
        "12:3",
        ".",
    };
    const QStringList keys{
        "Left",        "Right",           "Shift+Left",       "Shift+Right", "Ctrl+Left",
        "Ctrl+Right",  "Ctrl+Shift+Left", "Ctrl+Shift+Right", "Home",        "End",
        "Shift+Home",  "Shift+End",       "Backspace",        "Delete",      "Ctrl+Backspace",
        "Ctrl+Delete", "Ctrl+A",          "Ctrl+C",           "Ctrl+X",      "Ctrl+V",
        "Ctrl+Z",      "Ctrl+Shift+Z",    "Ctrl+Y",           "Ctrl+K",      "Ctrl+U",
    };
    const auto pick = [&](const QStringList& list) {
        return list[random.bounded(int(list.size()))];
    };
    const auto x = [&] { return QString::number(random.bounded(-4, 125)); };
    bool focused = true;
    bool composing = false;
    for (int i = 0; i < steps && !QTest::currentTestFailed(); ++i) {
        const int kind = random.bounded(100);
        QString step;
        if (!focused) {
            step = random.bounded(2) ? "tab" : "click:" + x();
            focused = true;
        } else if (composing) {
            // An input method holds the keys while it composes: it composes on or commits.
            composing = random.bounded(3) == 0;
            step = (composing ? "preedit:" : "commit:") + pick(pieces);
        } else if (box.edit->property("text").toString().size() > 30) {
            step = "set:" + pick(pieces);
        } else if (kind < 30) {
            step = "type:" + pick(pieces);
        } else if (kind < 70) {
            step = "key:" + pick(keys);
        } else if (kind < 78) {
            static const QStringList mouse{"click", "shift", "double", "triple", "middle"};
            step = pick(mouse) + ":" + x();
        } else if (kind < 80) {
            step = "drag:" + x() + ":" + x();
        } else if (kind < 83) {
            step = "clip:" + pick(pieces);
        } else if (kind < 85) {
            step = "primary:" + pick(pieces);
        } else if (kind < 88) {
            composing = random.bounded(2) == 0;
            step = (composing ? "preedit:" : "commit:") + pick(pieces);
        } else if (kind < 91) {
            const int size = int(box.edit->property("text").toString().size());
            const int start = random.bounded(size + 1);
            step = QString("a11ysel:%1:%2").arg(start).arg(random.bounded(size + 1));
        } else if (kind < 93) {
            step = "a11yoffset:" + x();
        } else if (kind < 95) {
            step = "out";
            focused = false;
        } else if (kind < 97) {
            step = "menu";
        } else {
            step = "set:" + pick(pieces);
        }
        Step(step);
    }
}

// Texts far longer than the stretch the box lays out (4,096 characters): the view scrolls, the
// cursor walks and the mouse lands as in the line edit.
void TEditOracleTest::LongTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("steps");
    const QString words = QString("alpha beta 1700000000 gamma ").repeated(200);  // 5,600
    const QString hebrew = QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD 86400 ").repeated(1'000);
    QStringList back;  // from the end to the start by words
    for (int i = 0; i < 850; ++i) {
        back << "key:Ctrl+Left";
    }
    QStringList clicks;
    for (const QString& x : QStringList{"0", "3", "40", "77", "118", "124", "200", "-10"}) {
        clicks << "click:" + x << "key:Ctrl+Left"
               << "key:Ctrl+Left"
               << "click:" + x << "double:" + x << "key:Right";
    }
    QTest::newRow("by words from the end to the start") << words << back;
    QTest::newRow("clicks at the end, in the middle, at the start")
        << words << QStringList{"key:End"} + clicks + QStringList{"key:Home"} + clicks;
    QTest::newRow("Backspace at the end leaves no empty room")
        << words
        << QStringList{"key:End",       "key:Backspace",      "key:Backspace", "key:Backspace",
                       "key:Left",      "key:Left",           "key:Backspace", "key:End",
                       "key:Backspace", "key:Ctrl+Backspace", "key:Ctrl+Z"};
    QTest::newRow("right to left, by words and characters")
        << hebrew << QStringList{"key:End",       "key:Left",  "key:Left",  "key:Ctrl+Left",
                                 "key:Ctrl+Left", "key:Home",  "key:Right", "key:Right",
                                 "click:57",      "double:57", "key:End",   "click:57"};
    // Words longer than the stretch: a word step or a double click finds the word's far end
    // outside it, in either direction and from either end or the middle.
    const QString digits(6'000, u'7');
    QTest::newRow("one word longer than the stretch") << digits
                                                      << QStringList{"key:Home",
                                                                     "key:Ctrl+Right",
                                                                     "key:Ctrl+Left",
                                                                     "key:Ctrl+Shift+Right",
                                                                     "key:Home",
                                                                     "double:0",
                                                                     "key:End",
                                                                     "double:-10",
                                                                     "key:End",
                                                                     "key:Ctrl+Shift+Left",
                                                                     "a11ycursor:3000",
                                                                     "key:Ctrl+Right",
                                                                     "a11ycursor:3000",
                                                                     "key:Ctrl+Left",
                                                                     "a11ycursor:3000",
                                                                     "key:Ctrl+Shift+Right",
                                                                     "key:Ctrl+Shift+Left",
                                                                     "key:End",
                                                                     "key:Ctrl+Backspace",
                                                                     "key:Ctrl+Z"};
    QTest::newRow("a long word between short ones") << "alpha " + QString(12'000, u'7') + " beta."
                                                    << QStringList{"key:Home",
                                                                   "key:Ctrl+Right",
                                                                   "key:Ctrl+Right",
                                                                   "key:Ctrl+Right",
                                                                   "key:Ctrl+Right",
                                                                   "key:Ctrl+Left",
                                                                   "key:Ctrl+Left",
                                                                   "key:Ctrl+Left",
                                                                   "key:Ctrl+Left",
                                                                   "a11ycursor:6000",
                                                                   "key:Ctrl+Shift+Right",
                                                                   "a11ycursor:6000",
                                                                   "key:Ctrl+Shift+Left",
                                                                   "key:Home",
                                                                   "key:Ctrl+Right",
                                                                   "key:Ctrl+Delete",
                                                                   "key:Ctrl+Z",
                                                                   "key:End",
                                                                   "key:Ctrl+Left",
                                                                   "key:Ctrl+Backspace",
                                                                   "key:Ctrl+Z",
                                                                   "double:-10",
                                                                   "key:Home",
                                                                   "double:0"};
    QTest::newRow("composing at either end") << words
                                             << QStringList{"key:End",
                                                            "preedit:\u306B\u307B\u3093",
                                                            "preedit:\u306B\u307B\u3093\u3054:1",
                                                            "commit:\u65E5",
                                                            "key:Home",
                                                            "preedit:\u306B\u307B\u3093",
                                                            "commit:\u65E5\u672C",
                                                            "key:End",
                                                            "key:Ctrl+Z"};
}

void TEditOracleTest::LongTexts() {
    QFETCH(QString, text);
    QFETCH(QStringList, steps);
    Step("set:" + text);
    for (const QString& step : steps) {
        Step(step);
        if (QTest::currentTestFailed()) {
            return;
        }
    }
}

// A text exactly as wide as the box: its cursor at the end is seen, as in a line edit.
void TEditOracleTest::ATextAsWideAsTheBox() {
    const QFontMetrics metrics = box.edit->fontMetrics();
    const int room = static_cast<TEdit*>(box.edit)->TextRect().width();
    QString text;
    while (metrics.horizontalAdvance(text + "1") + 1 <= room) {
        text += "1";
    }
    for (const QString& step : QStringList{"set:" + text, "key:Home", "key:End", "type:1",
                                           "key:Backspace", "key:Backspace", "type:0"}) {
        Step(step);
    }
    const TEdit* edit = static_cast<TEdit*>(box.edit);
    QVERIFY(edit->CursorX(edit->cursorPosition()) <= edit->TextRect().right());
}

// NoLengthLimit: the box keeps a text of any length whole.
void TEditOracleTest::TheBoxHoldsMoreThanALineEdit() {
    const QString long_(40'000, u'7');
    oracle.edit->setProperty("text", long_);
    box.edit->setProperty("text", long_);
    QCOMPARE(static_cast<QLineEdit*>(oracle.edit)->text().size(), 32'767);
    QCOMPARE(static_cast<TEdit*>(box.edit)->text().size(), 40'000);
}

// UndoReported: what undo and redo change reaches assistive technologies, so that a screen
// reader reads the text as it is.
void TEditOracleTest::UndoIsReportedToAssistiveTechnologies() {
    Step("type:123");
    Activate(box);
    Recorded().clear();
    QTest::keyClick(box.edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Recorded().value(box.edit), QStringList({"remove 0 3", "cursor 0"}));
    Recorded().clear();
    QTest::keyClick(box.edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Recorded().value(box.edit), QStringList({"insert 0 3", "cursor 3"}));
}

}  // namespace
}  // namespace kestrova

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    kestrova::TEditOracleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "EditOracleTest.moc"
