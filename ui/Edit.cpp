#include "Edit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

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

// `text` as a line edit draws it: controls (but the tab) and the line and paragraph separators
// shown as blanks, one for one, so that positions stay as they are and nothing breaks the line.
QString Displayed(QString text) {
    for (QChar& c : text) {
        if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator) {
            c = u' ';
        }
    }
    return text;
}

// A line edit's words (a text layout's word steps): runs of characters that are neither blanks
// nor word separators, or runs of separators, each with the blanks after it. Both tests look
// at one character only, so a step is found in the whole text at the cost of the words it
// crosses, however far it lies outside the laid-out stretch.
bool IsWordSeparator(QChar c) {
    // Looked up in a table of the ASCII characters: a step may cross ten million of them.
    static constexpr std::array<bool, 128> separators = [] {
        std::array<bool, 128> table{};
        for (const char16_t separator : std::u16string_view(u".,?!@#$:;-<>[](){}=/+%&^*'\"`~|")) {
            table[separator] = true;
        }
        return table;
    }();
    return c.unicode() < separators.size() && separators[c.unicode()];
}

// A blank as the line edit lays it out: a space, or a character drawn as one (see Displayed).
bool IsWordBlank(QChar c) {
    return c.unicode() < 0x20 || c.isSpace();
}

// Where a step to the next word from `position` ends: past the word or the separators there,
// and the blanks after them.
int NextWordStop(const QString& text, int position) {
    const int size = int(text.size());
    if (position < 0 || position >= size) {
        return position;
    }
    if (IsWordSeparator(text.at(position))) {
        do {
            ++position;
        } while (position < size && IsWordSeparator(text.at(position)));
    } else {
        while (position < size && !IsWordBlank(text.at(position)) &&
               !IsWordSeparator(text.at(position))) {
            ++position;
        }
    }
    while (position < size && IsWordBlank(text.at(position))) {
        ++position;
    }
    return position;
}

// Where a step to the previous word from `position` ends: back over the blanks, then to the
// start of the word or the separators before them.
int PreviousWordStop(const QString& text, int position) {
    if (position <= 0 || position > int(text.size())) {
        return position;
    }
    while (position > 0 && IsWordBlank(text.at(position - 1))) {
        --position;
    }
    if (position > 0 && IsWordSeparator(text.at(position - 1))) {
        do {
            --position;
        } while (position > 0 && IsWordSeparator(text.at(position - 1)));
    } else {
        while (position > 0 && !IsWordBlank(text.at(position - 1)) &&
               !IsWordSeparator(text.at(position - 1))) {
            --position;
        }
    }
    return position;
}

// What a text tells of its direction: its first strong character outside every isolate (its
// index, or -1 when it has none) and whether that reads right to left.
struct TDirectionScan {
    int decidedAt = -1;
    bool rightToLeft = false;
};

TDirectionScan ScanDirection(QStringView text) {
    TDirectionScan scan;
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (c < 0x80 && !((c | 0x20) >= 'a' && (c | 0x20) <= 'z')) {
            continue;  // no ASCII character but a letter is strong or an isolate
        }
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
        } else if (QChar::isSurrogate(c)) {
            continue;  // half a character tells nothing
        }
        switch (QChar::direction(c)) {
            case QChar::DirLRI:
            case QChar::DirRLI:
            case QChar::DirFSI:
                ++depth;
                break;
            case QChar::DirPDI:
                depth = std::max(0, depth - 1);
                break;
            case QChar::DirL:
            case QChar::DirR:
            case QChar::DirAL:
                if (depth == 0 && scan.decidedAt < 0) {
                    scan.decidedAt = int(i);
                    scan.rightToLeft = QChar::direction(c) != QChar::DirL;
                }
                break;
            default:
                break;
        }
        if (c > 0xFFFF) {
            ++i;
        }
    }
    return scan;
}

// Whether `text` holds neither a strong character nor an isolate's control, so that it cannot
// change a text's direction; it stops at the first that it meets.
bool Neutral(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (c < 0x80) {
            if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') {
                return false;
            }
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        switch (QChar::direction(c)) {
            case QChar::DirL:
            case QChar::DirR:
            case QChar::DirAL:
            case QChar::DirLRI:
            case QChar::DirRLI:
            case QChar::DirFSI:
            case QChar::DirPDI:
                return false;
            default:
                break;
        }
    }
    return true;
}

// The menu's item text with its shortcut after a tab, as a line edit's menu shows it.
QString MenuText(const char* text, QKeySequence::StandardKey key) {
    QString shown = QCoreApplication::translate("QLineEdit", text);
    if (!QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus)) {
        const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
        if (!shortcut.isEmpty()) {
            shown += u'\t' + shortcut;
        }
    }
    return shown;
}

void Notify(QAccessibleEvent&& event) {
    QAccessible::updateAccessibility(&event);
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
            *end = *start + int(Edit()->selectedText().size());
        }
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { Edit()->setSelection(start, end); }
    void removeSelection(int) override { Edit()->deselect(); }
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
    // answers no offsets at all there, as it does for any boundary in an empty text). The word
    // or sentence at the end is the last one. Characters, words and sentences are found as a
    // line edit finds them, by the text's boundaries, with a search that always ends: Qt's own
    // search runs forever from the end of the text or from inside a character of two UTF-16
    // units, and the line edit hangs there.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        const int length = characterCount();
        const bool atEnd = offset == length || offset == -1;
        if (atEnd && (boundary == QAccessible::CharBoundary || length == 0)) {
            *start = *end = length;
            return QString();
        }
        if (offset < 0 || offset > length) {
            *start = *end = -1;
            return QString();
        }
        switch (boundary) {
            case QAccessible::CharBoundary:
                return PieceAt(QTextBoundaryFinder::Grapheme, offset, start, end);
            case QAccessible::WordBoundary:
                return PieceAt(QTextBoundaryFinder::Word, atEnd ? length - 1 : offset, start, end);
            case QAccessible::SentenceBoundary:
                return PieceAt(QTextBoundaryFinder::Sentence, atEnd ? length - 1 : offset, start,
                               end);
            default:
                return QAccessibleTextInterface::textAtOffset(offset, boundary, start, end);
        }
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

    // The piece of the kind `type` about `offset`: back to the nearest start or end of an item
    // (or the text's start), then on to the next one (or the text's end).
    QString PieceAt(QTextBoundaryFinder::BoundaryType type, int offset, int* start,
                    int* end) const {
        const QString whole = Edit()->text();
        const auto edges = QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
        QTextBoundaryFinder finder(type, whole);
        finder.setPosition(offset);
        while (!(finder.boundaryReasons() & edges) && finder.toPreviousBoundary() > 0) {
        }
        *start = std::max<int>(0, int(finder.position()));
        finder.setPosition(*start);
        qsizetype next = finder.toNextBoundary();
        while (next >= 0 && next < whole.size() && !(finder.boundaryReasons() & edges)) {
            next = finder.toNextBoundary();
        }
        *end = next < 0 ? int(whole.size()) : int(next);
        return whole.mid(*start, *end - *start);
    }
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
    layout.setCacheEnabled(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_KeyCompression);
    setAttribute(Qt::WA_MacShowFocusRect);
    setCursor(Qt::IBeamCursor);
    setBackgroundRole(QPalette::Base);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    setMouseTracking(true);
    setAcceptDrops(true);
}

