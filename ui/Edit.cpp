#include "Edit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <functional>

namespace kestrova {
namespace {

// Characters laid out on either side of the cursor: far more than any box shows.
constexpr int LayoutReach = 2048;
// A text no longer than this is laid out whole, as a line edit does.
constexpr int WholeLayoutLength = 2 * LayoutReach;
// The cursor never comes nearer than this to an end of the laid-out stretch that is not an
// end of the text: the stretch is laid out again about it first.
constexpr int LayoutMargin = 512;
// The room between the contents rectangle and the text, as in a line edit.
constexpr int HorizontalMargin = 2;

// `text` as it is drawn: controls and separators that would break or box the line shown as
// blanks, one for one, so that positions stay as they are.
QString Displayed(QString text) {
    for (QChar& c : text) {
        if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
            c == QChar::ObjectReplacementCharacter) {
            c = u' ';
        }
    }
    return text;
}

// The edit box as assistive technologies see it: an editable text named by its label.
class TEditAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit TEditAccessible(TEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text which) const override {
        return which == QAccessible::Value ? Edit()->text() : QAccessibleWidget::text(which);
    }

    void setText(QAccessible::Text which, const QString& text) override {
        if (which == QAccessible::Value) {
            Edit()->setText(text);
        } else {
            QAccessibleWidget::setText(which, text);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.selectableText = true;
        return state;
    }

    // The text interface.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index == 0 && Edit()->hasSelectedText()) {
            *start = Edit()->selectionStart();
            *end = Edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { Edit()->setSelection(start, end); }
    void removeSelection(int) override { Edit()->setCursorPosition(Edit()->cursorPosition()); }
    void setSelection(int, int start, int end) override { Edit()->setSelection(start, end); }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        return Edit()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(Edit()->text().size()); }
    QRect characterRect(int offset) const override {
        const int left = Edit()->CursorX(offset);
        const int right = Edit()->CursorX(offset + 1);
        const QRect area = Edit()->TextRect();
        const QRect local(std::min(left, right), area.top(), std::abs(right - left), area.height());
        return QRect(Edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Edit()->PositionAt(Edit()->mapFromGlobal(point).x());
    }
    void scrollToSubstring(int, int end) override { Edit()->setCursorPosition(end); }
    // At the end of the text there is no character: an empty one, at the end (a line edit
    // answers no offsets at all there, as it does for any boundary in an empty text).
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        const int length = characterCount();
        if ((offset == length || offset == -1) &&
            (boundary == QAccessible::CharBoundary || length == 0)) {
            *start = *end = length;
            return QString();
        }
        return QAccessibleTextInterface::textAtOffset(offset, boundary, start, end);
    }
    // The text has no attributes of its own: it is one run from its first character to its
    // end, at every offset. A screen reader speaks a line run by run, so a run that covered less
    // would leave characters unspoken (a line edit answers an empty run at every offset).
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return QString();
    }

    // The editable text interface.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        Edit()->setSelection(start, end);
        Edit()->insert(text);
    }

private:
    TEdit* Edit() const { return static_cast<TEdit*>(widget()); }
};

QAccessibleInterface* EditAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(TEdit::staticMetaObject.className()) && object &&
        object->isWidgetType()) {
        return new TEditAccessible(static_cast<TEdit*>(object));
    }
    return nullptr;
}

}  // namespace

TEdit::TEdit(QWidget* parent) : QWidget(parent) {
    static const bool accessibleEditInstalled = (QAccessible::installFactory(EditAccessible), true);
    Q_UNUSED(accessibleEditInstalled);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_MacShowFocusRect);
    setCursor(Qt::IBeamCursor);
    setBackgroundRole(QPalette::Base);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TEdit::setText(const QString& text) {
    Replace(0, int(wholeText.size()), text);
}

void TEdit::setCursorPosition(int position) {
    PlaceCursor(std::clamp(position, 0, int(wholeText.size())), false);
}

QString TEdit::selectedText() const {
    return wholeText.mid(selectionStart(), selectionEnd() - selectionStart());
}

void TEdit::setSelection(int start, int end) {
    const int size = int(wholeText.size());
    anchor = std::clamp(start, 0, size);
    PlaceCursor(std::clamp(end, 0, size), true);
}

void TEdit::insert(const QString& text) {
    Replace(selectionStart(), selectionEnd(), text);
}

void TEdit::cut() {
    if (hasSelectedText()) {
        copy();
        insert(QString());
    }
}

void TEdit::copy() const {
    if (hasSelectedText()) {
        QGuiApplication::clipboard()->setText(selectedText());
    }
}

