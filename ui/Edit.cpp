#include "Edit.h"

#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <cmath>

#include "EditAccessible.h"

namespace kestrova {
namespace {

// The space a line edit leaves on either side between its contents rectangle (less its text
// margins) and its text: observed on an empty box of the same font and size, whose cursor
// stands where its text begins.
double InnerMargin(const QLineEdit& box, const QRect& contents) {
    QLineEdit empty;
    empty.setFont(box.font());
    empty.setTextMargins(box.textMargins());
    empty.resize(box.size());
    const QRectF cursor = empty.inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    return cursor.center().x() - contents.left();
}

}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    InstallEditAccessible();
    setMaxLength(MaxLength);
    connect(this, &QLineEdit::selectionChanged, this, &TEdit::DropSelectionOutsideText);
}

double TEdit::PositionX(int position) const {
    QTextLayout layout(text(), font());
    QTextOption option = layout.textOption();
    option.setTextDirection(layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // The cursor's rectangle is the one place a line edit says where its text lies: the rest
    // of the line follows from the distance to the cursor.
    const double cursorX = inputMethodQuery(Qt::ImCursorRectangle).toRectF().center().x();
    return cursorX + line.cursorToX(position) - line.cursorToX(cursorPosition());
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