// The public steps, each as the line edit's.

void TEdit::setText(const QString& text) {
    InternalSetText(text);
}

void TEdit::setCursorPosition(int position) {
    if (position <= int(wholeText.size())) {
        MoveCursor(std::max(0, position), false);
    }
}

QString TEdit::selectedText() const {
    return hasSelectedText() ? wholeText.mid(selStart, selEnd - selStart) : QString();
}

void TEdit::setSelection(int start, int end) {
    SelectLength(start, end - start);
}

// A line edit's selection of `length` characters from `start` (backwards when negative), cut
// at the text's ends; a start outside the text selects nothing.
void TEdit::SelectLength(int start, int length) {
    const int size = int(wholeText.size());
    if (start < 0 || start > size) {
        return;
    }
    CommitPreedit();
    if (length > 0) {
        if (start == selStart && start + length == selEnd && cursor == selEnd) {
            return;
        }
        selStart = start;
        selEnd = cursor = std::min(start + length, size);
    } else if (length < 0) {
        if (start == selEnd && start + length == selStart && cursor == selStart) {
            return;
        }
        selStart = cursor = std::max(start + length, 0);
        selEnd = start;
    } else if (selStart != selEnd) {
        selStart = selEnd = 0;
        cursor = start;
    } else {
        cursor = start;
        EmitCursorPositionChanged();
        return;
    }
    EmitSelectionChanged();
    EmitCursorPositionChanged();
}

void TEdit::selectAll() {
    selStart = selEnd = cursor = 0;
    MoveCursor(int(wholeText.size()), true);
}

void TEdit::deselect() {
    InternalDeselect();
    FinishChange();
}

void TEdit::insert(const QString& text) {
    RemoveSelectedText();
    InternalInsert(text);
    FinishChange();
}

void TEdit::cut() {
    if (hasSelectedText()) {
        copy();
        Delete();
    }
}

void TEdit::copy() const {
    CopyTo(false);
}

void TEdit::paste() {
    Paste(false);
}

void TEdit::undo() {
    if (hasFocus()) {
        QGuiApplication::inputMethod()->reset();
    }
    InternalUndo();
    FinishChange();
}

void TEdit::redo() {
    if (hasFocus()) {
        QGuiApplication::inputMethod()->reset();
    }
    InternalRedo();
    FinishChange();
}

QMenu* TEdit::createStandardContextMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    const auto add = [&](const QString& text, bool enabled, const char* icon, auto slot) {
        QAction* action = menu->addAction(text);
        action->setEnabled(enabled);
        const QIcon themed = QIcon::fromTheme(QLatin1String(icon));
        if (!themed.isNull()) {
            action->setIcon(themed);
        }
        connect(action, &QAction::triggered, this, slot);
    };
    add(MenuText("&Undo", QKeySequence::Undo), isUndoAvailable(), "edit-undo", &TEdit::undo);
    add(MenuText("&Redo", QKeySequence::Redo), isRedoAvailable(), "edit-redo", &TEdit::redo);
    menu->addSeparator();
    add(MenuText("Cu&t", QKeySequence::Cut), hasSelectedText(), "edit-cut", &TEdit::cut);
    add(MenuText("&Copy", QKeySequence::Copy), hasSelectedText(), "edit-copy", &TEdit::copy);
    add(MenuText("&Paste", QKeySequence::Paste), !QGuiApplication::clipboard()->text().isEmpty(),
        "edit-paste", &TEdit::paste);
    add(QCoreApplication::translate("QLineEdit", "Delete"),
        !wholeText.isEmpty() && hasSelectedText(), "edit-delete", &TEdit::DeleteSelected);
    menu->addSeparator();
    add(MenuText("Select All", QKeySequence::SelectAll),
        !wholeText.isEmpty() && !(selStart == 0 && selEnd == int(wholeText.size())),
        "edit-select-all", &TEdit::selectAll);
    return menu;
}

// The history of changes.

void TEdit::AddCommand(TCommand command) {
    history.erase(history.begin() + undoState, history.end());
    if (separator && undoState > 0 && history.back().type != TCommandType::Separator) {
        // Where redo leaves the cursor at the boundary: a line edit records it after the
        // first character of an insertion.
        const int at = command.type == TCommandType::Insert ? command.position + 1 : cursor;
        history.push_back({TCommandType::Separator, at, QString(), selStart, selEnd});
    }
    separator = false;
    // A run of the same kind of change, one next to the other, is one command.
    if (!history.empty()) {
        TCommand& last = history.back();
        const bool same = last.type == command.type &&
                          last.selectionStart == command.selectionStart &&
                          last.selectionEnd == command.selectionEnd;
        const int position = command.position;
        if (same && command.type == TCommandType::Insert &&
            last.position + last.text.size() == position) {
            last.text += command.text;
            undoState = int(history.size());
            return;
        }
        if (same && command.type == TCommandType::Remove &&
            position + command.text.size() == last.position) {
            last.text.prepend(command.text);
            last.position = position;
            undoState = int(history.size());
            return;
        }
        if (same && command.type == TCommandType::Delete && last.position == position) {
            last.text += command.text;
            undoState = int(history.size());
            return;
        }
    }
    history.push_back(std::move(command));
    undoState = int(history.size());
}

