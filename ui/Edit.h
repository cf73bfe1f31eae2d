// The input box: an edit box of one line that holds text of any length and lays out only the
// stretch of it around its cursor, so that a text of ten million characters is pasted, painted,
// edited and measured as promptly as a short one. (Qt's line edit shapes and lays out the whole
// text at every change and measures the whole text again at every paint.)
//
//   TEdit Edit1(&Form1);
//   Edit1.setText(QString(10'000'000, u'7'));   // lays out 4,096 characters about the cursor
//   Edit1.text().size();                        // 10000000: the whole text stays
//
// Everything a user, an input method and an assistive technology meet is Qt's line edit's
// (QLineEdit of Qt 6.4), and tests/ui/EditOracleTest.cpp drives both side by side to prove it:
// the keys and the platform's key bindings (Ctrl+K and Ctrl+U on X11), Left and Right in the
// text's own direction, the mouse (a double click takes the word, a triple click all), the X11
// PRIMARY selection (set by selecting, pasted by the middle button), drag and drop, Tab into the
// box selecting its text, undo and redo in the same steps, the context menu, the input method's
// composing, and the accessibility events. Enter is left to the window. The deliberate
// differences, each better for the user or needed for huge texts:
//  - No limit of 32,767 characters: the box holds any text whole (the window's purpose).
//  - The input method's surrounding text is the 4,096 characters about the cursor, its positions
//    counted from their start: a whole 10 MB text would be copied to the input method at every
//    key.
//  - A removal that takes several UTF-16 units at once (a character beyond 16 bits, a character
//    with its marks under Delete) is reported to assistive technologies as one removal; the line
//    edit reports each unit, cutting a character in two.
//  - Undo and redo report their changes to assistive technologies (a removal and an insertion);
//    the line edit reports none, so a screen reader keeps reading the text from before the undo.
//  - Editing through the accessible editable-text interface changes only the given range and is
//    undoable; the line edit replaces its whole text, which loses the undo steps.
//  - The accessible text's attribute runs cover the text (the whole text as one run), and the
//    character at the end of the text is an empty one there: a screen reader speaks a line run
//    by run, and with a line edit's empty runs it leaves the last character of a stamp unspoken.
//  - Asked for the word or sentence at the end of the text, the box answers the last one, and
//    it answers any piece from inside a character of two UTF-16 units or where no word stands
//    before the offset: there the line edit's search never ends, and a screen reader asking it
//    would hang the program.
// Like the line edit, the box does not drag its selection out unless setDragEnabled(true) (the
// window enables it); it always takes text dropped on it.
#pragma once

#include <QBasicTimer>
#include <QPoint>
#include <QString>
#include <QStyleOption>
#include <QTextLayout>
#include <QWidget>

#include <limits>
#include <vector>

class QMenu;

namespace kestrova {

class TEdit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText USER true)

public:
    explicit TEdit(QWidget* parent = nullptr);

    const QString& text() const noexcept { return wholeText; }
    // Replaces the text, the cursor at its end, nothing selected, no undo steps left: what the
    // program writes is no edit of the user's.
    void setText(const QString& text);
    void clear() { setText(QString()); }

    // The cursor, in UTF-16 units from the start of the text: [0, text().size()].
    int cursorPosition() const noexcept { return cursor; }
    void setCursorPosition(int position);

    bool hasSelectedText() const noexcept { return selStart < selEnd; }
    QString selectedText() const;
    // The selection: [start, end) in UTF-16 units; both are the cursor when nothing is selected.
    int selectionStart() const noexcept { return hasSelectedText() ? selStart : cursor; }
    int selectionEnd() const noexcept { return hasSelectedText() ? selEnd : cursor; }
    // Selects [start, end), the cursor at `end`; a start outside the text selects nothing.
    void setSelection(int start, int end);
    void selectAll();
    void deselect();

    // Puts `text` in the place of the selection, or at the cursor.
    void insert(const QString& text);
    void cut();
    void copy() const;
    void paste();
    void undo();
    void redo();
    bool isUndoAvailable() const noexcept { return undoState > 0; }
    bool isRedoAvailable() const noexcept { return undoState < int(history.size()); }

    // Whether a press in the selection and a move drag it out (as QLineEdit, off at first).
    bool dragEnabled() const noexcept { return dragOut; }
    void setDragEnabled(bool enabled) { dragOut = enabled; }

    // The context menu of a line edit: Undo, Redo, Cut, Copy, Paste, Delete, Select All, each
    // enabled only when it can do something. The caller owns it.
    QMenu* createStandardContextMenu();

    // Where the text is drawn: the box's contents rectangle less its text margins.
    QRect TextRect() const;
    // The x within the widget of the place between characters at `position`, as the box is
    // scrolled now; a position far from the cursor, not laid out, gives the nearest laid-out
    // end.
    int CursorX(int position) const;
    // The position nearest to `x` within the widget.
    int PositionAt(int x) const;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;