void TEdit::paste() {
    const QString pasted = QGuiApplication::clipboard()->text();
    if (!pasted.isEmpty() || hasSelectedText()) {
        insert(pasted);
    }
}

void TEdit::undo() {
    std::swap(wholeText, undoText);
    std::swap(cursor, undoCursor);
    cursor = std::min(cursor, int(wholeText.size()));
    anchor = cursor;
    layoutValid = false;
    ScrollToCursor();
    NotifyAccessibility(true);
    emit textChanged();
    update();
}

void TEdit::Replace(int from, int to, const QString& with) {
    undoText = wholeText;
    undoCursor = cursor;
    wholeText.replace(from, to - from, with);
    cursor = anchor = from + int(with.size());
    layoutValid = false;
    ScrollToCursor();
    RestartBlinking();
    NotifyAccessibility(true);
    emit textChanged();
    update();
}

void TEdit::PlaceCursor(int position, bool select) {
    const bool moved = position != cursor;
    cursor = position;
    if (!select) {
        anchor = position;
    }
    ScrollToCursor();
    RestartBlinking();
    if (moved) {
        NotifyAccessibility(false);
        emit cursorPositionChanged();
    }
    update();
}

int TEdit::Step(int from, TStep step, bool forward) {
    const int size = int(wholeText.size());
    if (step == TStep::Edge) {
        return forward ? size : 0;
    }
    // Within the laid-out stretch about the cursor, which reaches far past any step.
    const QTextLayout::CursorMode mode =
        step == TStep::Word ? QTextLayout::SkipWords : QTextLayout::SkipCharacters;
    const int local = from - layoutStart;
    const int next = forward ? layout.nextCursorPosition(local, mode)
                             : layout.previousCursorPosition(local, mode);
    return std::clamp(layoutStart + next, 0, size);
}

void TEdit::Move(TStep step, bool forward, bool select) {
    EnsureLayout();
    if (!select && hasSelectedText() && step == TStep::Character) {
        PlaceCursor(forward ? selectionEnd() : selectionStart(), false);
        return;
    }
    PlaceCursor(Step(cursor, step, forward), select);
}

void TEdit::EnsureLayout() const {
    const int size = int(wholeText.size());
    const int end = layoutStart + int(layout.text().size());
    const bool nearStart = layoutStart > 0 && cursor < layoutStart + LayoutMargin;
    const bool nearEnd = end < size && cursor > end - LayoutMargin;
    if (layoutValid && !nearStart && !nearEnd && cursor <= end && cursor >= layoutStart) {
        return;
    }
    // Keep the cursor where it stands on the screen while the stretch moves under it.
    const bool keepPlace = layoutValid;
    const qreal screenX =
        keepPlace
            ? layout.lineAt(0).cursorToX(std::clamp(cursor - layoutStart, 0, end - layoutStart)) -
                  scroll
            : 0;

    int start = 0;
    int length = size;
    if (size > WholeLayoutLength) {
        start = std::clamp(cursor - LayoutReach, 0, size - WholeLayoutLength);
        length = WholeLayoutLength;
        if (start > 0 && wholeText.at(start).isLowSurrogate()) {
            --start;  // never half a character
        }
    }
    layoutStart = start;
    const QString shown = Displayed(wholeText.mid(start, length));
    layout.setText(shown);
    layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    option.setTextDirection(shown.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    layout.setTextOption(option);
    layout.setPreeditArea(preedit.isEmpty() ? -1 : cursor - layoutStart, preedit);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    layoutValid = true;
    if (keepPlace) {
        scroll = layout.lineAt(0).cursorToX(cursor - layoutStart) - screenX;
    }
}

void TEdit::ScrollToCursor() {
    EnsureLayout();
    const QTextLine line = layout.lineAt(0);
    const qreal visible = TextRect().width();
    const qreal width = line.naturalTextWidth() + 1;  // and the cursor
    const bool whole = layoutStart == 0 && layout.text().size() == wholeText.size();
    if (whole && width <= visible) {
        // All of it fits: aligned to the side its direction reads from.
        scroll = layout.textOption().textDirection() == Qt::RightToLeft ? width - visible : 0;
        return;
    }
    const qreal x = line.cursorToX(cursor - layoutStart);
    if (x - scroll > visible - 1) {
        scroll = x - visible + 1;
    } else if (x - scroll < 0) {
        scroll = x;
    }
    if (layoutStart + layout.text().size() == wholeText.size() && width - scroll < visible) {
        scroll = std::max<qreal>(0, width - visible);  // no empty room after the end
    }
    if (layoutStart == 0 && scroll < 0) {
        scroll = 0;
    }
}

QStyleOptionFrame TEdit::FrameOption() const {
    QStyleOptionFrame option;
    option.initFrom(this);
    option.rect = rect();
    option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    return option;
}

QRect TEdit::TextRect() const {
    const QStyleOptionFrame option = FrameOption();
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, this)
        .adjusted(HorizontalMargin, 0, -HorizontalMargin, 0);
}