void TEdit::InternalInsert(const QString& text) {
    if (hasSelectedText()) {
        AddCommand({TCommandType::SetSelection, cursor, QString(), selStart, selEnd});
    }
    Notify(QAccessibleTextInsertEvent(this, cursor, text));
    if (!text.isEmpty()) {
        AddCommand({TCommandType::Insert, cursor, text, -1, -1});
        ReplaceText(cursor, cursor, text);
        cursor += int(text.size());
    }
    textDirty = true;
}

void TEdit::InternalDelete(int count, bool backspace) {
    if (cursor >= int(wholeText.size())) {
        return;
    }
    const QString removed = wholeText.mid(cursor, count);
    AddCommand({backspace ? TCommandType::Remove : TCommandType::Delete, cursor, removed, -1, -1});
    Notify(QAccessibleTextRemoveEvent(this, cursor, removed));
    ReplaceText(cursor, cursor + int(removed.size()), QString());
    textDirty = true;
}

void TEdit::RemoveSelectedText() {
    if (selStart >= selEnd || selEnd > int(wholeText.size())) {
        return;
    }
    Separate();
    AddCommand({TCommandType::SetSelection, cursor, QString(), selStart, selEnd});
    if (selStart <= cursor && cursor < selEnd) {
        // The cursor inside: the part up to the cursor's character, then the rest, so that
        // undo brings the cursor back where it was.
        AddCommand({TCommandType::DeleteSelection, selStart,
                    wholeText.mid(selStart, cursor - selStart + 1), -1, 1});
        if (selEnd - 1 > cursor) {
            AddCommand({TCommandType::DeleteSelection, selStart,
                        wholeText.mid(cursor + 1, selEnd - cursor - 1), -1, -1});
        }
    } else {
        AddCommand({TCommandType::RemoveSelection, selStart,
                    wholeText.mid(selStart, selEnd - selStart), -1, -1});
    }
    Notify(QAccessibleTextRemoveEvent(this, selStart, wholeText.mid(selStart, selEnd - selStart)));
    ReplaceText(selStart, selEnd, QString());
    if (cursor > selStart) {
        cursor -= std::min(cursor, selEnd) - selStart;
    }
    InternalDeselect();
    textDirty = true;
}

void TEdit::InternalDeselect() {
    selectionDirty |= selEnd > selStart;
    selStart = selEnd = 0;
}

void TEdit::InternalUndo() {
    if (!isUndoAvailable()) {
        return;
    }
    InternalDeselect();
    while (undoState > 0) {
        const TCommand& command = history[--undoState];
        const int length = int(command.text.size());
        switch (command.type) {
            case TCommandType::Insert:
                Notify(QAccessibleTextRemoveEvent(this, command.position, command.text));
                ReplaceText(command.position, command.position + length, QString());
                cursor = command.position;
                break;
            case TCommandType::SetSelection:
                selStart = command.selectionStart;
                selEnd = command.selectionEnd;
                cursor = command.position;
                break;
            case TCommandType::Remove:
            case TCommandType::RemoveSelection:
            case TCommandType::Delete:
            case TCommandType::DeleteSelection:
                Notify(QAccessibleTextInsertEvent(this, command.position, command.text));
                ReplaceText(command.position, command.position, command.text);
                cursor = command.type == TCommandType::Delete ? command.position
                         : command.type == TCommandType::DeleteSelection
                             ? command.position + length - 1
                             : command.position + length;
                break;
            case TCommandType::Separator:
                continue;
        }
        if (undoState > 0) {
            const TCommandType next = history[undoState - 1].type;
            if (next != command.type && next < TCommandType::RemoveSelection &&
                (command.type < TCommandType::RemoveSelection || next == TCommandType::Separator)) {
                break;
            }
        }
    }
    textDirty = true;
    EmitCursorPositionChanged();
}

void TEdit::InternalRedo() {
    if (!isRedoAvailable()) {
        return;
    }
    InternalDeselect();
    while (undoState < int(history.size())) {
        const TCommand& command = history[undoState++];
        const int length = int(command.text.size());
        switch (command.type) {
            case TCommandType::Insert:
                Notify(QAccessibleTextInsertEvent(this, command.position, command.text));
                ReplaceText(command.position, command.position, command.text);
                cursor = command.position + length;
                break;
            case TCommandType::SetSelection:
            case TCommandType::Separator:
                selStart = command.selectionStart;
                selEnd = command.selectionEnd;
                cursor = command.position;
                break;
            case TCommandType::Remove:
            case TCommandType::Delete:
            case TCommandType::RemoveSelection:
            case TCommandType::DeleteSelection:
                Notify(QAccessibleTextRemoveEvent(this, command.position, command.text));
                ReplaceText(command.position, command.position + length, QString());
                selStart = command.selectionStart;
                selEnd = command.selectionEnd;
                cursor = command.position;
                break;
        }
        if (undoState < int(history.size())) {
            const TCommandType next = history[undoState].type;
            if (next != command.type && command.type < TCommandType::RemoveSelection &&
                next != TCommandType::Separator &&
                (next < TCommandType::RemoveSelection || command.type == TCommandType::Separator)) {
                break;
            }
        }
    }
    textDirty = true;
    EmitCursorPositionChanged();
}

void TEdit::InternalSetText(const QString& text) {
    InternalDeselect();
    if (hasFocus()) {
        QGuiApplication::inputMethod()->reset();
    }
    const QString before = wholeText;
    wholeText = text;
    changedFrom = 0;
    directionKnown = false;
    layoutValid = false;
    history.clear();
    undoState = 0;
    separator = false;
    cursor = int(wholeText.size());
    textDirty = before != wholeText;
    FinishChange();
    if (before.isEmpty()) {
        QAccessibleTextInsertEvent event(this, 0, text);
        event.setCursorPosition(cursor);
        QAccessible::updateAccessibility(&event);
    } else if (text.isEmpty()) {
        QAccessibleTextRemoveEvent event(this, 0, before);
        event.setCursorPosition(cursor);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextUpdateEvent event(this, 0, before, text);
        event.setCursorPosition(cursor);
        QAccessible::updateAccessibility(&event);
    }
}

