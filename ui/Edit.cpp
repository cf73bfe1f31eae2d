#include "Edit.h"

#include <QGlyphRun>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

#include "EditAccessible.h"

namespace kestrova {
namespace {

// The space a line edit leaves on either side between its contents rectangle (less its text
// margins) and its text: observed on an empty box of the same font and size, whose cursor
// stands where its text begins. The box is painted once first: a line edit takes its cursor's
// width from the style as it paints, and its cursor's rectangle is centred on the cursor only
// then.
double InnerMargin(const QLineEdit& box, const QRect& contents) {
    QLineEdit empty;
    empty.setFont(box.font());
    empty.setTextMargins(box.textMargins());
    empty.resize(box.size());
    QPixmap painted(empty.size());
    empty.render(&painted);
    const QRectF cursor = empty.inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    return cursor.center().x() - contents.left();
}

}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    InstallEditAccessible();
    setMaxLength(MaxLength);
    connect(this, &QLineEdit::selectionChanged, this, &TEdit::DropSelectionOutsideText);
}

QRectF TEdit::CharacterBox(int start, int end) const {
    const QTextLine line = Line();
    // The glyphs of the characters, with the room each takes on the line: where a selection of
    // them is painted, whichever run of which direction they stand in.
    QRectF glyphs;
    for (const QGlyphRun& run : line.glyphRuns(start, end - start)) {
        glyphs |= run.boundingRect();
    }
    const QRectF cursor = inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    return QRectF(LineOrigin(line) + glyphs.left(), cursor.top(), glyphs.width(), cursor.height());
}

int TEdit::CharacterNear(double x) const {
    if (text().isEmpty()) {
        return -1;
    }
    const QTextLine line = Line();
    const int position = line.xToCursor(x - LineOrigin(line), QTextLine::CursorOnCharacter);
    return std::clamp(position, 0, static_cast<int>(text().size()) - 1);
}

QTextLine TEdit::Line() const {
    if (!FLayout || FLayout->text() != text() || FLayout->font() != font()) {
        FLayout = std::make_unique<QTextLayout>(text(), font());
        QTextOption option;
        option.setTextDirection(Qt::LayoutDirectionAuto);
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        FLayout->setTextOption(option);
        FLayout->setCacheEnabled(true);  // its glyphs are asked for again and again
        FLayout->beginLayout();
        FLayout->createLine();
        FLayout->endLayout();
    }
    return FLayout->lineAt(0);
}

double TEdit::LineOrigin(const QTextLine& line) const {
    // The cursor's rectangle is the one place a line edit says where its text lies, centred on
    // the cursor's x rounded to a whole pixel: the rest of the line follows from there.
    const double cursorX = inputMethodQuery(Qt::ImCursorRectangle).toRectF().center().x();
    return cursorX - std::round(line.cursorToX(cursorPosition()));
}

int TEdit::ChromeWidth() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                               .marginsRemoved(textMargins());
    const int margins = static_cast<int>(std::ceil(2 * InnerMargin(*this, contents)));
    return width() - contents.width() + margins + 1;
}

void TEdit::DropSelectionOutsideText() {
    if (hasSelectedText() && (selectionStart() < 0 || selectionEnd() > text().size())) {
        const int cursor = cursorPosition();
        deselect();
        setCursorPosition(cursor);
    }
}

}  // namespace kestrova