QPointF TEdit::TextOrigin() const {
    const QRect area = TextRect();
    const qreal lineHeight = layout.lineAt(0).height();
    return QPointF(area.left() - scroll, area.top() + std::floor((area.height() - lineHeight) / 2));
}

int TEdit::CursorX(int position) const {
    EnsureLayout();
    const int local = std::clamp(position - layoutStart, 0, int(layout.text().size()));
    return int(std::lround(TextOrigin().x() + layout.lineAt(0).cursorToX(local)));
}

int TEdit::PositionAt(int x) const {
    EnsureLayout();
    return layoutStart + layout.lineAt(0).xToCursor(x - TextOrigin().x());
}

void TEdit::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QStyleOptionFrame panel = FrameOption();
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    EnsureLayout();
    const QRect area = TextRect();
    painter.setClipRect(area);
    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        const int length = int(layout.text().size());
        const int start = std::clamp(selectionStart() - layoutStart, 0, length);
        const int end = std::clamp(selectionEnd() - layoutStart, 0, length);
        QTextLayout::FormatRange selected;
        selected.start = start;
        selected.length = end - start;
        const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
        selected.format.setBackground(palette().brush(group, QPalette::Highlight));
        selected.format.setForeground(palette().brush(group, QPalette::HighlightedText));
        selections << selected;
    }
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    const QPointF origin = TextOrigin();
    layout.draw(&painter, origin, selections, area);
    if (hasFocus() && cursorShown) {
        layout.drawCursor(&painter, origin, cursor - layoutStart, 1);
    }
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    struct TMove {
        QKeySequence::StandardKey Key;
        TStep Step;
        bool Forward;
        bool Select;
    };
    static const TMove Moves[] = {
        {QKeySequence::MoveToNextChar, TStep::Character, true, false},
        {QKeySequence::MoveToPreviousChar, TStep::Character, false, false},
        {QKeySequence::SelectNextChar, TStep::Character, true, true},
        {QKeySequence::SelectPreviousChar, TStep::Character, false, true},
        {QKeySequence::MoveToNextWord, TStep::Word, true, false},
        {QKeySequence::MoveToPreviousWord, TStep::Word, false, false},
        {QKeySequence::SelectNextWord, TStep::Word, true, true},
        {QKeySequence::SelectPreviousWord, TStep::Word, false, true},
        {QKeySequence::MoveToStartOfLine, TStep::Edge, false, false},
        {QKeySequence::MoveToEndOfLine, TStep::Edge, true, false},
        {QKeySequence::MoveToStartOfBlock, TStep::Edge, false, false},
        {QKeySequence::MoveToEndOfBlock, TStep::Edge, true, false},
        {QKeySequence::MoveToStartOfDocument, TStep::Edge, false, false},
        {QKeySequence::MoveToEndOfDocument, TStep::Edge, true, false},
        {QKeySequence::SelectStartOfLine, TStep::Edge, false, true},
        {QKeySequence::SelectEndOfLine, TStep::Edge, true, true},
        {QKeySequence::SelectStartOfBlock, TStep::Edge, false, true},
        {QKeySequence::SelectEndOfBlock, TStep::Edge, true, true},
        {QKeySequence::SelectStartOfDocument, TStep::Edge, false, true},
        {QKeySequence::SelectEndOfDocument, TStep::Edge, true, true},
    };
    for (const TMove& move : Moves) {
        if (event->matches(move.Key)) {
            Move(move.Step, move.Forward, move.Select);
            return;
        }
    }

    EnsureLayout();
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::Cut)) {
        cut();
    } else if (event->matches(QKeySequence::Paste)) {
        paste();
    } else if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        undo();
    } else if (event->matches(QKeySequence::DeleteStartOfWord)) {
        Replace(hasSelectedText() ? selectionStart() : Step(cursor, TStep::Word, false),
                selectionEnd(), QString());
    } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
        Replace(selectionStart(),
                hasSelectedText() ? selectionEnd() : Step(cursor, TStep::Word, true), QString());
    } else if (event->key() == Qt::Key_Backspace) {
        Replace(hasSelectedText() ? selectionStart() : Step(cursor, TStep::Character, false),
                selectionEnd(), QString());
    } else if (event->matches(QKeySequence::Delete)) {
        Replace(selectionStart(),
                hasSelectedText() ? selectionEnd() : Step(cursor, TStep::Character, true),
                QString());
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
               event->text().isEmpty() || !event->text().at(0).isPrint() ||
               (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        event->ignore();  // Enter and shortcuts belong to the window
    } else {
        insert(event->text());
    }
}

void TEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (event->preeditString() != preedit) {
        preedit = event->preeditString();
        layoutValid = false;
        update();
    }
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        const int from =
            std::clamp(selectionStart() + event->replacementStart(), 0, int(wholeText.size()));
        const int to = hasSelectedText() ? selectionEnd()
                                         : std::clamp(from + event->replacementLength(), 0,
                                                      int(wholeText.size()));
        Replace(from, to, event->commitString());
    }
    event->accept();
}

QVariant TEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    // The text about the cursor, as far as it is laid out.
    const int surroundingStart = std::max(0, cursor - LayoutReach);
    switch (query) {
        case Qt::ImEnabled:
            return true;
        case Qt::ImCursorRectangle: {
            const QRect area = TextRect();
            return QRect(CursorX(cursor), area.top(), 1, area.height());
        }
        case Qt::ImFont:
            return font();
        case Qt::ImSurroundingText:
            return wholeText.mid(surroundingStart, 2 * LayoutReach);
        case Qt::ImCursorPosition:
            return cursor - surroundingStart;
        case Qt::ImAnchorPosition:
            return std::clamp(anchor - surroundingStart, 0, 2 * LayoutReach);
        case Qt::ImCurrentSelection:
            return selectedText();
        case Qt::ImHints:
            return int(inputMethodHints());
        default:
            return QWidget::inputMethodQuery(query);
    }
}

void TEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return QWidget::mousePressEvent(event);
    }
    PlaceCursor(PositionAt(event->position().toPoint().x()),
                event->modifiers() & Qt::ShiftModifier);
}

void TEdit::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) {
        PlaceCursor(PositionAt(event->position().toPoint().x()), true);
    }
}

void TEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return QWidget::mouseDoubleClickEvent(event);
    }
    const int at = PositionAt(event->position().toPoint().x());
    anchor = Step(std::min(at + 1, int(wholeText.size())), TStep::Word, false);
    PlaceCursor(Step(anchor, TStep::Word, true), true);
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    const auto add = [&](const QString& text, QKeySequence shortcut, bool enabled,
                         const std::function<void()>& action) {
        QAction* item = menu.addAction(text);
        item->setShortcut(shortcut);
        item->setEnabled(enabled);
        connect(item, &QAction::triggered, this, action);
    };
    add(tr("&Undo"), QKeySequence::Undo, true, [this] { undo(); });
    menu.addSeparator();
    add(tr("Cu&t"), QKeySequence::Cut, hasSelectedText(), [this] { cut(); });
    add(tr("&Copy"), QKeySequence::Copy, hasSelectedText(), [this] { copy(); });
    add(tr("&Paste"), QKeySequence::Paste, true, [this] { paste(); });
    add(tr("Delete"), QKeySequence(), hasSelectedText(), [this] { insert(QString()); });
    menu.addSeparator();
    add(tr("Select All"), QKeySequence::SelectAll, !wholeText.isEmpty(), [this] { selectAll(); });
    menu.exec(event->globalPos());
}

void TEdit::focusInEvent(QFocusEvent* event) {
    RestartBlinking();
    QWidget::focusInEvent(event);
}

void TEdit::focusOutEvent(QFocusEvent* event) {
    blinking.stop();
    cursorShown = false;
    QWidget::focusOutEvent(event);
}

void TEdit::timerEvent(QTimerEvent* event) {
    if (event->timerId() != blinking.timerId()) {
        return QWidget::timerEvent(event);
    }
    cursorShown = !cursorShown;
    update();
}

void TEdit::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        layoutValid = false;
        ScrollToCursor();
    }
    QWidget::changeEvent(event);
}

void TEdit::RestartBlinking() {
    cursorShown = true;
    const int interval = QApplication::cursorFlashTime() / 2;
    if (hasFocus() && interval > 0) {
        blinking.start(interval, this);
    } else {
        blinking.stop();
    }
}

void TEdit::NotifyAccessibility(bool textChanged) {
    if (!QAccessible::isActive()) {
        return;
    }
    if (textChanged) {
        QAccessibleTextUpdateEvent changed(this, 0, undoText, wholeText);
        QAccessible::updateAccessibility(&changed);
    }
    QAccessibleTextCursorEvent moved(this, cursor);
    QAccessible::updateAccessibility(&moved);
}

}  // namespace kestrova