void TEdit::FinishChange() {
    if (textDirty) {
        textDirty = false;
        layoutValid = false;
        emit textChanged();
        update();
    }
    if (selectionDirty) {
        selectionDirty = false;
        EmitSelectionChanged();
    }
    EmitCursorPositionChanged();
}

void TEdit::Backspace() {
    if (hasSelectedText()) {
        RemoveSelectedText();
    } else if (cursor > 0) {
        // One code point back, as a line edit: a mark typed last goes alone.
        const bool pair = cursor >= 2 && wholeText.at(cursor - 1).isLowSurrogate() &&
                          wholeText.at(cursor - 2).isHighSurrogate();
        cursor -= pair ? 2 : 1;
        InternalDelete(pair ? 2 : 1, true);
    }
    FinishChange();
}

void TEdit::Delete() {
    if (hasSelectedText()) {
        RemoveSelectedText();
    } else {
        EnsureLayout();
        const int local = cursor - layoutStart;
        InternalDelete(layout.nextCursorPosition(local) - local, false);
    }
    FinishChange();
}

void TEdit::DeleteSelected() {
    if (!hasSelectedText()) {
        return;
    }
    if (hasFocus()) {
        QGuiApplication::inputMethod()->reset();
    }
    RemoveSelectedText();
    Separate();
    FinishChange();
}

void TEdit::Paste(bool fromSelection) {
    const QString pasted = QGuiApplication::clipboard()->text(
        fromSelection ? QClipboard::Selection : QClipboard::Clipboard);
    if (!pasted.isEmpty() || hasSelectedText()) {
        Separate();  // a step of its own
        insert(pasted);
        Separate();
    }
}

void TEdit::CopyTo(bool selection) const {
    const QString selected = selectedText();
    if (!selected.isEmpty()) {
        QGuiApplication::clipboard()->setText(
            selected, selection ? QClipboard::Selection : QClipboard::Clipboard);
    }
}

void TEdit::MoveCursor(int position, bool mark) {
    CommitPreedit();
    if (position != cursor) {
        Separate();
    }
    if (mark) {
        const bool selected = selEnd > selStart;
        const int anchor = selected && cursor == selStart ? selEnd
                           : selected && cursor == selEnd ? selStart
                                                          : cursor;
        selStart = std::min(anchor, position);
        selEnd = std::max(anchor, position);
    } else {
        InternalDeselect();
    }
    cursor = position;
    if (mark || selectionDirty) {
        selectionDirty = false;
        EmitSelectionChanged();
    }
    EmitCursorPositionChanged();
}

void TEdit::CursorForward(bool mark, int steps) {
    EnsureLayout();
    int local = cursor - layoutStart;
    for (; steps > 0; --steps) {
        local = layout.nextCursorPosition(local);
    }
    for (; steps < 0; ++steps) {
        local = layout.previousCursorPosition(local);
    }
    MoveCursor(layoutStart + local, mark);
}

void TEdit::CursorWord(bool forward, bool mark) {
    MoveCursor(forward ? NextWordStop(wholeText, cursor) : PreviousWordStop(wholeText, cursor),
               mark);
}

// The word at `position`, without the blanks after it, as a line edit's double click takes it.
void TEdit::SelectWordAt(int position) {
    const int next = std::min(position + 1, int(wholeText.size()));
    const int start = PreviousWordStop(wholeText, next);
    MoveCursor(start, false);
    int end = NextWordStop(wholeText, start);
    while (end > position && wholeText.at(end - 1).isSpace()) {
        --end;
    }
    MoveCursor(end, true);
}

void TEdit::EmitCursorPositionChanged() {
    if (cursor == lastCursor) {
        return;
    }
    lastCursor = cursor;
    update();
    updateMicroFocus();
    emit cursorPositionChanged();
    if (!hasSelectedText()) {  // otherwise the selection's event tells of the cursor
        Notify(QAccessibleTextCursorEvent(this, cursor));
    }
}

void TEdit::EmitSelectionChanged() {
    if (preedit.isEmpty()) {
        QStyleOptionFrame option = FrameOption();
        SetCursorVisible(
            hasSelectedText()
                ? style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, this)
                : hasFocus());
    }
    update();
    updateMicroFocus();
    emit selectionChanged();
    QAccessibleTextSelectionEvent event(this, hasSelectedText() ? selStart : -1,
                                        hasSelectedText() ? selEnd : -1);
    event.setCursorPosition(cursor);
    QAccessible::updateAccessibility(&event);
}

void TEdit::CommitPreedit() {
    if (!ComposeMode()) {
        return;
    }
    QGuiApplication::inputMethod()->commit();
    if (!ComposeMode()) {
        return;
    }
    preeditCursor = 0;
    preedit.clear();
    preeditFormats.clear();
    layoutValid = false;
    update();
}

// The text and what is known of it.

void TEdit::ReplaceText(int from, int to, const QString& with) {
    if (directionKnown && !(directionDecidedAt >= 0 && from > directionDecidedAt)) {
        // A change before the deciding character keeps the direction when it neither takes
        // nor brings a strong character or an isolate.
        if (Neutral(QStringView(wholeText).mid(from, to - from)) && Neutral(with)) {
            if (directionDecidedAt >= 0) {
                directionDecidedAt += int(with.size()) - (to - from);
            }
        } else {
            directionKnown = false;
        }
    }
    wholeText.replace(from, to - from, with);
    changedFrom = std::min(changedFrom, from);
    layoutValid = false;
}

Qt::LayoutDirection TEdit::TextDirection() const {
    if (!directionKnown) {
        const TDirectionScan scan = ScanDirection(wholeText);
        rightToLeft = scan.rightToLeft;
        directionDecidedAt = scan.decidedAt;
        directionKnown = true;
    }
    return rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
}

bool TEdit::SupportsSelection() const {
    return QGuiApplication::clipboard()->supportsSelection();
}

// Whether the platform's key bindings are X11's (KDE's, GNOME's): a line edit then keeps
// Ctrl+K, Ctrl+U and an arrow that ends a selection at its side.
bool TEdit::X11KeyBindings() const {
    return !QKeySequence::keyBindings(QKeySequence::DeleteCompleteLine).isEmpty();
}

