// Whether a line edit shows a text whole, as the line edit itself says, for the window's tests:
// with the cursor at each place in the text, the box shows its cursor where a line edit wide
// enough for any text shows it.
//
//   const std::unique_ptr<QLineEdit> wide = WideLike(*Edit2);
//   ShowsUnscrolled(*Edit2, *wide, "2023年12月31日 22:58:58")   // true if Edit2 never scrolls it
#pragma once

#include <QLineEdit>
#include <QString>
#include <QtTest>

#include <memory>
#include <vector>

namespace kestrova {

// Where `box` shows the cursor at each place in `text`, the cursor moved to each place in turn
// from the text's start and the box painted each time (a line edit scrolls as it paints, to show
// its cursor). Measured from the side the box aligns the text to when it fits: from where it
// shows the cursor when empty for a text that begins left to right, from its right edge for one
// that begins right to left.
inline std::vector<int> CursorPlaces(QLineEdit& box, const QString& text) {
    const auto cursorX = [&box](int position) {
        box.setCursorPosition(position);
        box.repaint();
        return box.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    };
    box.clear();
    const int side = text.isRightToLeft() ? box.width() : cursorX(0);
    box.setText(text);
    std::vector<int> places;
    for (int position = 0; position <= text.size(); ++position) {
        places.push_back(cursorX(position) - side);
    }
    return places;
}

// A line edit with `box`'s font and height but 1,000 pixels wide, shown; none if it could not be
// shown.
inline std::unique_ptr<QLineEdit> WideLike(const QLineEdit& box) {
    auto wide = std::make_unique<QLineEdit>();
    wide->setFont(box.font());
    wide->resize(1'000, box.height());
    wide->show();
    if (!QTest::qWaitForWindowExposed(wide.get())) {
        wide.reset();
    }
    return wide;
}

// Whether `box` shows `text` unscrolled: as `wide`, a line edit of its font wide enough for any
// text, shows it.
inline bool ShowsUnscrolled(QLineEdit& box, QLineEdit& wide, const QString& text) {
    return CursorPlaces(box, text) == CursorPlaces(wide, text);
}

}  // namespace kestrova
