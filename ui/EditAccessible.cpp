#include "EditAccessible.h"

#include <QAccessibleWidget>
#include <QFontInfo>
#include <QTextBoundaryFinder>

#include <algorithm>

#include "Edit.h"

namespace kestrova {
namespace {

// A piece of text as a reader asks for it: [start, end) in UTF-16 units.
struct TPiece {
    int Start = 0;
    int End = 0;
};

// Where the pieces of one kind begin in a text. Every piece runs from one beginning to the next
// (or to the text's end), so the pieces cover the text once, without gaps.
class TPieceStarts {
public:
    TPieceStarts(const QString& text, QAccessible::TextBoundaryType kind)
        : FLength(static_cast<int>(text.size())), FKind(kind), FFinder(FinderType(kind), text) {}

    // The last beginning at or before `offset` ([0, length)).
    int AtOrBefore(int offset) {
        if (WholeText()) {
            return 0;
        }
        FFinder.setPosition(offset);
        int position = offset;
        bool begins = FFinder.isAtBoundary() && Begins();
        while (!begins && position > 0) {
            position = FFinder.toPreviousBoundary();  // strictly smaller, or -1
            begins = position <= 0 || Begins();
        }
        return std::max(position, 0);
    }

    // The first beginning after `offset` ([0, length)), or the text's end.
    int After(int offset) {
        if (WholeText()) {
            return FLength;
        }
        FFinder.setPosition(offset);
        for (;;) {
            const int position = FFinder.toNextBoundary();  // strictly greater, or -1
            if (position < 0 || position >= FLength) {
                return FLength;
            }
            if (Begins()) {
                return position;
            }
        }
    }

private:
    static QTextBoundaryFinder::BoundaryType FinderType(QAccessible::TextBoundaryType kind) {
        switch (kind) {
            case QAccessible::WordBoundary:
                return QTextBoundaryFinder::Word;
            case QAccessible::SentenceBoundary:
                return QTextBoundaryFinder::Sentence;
            default:
                return QTextBoundaryFinder::Grapheme;
        }
    }

    // A single-line box is one line and one paragraph.
    bool WholeText() const {
        return FKind != QAccessible::CharBoundary && FKind != QAccessible::WordBoundary &&
               FKind != QAccessible::SentenceBoundary;
    }

    // Whether the finder's boundary begins a piece: every boundary does but between words,
    // where only a word's start does.
    bool Begins() const {
        return FKind != QAccessible::WordBoundary ||
               FFinder.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem);
    }