// Keys.

bool TEdit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // The keys the box uses itself are not the window's shortcuts.
        auto* key = static_cast<QKeyEvent*>(event);
        static const QKeySequence::StandardKey Own[] = {
            QKeySequence::Copy,
            QKeySequence::MoveToNextWord,
            QKeySequence::MoveToPreviousWord,
            QKeySequence::MoveToStartOfLine,
            QKeySequence::MoveToEndOfLine,
            QKeySequence::MoveToStartOfDocument,
            QKeySequence::MoveToEndOfDocument,
            QKeySequence::SelectNextWord,
            QKeySequence::SelectPreviousWord,
            QKeySequence::SelectStartOfLine,
            QKeySequence::SelectEndOfLine,
            QKeySequence::SelectStartOfBlock,
            QKeySequence::SelectEndOfBlock,
            QKeySequence::SelectStartOfDocument,
            QKeySequence::SelectAll,
            QKeySequence::SelectEndOfDocument,
            QKeySequence::Paste,
            QKeySequence::Cut,
            QKeySequence::Redo,
            QKeySequence::Undo,
            QKeySequence::DeleteCompleteLine,
        };
        const bool own = std::any_of(std::begin(Own), std::end(Own),
                                     [&](QKeySequence::StandardKey k) { return key->matches(k); });
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        const bool plain = modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier ||
                           modifiers == Qt::KeypadModifier;
        const int code = key->key();
        if (own ||
            (plain && (code < Qt::Key_Escape || code == Qt::Key_Delete ||
                       code == Qt::Key_Backspace || code == Qt::Key_Home || code == Qt::Key_End ||
                       code == Qt::Key_Left || code == Qt::Key_Right))) {
            key->accept();
        }
    } else if (event->type() == QEvent::ContextMenu && ComposeMode()) {
        return true;
    } else if (event->type() == QEvent::KeyRelease) {
        UpdateCursorBlinking();
    } else if (event->type() == QEvent::WindowActivate) {
        // A selection made while the box had no focus ends when its window comes back.
        QTimer::singleShot(0, this, [this] {
            if (!hasFocus() && hasSelectedText()) {
                deselect();
            }
        });
    }
    return QWidget::event(event);
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return) {
        event->ignore();  // Enter belongs to the window
        return;
    }
    if (ProcessKey(event)) {
        if (SupportsSelection()) {
            CopyTo(true);
        }
        event->accept();
    } else if (IsAcceptableInput(event)) {
        insert(event->text());
        event->accept();
    } else {
        event->ignore();
        return;
    }
    UpdateCursorBlinking();
}

// Does what a known key does, as a line edit; false for a key that is no command.
bool TEdit::ProcessKey(QKeyEvent* event) {
    const bool leftToRight = TextDirection() == Qt::LeftToRight;
    const int forward = leftToRight ? 1 : -1;
    const bool collapse = X11KeyBindings();  // an arrow ends a selection at its side
    if (event->matches(QKeySequence::Undo)) {
        undo();
    } else if (event->matches(QKeySequence::Redo)) {
        redo();
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::Paste)) {
        const bool primary = X11KeyBindings() &&
                             event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                             event->key() == Qt::Key_Insert;
        Paste(primary);
    } else if (event->matches(QKeySequence::Cut)) {
        cut();
    } else if (event->matches(QKeySequence::DeleteEndOfLine)) {
        SelectLength(cursor, int(wholeText.size()));
        copy();
        Delete();
    } else if (event->matches(QKeySequence::MoveToStartOfLine) ||
               event->matches(QKeySequence::MoveToStartOfBlock)) {
        MoveCursor(0, false);
    } else if (event->matches(QKeySequence::MoveToEndOfLine) ||
               event->matches(QKeySequence::MoveToEndOfBlock)) {
        MoveCursor(int(wholeText.size()), false);
    } else if (event->matches(QKeySequence::SelectStartOfLine) ||
               event->matches(QKeySequence::SelectStartOfBlock)) {
        MoveCursor(0, true);
    } else if (event->matches(QKeySequence::SelectEndOfLine) ||
               event->matches(QKeySequence::SelectEndOfBlock)) {
        MoveCursor(int(wholeText.size()), true);
    } else if (event->matches(QKeySequence::MoveToNextChar)) {
        if (hasSelectedText() && collapse) {
            MoveCursor(selEnd, false);
        } else {
            CursorForward(false, forward);
        }
    } else if (event->matches(QKeySequence::SelectNextChar)) {
        CursorForward(true, forward);
    } else if (event->matches(QKeySequence::MoveToPreviousChar)) {
        if (hasSelectedText() && collapse) {
            MoveCursor(selStart, false);
        } else {
            CursorForward(false, -forward);
        }
    } else if (event->matches(QKeySequence::SelectPreviousChar)) {
        CursorForward(true, -forward);
    } else if (event->matches(QKeySequence::MoveToNextWord)) {
        CursorWord(leftToRight, false);
    } else if (event->matches(QKeySequence::MoveToPreviousWord)) {
        CursorWord(!leftToRight, false);
    } else if (event->matches(QKeySequence::SelectNextWord)) {
        CursorWord(leftToRight, true);
    } else if (event->matches(QKeySequence::SelectPreviousWord)) {
        CursorWord(!leftToRight, true);
    } else if (event->matches(QKeySequence::Delete)) {
        Delete();
    } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
        CursorWord(true, true);  // a selection grows to the word's end, then goes
        Delete();
    } else if (event->matches(QKeySequence::DeleteStartOfWord)) {
        CursorWord(false, true);
        if (hasSelectedText()) {  // at the start, nothing after the cursor goes
            Delete();
        }
    } else if (event->matches(QKeySequence::DeleteCompleteLine)) {
        SelectLength(0, int(wholeText.size()));
        copy();
        Delete();
    } else if (event->modifiers() & Qt::ControlModifier) {
        switch (event->key()) {
            case Qt::Key_Backspace:
                CursorWord(false, true);
                Delete();
                return true;
            case Qt::Key_Up:
            case Qt::Key_Down:
                return true;  // a line edit's completion keys: nothing to complete here
            default:
                return false;
        }
    } else if (event->key() == Qt::Key_Backspace) {
        Backspace();
    } else {
        return false;
    }
    return true;
}