signals:
    void textChanged();
    void cursorPositionChanged();
    void selectionChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // One step of the undo history. A run of typed characters, of Backspaces or of Deletes is
    // one command holding its text, never a copy of the whole text. Undo walks back over
    // commands until the kind changes where a line edit's does (a typed word, then its removal,
    // are two steps; a cursor move between edits makes a new step).
    enum class TCommandType {
        Separator,  // a boundary between steps, where the cursor and the selection were
        Insert,
        Remove,           // Backspace: the cursor was after the text
        Delete,           // Delete: the cursor was before it
        RemoveSelection,  // a selection removed, the cursor after it
        DeleteSelection,  // a selection removed, the cursor in it
        SetSelection,     // the selection before a removal
    };
    struct TCommand {
        TCommandType type;
        int position;  // where the text went in or came out; the cursor, for the last two
        QString text;
        int selectionStart;
        int selectionEnd;
    };
    void AddCommand(TCommand command);
    // The next command starts a new undo step.
    void Separate() { separator = true; }

    // The editing steps of a line edit; each leaves the text dirty for FinishChange().
    void InternalInsert(const QString& text);
    void InternalDelete(int count, bool backspace);
    void RemoveSelectedText();
    void InternalDeselect();
    void InternalUndo();
    void InternalRedo();
    void InternalSetText(const QString& text);
    // Reports a change of the text, of the selection and of the cursor, in that order.
    void FinishChange();
    void Backspace();
    void Delete();
    void Paste(bool fromSelection);
    void CopyTo(bool selection) const;
    // Moves the cursor to `position`; `mark` extends the selection to it.
    void MoveCursor(int position, bool mark);
    void SelectLength(int start, int length);
    void CursorForward(bool mark, int steps);
    void CursorWord(bool forward, bool mark);
    void SelectWordAt(int position);
    void EmitCursorPositionChanged();
    void EmitSelectionChanged();
    void CommitPreedit();
    void DeleteSelected();

    // Replaces [from, to) of the text itself with `with` and keeps what the layout and the
    // direction know of it.
    void ReplaceText(int from, int to, const QString& with);
    // The text's direction, from its first strong character (left to right when it has none).
    Qt::LayoutDirection TextDirection() const;
    bool SupportsSelection() const;
    bool X11KeyBindings() const;
    bool ProcessKey(QKeyEvent* event);
    bool IsAcceptableInput(const QKeyEvent* event) const;
    bool ComposeMode() const { return !preedit.isEmpty(); }
    bool SendMouseToInputMethod(QMouseEvent* event);
    bool InSelection(int x) const;
    void Drag();
    void UpdateCursorBlinking();
    void SetCursorVisible(bool visible);

    // Lays out the stretch of text about the cursor, when the text changed or the cursor came
    // near the stretch's end.
    void EnsureLayout() const;
    // Scrolls as a line edit scrolls at its paint: the cursor inside the text area, a text that
    // fits aligned to the side it reads from, no empty room after a text that does not.
    void ScrollToCursor() const;
    QPointF TextOrigin() const;
    // The position in the laid-out stretch (with the composed text) of the cursor as drawn.
    int ShownCursor() const;
    // The style's description of the box's sunken frame, for drawing it and for the text area
    // inside it.
    QStyleOptionFrame FrameOption() const;

    QString wholeText;
    int cursor = 0;
    int selStart = 0;
    int selEnd = 0;
    int lastCursor = 0;  // the cursor last reported
    bool textDirty = false;
    bool selectionDirty = false;

    std::vector<TCommand> history;
    int undoState = 0;  // the commands before this are done, the others undone
    bool separator = false;

    // The text's direction: where it was decided (the first strong character, or -1 when the
    // text has none) and whether the text before that place holds no isolate, so that a change
    // after it cannot alter it.
    mutable bool rightToLeft = false;
    mutable int directionDecidedAt = -1;
    mutable bool directionKnown = false;

    QString preedit;         // what the input method is composing, shown at the cursor
    int preeditAt = 0;       // where it is shown: the cursor when the input method last spoke
    int preeditCursor = -1;  // the cursor within it, or -1 when not composing
    bool hideCursor = false;
    QList<QTextLayout::FormatRange> preeditFormats;  // relative to the cursor

    bool dragOut = false;
    QBasicTimer dragTimer;
    QBasicTimer tripleClickTimer;
    QPoint tripleClickAt;
    QPoint mousePressAt;
    bool cursorVisible = false;

    // The laid-out stretch, made when it is first needed.
    mutable QTextLayout layout;
    mutable int layoutStart = 0;   // the first character laid out
    mutable int layoutCursor = 0;  // the cursor when it was laid out
    // The first character changed since the stretch was laid out, or the largest int.
    mutable int changedFrom = std::numeric_limits<int>::max();
    mutable bool layoutValid = false;
    mutable qreal scroll = 0;  // how far the laid-out line is scrolled to the left, in pixels

    QBasicTimer blinking;
    bool blinkOn = false;
};

}  // namespace kestrova