    int FLength;
    QAccessible::TextBoundaryType FKind;
    QTextBoundaryFinder FFinder;
};

class TEditAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit TEditAccessible(TEdit* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        switch (type) {
            case QAccessible::TextInterface:
                return static_cast<QAccessibleTextInterface*>(this);
            case QAccessible::EditableTextInterface:
                return static_cast<QAccessibleEditableTextInterface*>(this);
            default:
                return QAccessibleWidget::interface_cast(type);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = true;
        state.selectableText = true;
        state.editable = !Box()->isReadOnly();
        state.readOnly = Box()->isReadOnly();
        return state;
    }

    // The value is the box's text; setting it replaces the text as one undoable change.
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? Box()->text() : QAccessibleWidget::text(kind);
    }
    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind == QAccessible::Value) {
            replaceText(0, characterCount(), text);
        } else {
            QAccessibleWidget::setText(kind, text);
        }
    }

    // Text:
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index == 0 && Box()->hasSelectedText()) {
            *start = Box()->selectionStart();
            *end = Box()->selectionEnd();
        }
    }
    int selectionCount() const override { return Box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) {
            Box()->deselect();
        }
    }
    void setSelection(int index, int start, int end) override {
        if (index != 0 || !IsRange(start, end)) {
            return;
        }
        Box()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return Box()->cursorPosition(); }
    void setCursorPosition(int position) override {
        if (IsOffset(position)) {
            Box()->setCursorPosition(position);
        }
    }
    QString text(int start, int end) const override {
        if (end == -1) {  // to the end, as AT-SPI asks
            end = characterCount();
        }
        return IsRange(start, end) ? Box()->text().mid(start, end - start) : QString();
    }
    int characterCount() const override { return static_cast<int>(Box()->text().size()); }

    // The font the box draws with, over the whole text, from any offset, the end included: the
    // face found for the box's font and its size in points, whether the font asks for points or
    // pixels.
    QString attributes(int offset, int* start, int* end) const override {
        if (!IsOffset(offset)) {
            *start = *end = -1;
            return QString();
        }
        *start = 0;
        *end = characterCount();
        const QFontInfo font(Box()->font());
        return QStringLiteral("font-family:%1;font-size:%2pt;font-weight:%3;")
            .arg(font.family())
            .arg(font.pointSizeF())
            .arg(font.weight());
    }

    // The whole pixels that cover the character's glyphs where the box draws them; none at the
    // text's end.
    QRect characterRect(int offset) const override {
        if (!IsOffset(offset) || offset == characterCount()) {
            return QRect();
        }
        const TPiece character = PieceAt(offset, QAccessible::CharBoundary);
        const QRect inBox = Box()->CharacterBox(character.Start, character.End).toAlignedRect();
        return inBox.translated(Box()->mapToGlobal(QPoint(0, 0)));
    }
    // The character whose rectangle holds the point across; -1 outside the box, and beside the
    // text.
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint inBox = Box()->mapFromGlobal(point);
        if (!Box()->rect().contains(inBox) || characterCount() == 0) {
            return -1;
        }
        const int near = Box()->CharacterNear(inBox.x() + 0.5);  // the pixel's middle
        const TPiece character = PieceAt(near, QAccessible::CharBoundary);
        const QRect rect = characterRect(character.Start);
        return rect.left() <= point.x() && point.x() <= rect.right() ? character.Start : -1;
    }
    // A line edit shows the stretch about its cursor; moving the cursor at a reader's request
    // would change where the user types, so nothing is scrolled.
    void scrollToSubstring(int, int) override {}

    QString textAtOffset(int offset, QAccessible::TextBoundaryType kind, int* start,
                         int* end) const override {
        if (!IsOffset(offset)) {
            return Answer({-1, -1}, start, end);
        }
        return Answer(PieceAt(offset, kind), start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType kind, int* start,
                             int* end) const override {
        if (!IsOffset(offset)) {
            return Answer({-1, -1}, start, end);
        }
        const TPiece at = PieceAt(offset, kind);
        if (at.Start == 0) {
            return Answer({0, 0}, start, end);
        }
        TPieceStarts starts(Box()->text(), kind);
        return Answer({starts.AtOrBefore(at.Start - 1), at.Start}, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType kind, int* start,
                            int* end) const override {
        if (!IsOffset(offset)) {
            return Answer({-1, -1}, start, end);
        }
        const TPiece at = PieceAt(offset, kind);
        const int length = characterCount();
        if (at.End >= length) {
            return Answer({length, length}, start, end);
        }
        TPieceStarts starts(Box()->text(), kind);
        return Answer({at.End, starts.After(at.End)}, start, end);
    }

    // Editable text: each change is one undoable step of the box, within its limit.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        if (Box()->isReadOnly() || !IsRange(start, end)) {
            return;
        }
        Box()->setSelection(start, end - start);
        if (start == end) {
            Box()->setCursorPosition(start);
        }
        Box()->insert(text);
    }

private:
    TEdit* Box() const { return static_cast<TEdit*>(widget()); }

    bool IsOffset(int offset) const { return offset >= 0 && offset <= characterCount(); }
    bool IsRange(int start, int end) const {
        return IsOffset(start) && IsOffset(end) && start <= end;
    }

    // The piece of `kind` holding `offset` ([0, length]). At the text's end: no character, and
    // the last word, sentence or line, which is what a reader with its cursor there reads.
    TPiece PieceAt(int offset, QAccessible::TextBoundaryType kind) const {
        const int length = characterCount();
        if (length == 0 || (offset == length && kind == QAccessible::CharBoundary)) {
            return {offset, offset};
        }
        TPieceStarts starts(Box()->text(), kind);
        const int start = starts.AtOrBefore(std::min(offset, length - 1));
        return {start, starts.After(start)};
    }

    QString Answer(TPiece piece, int* start, int* end) const {
        *start = piece.Start;
        *end = piece.End;
        return piece.Start < 0 ? QString()
                               : Box()->text().mid(piece.Start, piece.End - piece.Start);
    }
};

QAccessibleInterface* EditAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(TEdit::staticMetaObject.className())) {
        if (auto* box = qobject_cast<TEdit*>(object)) {
            return new TEditAccessible(box);
        }
    }
    return nullptr;
}

}  // namespace

void InstallEditAccessible() {
    static const bool Installed = (QAccessible::installFactory(EditAccessible), true);
    Q_UNUSED(Installed);
}

}  // namespace kestrova