// Whether a key's text is typed into the box: printable characters, formatting characters
// (ZWJ, ZWNJ, direction marks), private use and characters beyond 16 bits, not with Ctrl.
bool TEdit::IsAcceptableInput(const QKeyEvent* event) const {
    const QString text = event->text();
    if (text.isEmpty()) {
        return false;
    }
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format) {
        return true;
    }
    if (event->modifiers() == Qt::ControlModifier ||
        event->modifiers() == (Qt::ShiftModifier | Qt::ControlModifier)) {
        return false;
    }
    return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

// The input method.

void TEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    const bool gettingInput =
        !commit.isEmpty() || event->preeditString() != preedit || event->replacementLength() > 0;
    bool cursorChanged = false;
    bool selectionChange = false;
    if (gettingInput) {
        RemoveSelectedText();  // composing over a selection replaces it
    }
    int after = cursor;  // the cursor after the commit
    if (event->replacementStart() <= 0) {
        after +=
            int(commit.size()) - std::min(-event->replacementStart(), event->replacementLength());
    }
    cursor = std::max(0, cursor + event->replacementStart());
    if (event->replacementLength() > 0) {
        selStart = cursor;
        selEnd = selStart + event->replacementLength();
        RemoveSelectedText();
    }
    if (!commit.isEmpty()) {
        InternalInsert(commit);
        cursorChanged = true;
    } else {
        cursor = std::clamp(after, 0, int(wholeText.size()));
    }
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type != QInputMethodEvent::Selection) {
            continue;
        }
        const int length = int(wholeText.size());
        cursor = std::clamp(attribute.start + attribute.length, 0, length);
        if (attribute.length != 0) {
            selStart = std::max(0, std::min(attribute.start, length));
            selEnd = cursor;
            if (selEnd < selStart) {
                std::swap(selStart, selEnd);
            }
            selectionChange = true;
        } else {
            selectionChange |= selStart != selEnd;
            selStart = selEnd = 0;
        }
        cursorChanged = true;
    }
    preedit = event->preeditString();
    preeditAt = cursor;
    const int oldPreeditCursor = preeditCursor;
    preeditCursor = int(preedit.size());
    hideCursor = false;
    preeditFormats.clear();
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            preeditCursor = attribute.start;
            hideCursor = attribute.length == 0;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format =
                qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
            if (format.isValid()) {
                QTextLayout::FormatRange range;
                range.start = attribute.start;
                range.length = attribute.length;
                range.format = format;
                preeditFormats << range;
            }
        }
    }
    layoutValid = false;
    update();
    if (cursorChanged) {
        EmitCursorPositionChanged();
    } else if (preeditCursor != oldPreeditCursor) {
        updateMicroFocus();
    }
    if (gettingInput) {
        FinishChange();
    }
    if (selectionChange) {
        EmitSelectionChanged();
    }
    event->accept();
}

QVariant TEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    return inputMethodQuery(query, QVariant());
}

QVariant TEdit::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const {
    // The text about the cursor, as far as it is laid out.
    const int surroundingStart = std::max(0, cursor - LayoutReach);
    const int surroundingLength = 2 * LayoutReach;
    const auto around = [&](int position) {
        // (A line edit's selection after some redos starts at -1; it is answered as it is.)
        return position < 0 ? position
                            : std::clamp(position - surroundingStart, 0, surroundingLength);
    };
    const auto rectangleAt = [&](int shown) {
        // As a line edit's: the cursor's width and some room on either side.
        const QTextLine line = layout.lineAt(0);
        const int x = int(std::lround(line.cursorToX(shown)));
        QStyleOptionFrame option = FrameOption();
        const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, this);
        const QRect area = TextRect();
        return QRect(int(std::lround(area.left() - scroll)) + x - 5, int(TextOrigin().y()),
                     width + 9, int(line.height()) + 1);
    };
    switch (query) {
        case Qt::ImCursorRectangle:
            ScrollToCursor();
            return rectangleAt(ShownCursor());
        case Qt::ImAnchorRectangle: {
            ScrollToCursor();
            if (!hasSelectedText()) {
                return rectangleAt(ShownCursor());
            }
            const int anchor = cursor == selStart ? selEnd : selStart;
            const int local = std::clamp(anchor - layoutStart, 0, int(layout.text().size()));
            return rectangleAt(local + std::max(0, preeditCursor));
        }
        case Qt::ImFont:
            return font();
        case Qt::ImCursorPosition: {
            const QPointF point = argument.toPointF();
            if (!point.isNull()) {
                return around(PositionAt(int(point.x())));
            }
            return around(cursor);
        }
        case Qt::ImSurroundingText:
            return wholeText.mid(surroundingStart, surroundingLength);
        case Qt::ImCurrentSelection:
            return selectedText();
        case Qt::ImAnchorPosition:
            if (!hasSelectedText()) {
                return around(cursor);
            }
            return around(cursor == selStart ? selEnd : selStart);
        default:
            return QWidget::inputMethodQuery(query);
    }
}

// A press or a release on the composed text goes to the input method.
bool TEdit::SendMouseToInputMethod(QMouseEvent* event) {
    if (!ComposeMode()) {
        return false;
    }
    const int inPreedit = PositionAt(event->position().toPoint().x()) - cursor;
    if (inPreedit < 0 || inPreedit > int(preedit.size())) {
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        QGuiApplication::inputMethod()->invokeAction(QInputMethod::Click, inPreedit);
    }
    return true;
}

// The mouse.

void TEdit::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    mousePressAt = at;
    if (SendMouseToInputMethod(event) || event->button() == Qt::RightButton) {
        return;
    }
    if (tripleClickTimer.isActive() &&
        (at - tripleClickAt).manhattanLength() < QApplication::startDragDistance()) {
        selectAll();
        return;
    }
    const bool mark = event->modifiers() & Qt::ShiftModifier;
    const int position = PositionAt(at.x());
    if (!mark && dragOut && event->button() == Qt::LeftButton && InSelection(at.x())) {
        if (!dragTimer.isActive()) {
            dragTimer.start(QApplication::startDragTime(), this);
        }
    } else {
        MoveCursor(position, mark);
    }
}

