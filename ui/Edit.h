// The input box: an edit box of one line that holds text of any length and lays out only the
// stretch of it around its cursor, so that a text of ten million characters is pasted, painted,
// edited and measured as promptly as a short one. (Qt's line edit shapes and lays out the whole
// text at every change and measures the whole text again at every paint.)
//
//   TEdit Edit1(&Form1);
//   Edit1.setText(QString(10'000'000, u'7'));   // lays out 4,096 characters about the cursor
//   Edit1.text().size();                        // 10000000: the whole text stays
//
// It keeps the ways of a single-line edit box: typing and the input method, the arrows by
// character and by word with Shift selecting, Home and End, Backspace and Delete, select all,
// cut, copy and paste, one step of undo (Ctrl+Z again redoes it), selection with the mouse and
// a context menu. Enter is left to the window. Assistive technologies see an editable text.
// Unlike a line edit, its text is one attribute run from start to end at every offset, and the
// character at its end is an empty one at the end: a screen reader speaks a line run by run, and
// with a line edit's empty runs it leaves the last character of a stamp or a result unspoken.
#pragma once

#include <QBasicTimer>
#include <QString>
#include <QStyleOption>
#include <QTextLayout>
#include <QWidget>

namespace kestrova {

class TEdit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText USER true)

public:
    explicit TEdit(QWidget* parent = nullptr);

    const QString& text() const noexcept { return wholeText; }
    // Replaces the text, the cursor at its end, nothing selected.
    void setText(const QString& text);
    void clear() { setText(QString()); }

    // The cursor, in UTF-16 units from the start of the text: [0, text().size()].
    int cursorPosition() const noexcept { return cursor; }
    void setCursorPosition(int position);

    bool hasSelectedText() const noexcept { return anchor != cursor; }
    QString selectedText() const;
    // The selection: [start, end) in UTF-16 units.
    int selectionStart() const noexcept { return std::min(anchor, cursor); }
    int selectionEnd() const noexcept { return std::max(anchor, cursor); }
    void setSelection(int start, int end);
    void selectAll() { setSelection(0, int(wholeText.size())); }

    // Puts `text` in the place of the selection, or at the cursor.
    void insert(const QString& text);
    void cut();
    void copy() const;
    void paste();
    // Swaps the text with the one before the last change, so that a second undo redoes it.
    void undo();

    // Where the text is drawn: the box's contents rectangle less its text margins.
    QRect TextRect() const;
    // The x within the widget of the place between characters at `position`, as the box is
    // scrolled now; a position far from the cursor, not laid out, gives the nearest laid-out
    // end.
    int CursorX(int position) const;
    // The position nearest to `x` within the widget.
    int PositionAt(int x) const;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    void textChanged();
    void cursorPositionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum class TStep { Character, Word, Edge };

    // Replaces [from, to) with `with`, leaves the cursor after it and keeps the text before for
    // undo(): every change of the text goes through here.
    void Replace(int from, int to, const QString& with);
    // Moves the cursor by `step` forwards or backwards; `select` keeps the anchor.
    void Move(TStep step, bool forward, bool select);
    // Places the cursor (and the anchor unless `select`), scrolls it into view and repaints.
    void PlaceCursor(int position, bool select);
    // The position `step` away from `from`, forwards or backwards.
    int Step(int from, TStep step, bool forward);

    // Lays out the stretch of text about the cursor, when the text changed or the cursor came
    // near the stretch's end.
    void EnsureLayout() const;
    // Scrolls so that the cursor is inside TextRect(), without empty room where text could be.
    void ScrollToCursor();
    QPointF TextOrigin() const;
    // The style's description of the box's sunken frame, for drawing it and for the text area
    // inside it.
    QStyleOptionFrame FrameOption() const;
    void RestartBlinking();
    void NotifyAccessibility(bool textChanged);

    QString wholeText;
    int cursor = 0;
    int anchor = 0;
    QString undoText;
    int undoCursor = 0;
    QString preedit;  // what the input method is composing, shown at the cursor

    // The laid-out stretch, made when it is first needed.
    mutable QTextLayout layout;
    mutable int layoutStart = 0;  // the first character laid out
    mutable bool layoutValid = false;
    mutable qreal scroll = 0;  // how far the laid-out line is scrolled to the left, in pixels

    QBasicTimer blinking;
    bool cursorShown = false;
};

}  // namespace kestrova