void TEdit::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->buttons() & Qt::LeftButton) {
        const int threshold = QGuiApplication::styleHints()->mouseQuickSelectionThreshold();
        const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
        if (dragTimer.isActive()) {
            if ((mousePressAt - at).manhattanLength() > QApplication::startDragDistance()) {
                Drag();
            }
        } else if (threshold > 0 && at.y() > mousePressAt.y() + threshold) {
            MoveCursor(rightToLeft ? 0 : int(wholeText.size()), true);
        } else if (threshold > 0 && at.y() + threshold < mousePressAt.y()) {
            MoveCursor(rightToLeft ? int(wholeText.size()) : 0, true);
        } else if (ComposeMode()) {
            const int start = PositionAt(mousePressAt.x());
            const int current = PositionAt(at.x());
            if (start != current) {
                setSelection(start, current);
            }
        } else {
            MoveCursor(PositionAt(at.x()), true);
        }
    }
    SendMouseToInputMethod(event);
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (SendMouseToInputMethod(event)) {
        return;
    }
    if (event->button() == Qt::LeftButton && dragTimer.isActive()) {
        dragTimer.stop();
        deselect();
        return;
    }
    if (SupportsSelection()) {
        if (event->button() == Qt::LeftButton) {
            CopyTo(true);  // what the mouse selected is the PRIMARY selection
        } else if (event->button() == Qt::MiddleButton) {
            deselect();
            Paste(true);
        }
    }
}

void TEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        SendMouseToInputMethod(event);
        return;
    }
    int position = PositionAt(event->position().toPoint().x());
    if (ComposeMode()) {
        // The composed text is committed first; the position moves with what it became.
        const int composedAt = cursor;
        const int inPreedit = position - cursor;
        const int composedLength = int(preedit.size());
        const int length = int(wholeText.size());
        CommitPreedit();
        const int grown = int(wholeText.size()) - length;
        if (inPreedit >= 0 && inPreedit <= composedLength) {
            position = grown == 0 ? -1 : std::clamp(position, composedAt, composedAt + grown);
        } else if (position > composedAt) {
            position += grown - composedLength;
        }
    }
    if (position >= 0) {
        SelectWordAt(position);
    }
    tripleClickTimer.start(QApplication::doubleClickInterval(), this);
    tripleClickAt = event->position().toPoint();
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// Drag and drop.

bool TEdit::InSelection(int x) const {
    if (!hasSelectedText()) {
        return false;
    }
    // The character under x, not the nearest place between characters.
    EnsureLayout();
    const int position = layoutStart + layout.lineAt(0).xToCursor(x - TextOrigin().x(),
                                                                  QTextLine::CursorOnCharacter);
    return position >= selStart && position < selEnd;
}

void TEdit::Drag() {
    dragTimer.stop();
    auto* data = new QMimeData;
    data->setText(selectedText());
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction);
    if (action == Qt::MoveAction && drag->target() != this) {
        RemoveSelectedText();
        FinishChange();
    }
}

void TEdit::dragEnterEvent(QDragEnterEvent* event) {
    dragMoveEvent(event);
}

void TEdit::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasFormat(QStringLiteral("text/plain"))) {
        event->acceptProposedAction();
        MoveCursor(PositionAt(event->position().toPoint().x()), false);
        cursorVisible = true;
        update();
    }
}

void TEdit::dragLeaveEvent(QDragLeaveEvent*) {
    if (cursorVisible) {
        cursorVisible = false;
        update();
    }
}

void TEdit::dropEvent(QDropEvent* event) {
    const QString dropped = event->mimeData()->text();
    if (dropped.isNull()) {
        event->ignore();
        update();
        return;
    }
    const bool fromHere = event->source() == this;
    if (fromHere && event->dropAction() == Qt::CopyAction) {
        deselect();
    }
    const int at = PositionAt(event->position().toPoint().x());
    const int oldStart = hasSelectedText() ? selStart : -1;
    const int oldEnd = hasSelectedText() ? selEnd : -1;
    MoveCursor(at, false);
    cursorVisible = false;
    event->acceptProposedAction();
    insert(dropped);
    if (fromHere) {
        // A text moved within the box: the line edit selects it where it went.
        const int length = int(dropped.size());
        int start = at;
        if (event->dropAction() == Qt::MoveAction) {
            start = at > oldStart && at <= oldEnd ? oldStart : at > oldEnd ? at - length : at;
        }
        setSelection(start, start + length);
    }
}

// Focus, blinking and the look.

void TEdit::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason) &&
        !hasSelectedText()) {
        selectAll();  // a new text typed after Tab replaces the old one
    }
    UpdateCursorBlinking();
    QStyleOptionFrame option = FrameOption();
    if ((!hasSelectedText() && preedit.isEmpty()) ||
        style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, this)) {
        SetCursorVisible(true);
    }
    update();
}

void TEdit::focusOutEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        deselect();
    }
    SetCursorVisible(false);
    blinking.stop();
    QWidget::focusOutEvent(event);
}

void TEdit::timerEvent(QTimerEvent* event) {
    if (event->timerId() == blinking.timerId()) {
        blinkOn = !blinkOn;
        update();
    } else if (event->timerId() == dragTimer.timerId()) {
        Drag();
    } else if (event->timerId() == tripleClickTimer.timerId()) {
        tripleClickTimer.stop();
    } else {
        QWidget::timerEvent(event);
    }
}

void TEdit::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        layoutValid = false;
        update();
    } else if (event->type() == QEvent::ActivationChange) {
        update();  // the selection's inactive colours
    }
    QWidget::changeEvent(event);
}

void TEdit::UpdateCursorBlinking() {
    blinkOn = true;
    const int interval = QGuiApplication::styleHints()->cursorFlashTime() / 2;
    if (hasFocus() && interval > 0) {
        blinking.start(interval, this);
    } else {
        blinking.stop();
    }
    update();
}

void TEdit::SetCursorVisible(bool visible) {
    if (cursorVisible != visible) {
        cursorVisible = visible;
        update();
    }
}

// The laid-out stretch.

void TEdit::EnsureLayout() const {
    const int size = int(wholeText.size());
    const int oldStart = layoutStart;
    const int oldEnd = layoutStart + int(layout.text().size());
    const bool nearStart = layoutStart > 0 && cursor < layoutStart + LayoutMargin;
    const bool nearEnd = oldEnd < size && cursor > oldEnd - LayoutMargin;
    if (layoutValid && !nearStart && !nearEnd && cursor <= oldEnd && cursor >= layoutStart) {
        return;
    }
    int start = 0;
    int length = size;
    if (size > WholeLayoutLength) {
        start = std::clamp(cursor - LayoutReach, 0, size - WholeLayoutLength);
        length = WholeLayoutLength;
        if (start > 0 && wholeText.at(start).isLowSurrogate()) {
            --start;  // never half a character
        }
    }
    // The text keeps its place on the screen while the stretch moves under it, as a line edit
    // keeps its scrolling: a place laid out both before and after, and unchanged (the cursor,
    // or after a change the last place before it). A stretch that stays keeps its scrolling.
    const bool hadLayout = layout.lineCount() > 0 && start != oldStart;
    const bool changed = changedFrom != std::numeric_limits<int>::max();
    bool keepPlace = hadLayout;
    int anchor = 0;
    if (changed) {
        anchor = std::min(changedFrom, oldEnd);
        keepPlace = keepPlace && changedFrom >= oldStart && anchor >= start;
    } else {
        const int low = std::max(oldStart, start);
        const int high = std::min(oldEnd, start + length);
        keepPlace = keepPlace && low <= high;
        anchor = std::clamp(cursor, low, std::max(low, high));
    }
    const qreal screenX = keepPlace ? layout.lineAt(0).cursorToX(anchor - oldStart) - scroll : 0;
    changedFrom = std::numeric_limits<int>::max();

    layoutStart = start;
    layout.setText(Displayed(wholeText.mid(start, length)));
    layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    // A text laid out whole finds its direction itself, with what is being composed, as in a
    // line edit; a stretch takes the whole text's.
    option.setTextDirection(length == size ? Qt::LayoutDirectionAuto : TextDirection());
    layout.setTextOption(option);
    // The composed text stays where the input method put it, as in a line edit.
    const int composedAt = preeditAt - layoutStart;
    layout.setPreeditArea(preedit.isEmpty() ? -1 : composedAt, preedit);
    QList<QTextLayout::FormatRange> formats = preeditFormats;
    for (QTextLayout::FormatRange& range : formats) {
        range.start += composedAt;
    }
    layout.setFormats(formats);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    layoutValid = true;
    if (keepPlace) {
        scroll = layout.lineAt(0).cursorToX(anchor - layoutStart) - screenX;
    } else if (hadLayout) {
        // The view jumped with the cursor: the cursor stands at the side it went to, on the
        // screen (a line edit's scrolling at a cursor out of view).
        const qreal x = layout.lineAt(0).cursorToX(cursor - layoutStart);
        const bool toTheRight = (cursor > layoutCursor) != (TextDirection() == Qt::RightToLeft);
        scroll = toTheRight ? x - TextRect().width() + 1 : x;
    }
    layoutCursor = cursor;
}

int TEdit::ShownCursor() const {
    return cursor - layoutStart + std::max(0, preeditCursor);
}

void TEdit::ScrollToCursor() const {
    EnsureLayout();
    const QTextLine line = layout.lineAt(0);
    const qreal visible = TextRect().width();
    const qreal x = std::round(line.cursorToX(ShownCursor()));
    const qreal used = std::round(line.naturalTextWidth()) + 1;  // and the cursor
    const int laidOutEnd = layoutStart + int(layout.text().size());
    const bool reachesEnd = laidOutEnd == int(wholeText.size());
    if (layoutStart == 0 && reachesEnd && used <= visible) {
        // All of it fits: aligned to the side its direction reads from.
        scroll = TextDirection() == Qt::RightToLeft ? used - visible + 1 : 0;
    } else if (x - scroll >= visible) {
        scroll = x - visible + 1;
    } else if (x - scroll < 0 && (scroll < used || !reachesEnd)) {
        scroll = x;
    } else if (reachesEnd && used - scroll < visible) {
        scroll = used - visible + 1;  // no empty room after the end
    } else if (layoutStart == 0) {
        scroll = std::max<qreal>(0, scroll);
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
    // As a line edit: the font's line centred in the area, the baseline kept whatever the
    // script.
    const QRect area = TextRect();
    const QFontMetrics metrics = fontMetrics();
    const int top = area.top() + (area.height() - metrics.height() + 1) / 2;
    const int ascent = int(std::lround(layout.lineAt(0).ascent()));
    return QPointF(area.left() - scroll, top - (ascent - metrics.ascent()));
}

int TEdit::CursorX(int position) const {
    ScrollToCursor();
    const int local = std::clamp(position - layoutStart, 0, int(layout.text().size()));
    return int(std::lround(TextOrigin().x() + layout.lineAt(0).cursorToX(local)));
}

int TEdit::PositionAt(int x) const {
    // As the box was last painted: a line edit scrolls at its paint, and the mouse meets what
    // is on the screen.
    EnsureLayout();
    const int local = layout.lineAt(0).xToCursor(x - TextOrigin().x());
    return std::clamp(layoutStart + local, 0, int(wholeText.size()));
}

void TEdit::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QStyleOptionFrame panel = FrameOption();
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    ScrollToCursor();
    const QRect clip = TextRect().adjusted(-HorizontalMargin, 0, HorizontalMargin, 0);
    painter.setClipRect(clip);
    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        const int length = int(layout.text().size());
        const int start = std::clamp(selStart - layoutStart, 0, length);
        const int end = std::clamp(selEnd - layoutStart, 0, length);
        QTextLayout::FormatRange selected;
        selected.start = start;
        selected.length = end - start;
        selected.format.setBackground(palette().brush(QPalette::Highlight));
        selected.format.setForeground(palette().brush(QPalette::HighlightedText));
        selections << selected;
    }
    painter.setPen(palette().text().color());
    const QPointF origin = TextOrigin();
    layout.draw(&painter, origin, selections, clip);
    if (cursorVisible && blinkOn && !hideCursor) {
        const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this);
        layout.drawCursor(&painter, origin, ShownCursor(), width);
    }
}

}  // namespace kestrova
