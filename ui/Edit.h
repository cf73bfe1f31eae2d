// The class of both boxes, Edit1 and Edit2: Qt's line edit with three additions.
//
//   TEdit Edit1(&Form1);   // a QLineEdit that holds at most TEdit::MaxLength characters
//
// - A limit: a box takes at most MaxLength UTF-16 units; a longer paste keeps its first part.
//   Qt's line edit lays out its whole text at every change, so the limit is the longest text
//   that bench/BoxLimitBench.cpp finds painted within 100 ms of a paste, a key within 16 ms, and
//   the process grown by at most 50 MiB, and never less than Qt's own default, 32,767. Digits
//   meet the goals up to 49,152 characters; a mix of scripts misses the key's at every length,
//   so the limit is Qt's default.
// - An accessible interface of our own (EditAccessible.h), installed for this class.
// - After an undo or a redo, a selection reaching before the text's start or past its end is
//   dropped, the cursor staying where it is: the next key then edits what the user sees.
#pragma once

#include <QLineEdit>
#include <QRectF>
#include <QTextLayout>

#include <memory>

namespace kestrova {

class TEdit : public QLineEdit {
    Q_OBJECT

public:
    static constexpr int MaxLength = 32'767;

    explicit TEdit(QWidget* parent = nullptr);

    // Where the line edit draws the characters [start, end) of its text (0 <= start < end <=
    // text().size()), in the box's coordinates as the text is scrolled now: the room their
    // glyphs take on the line, where a selection of them is painted, as high as the line.
    QRectF CharacterBox(int start, int end) const;

    // The position ([0, text().size())) of the character that the line edit draws at `x`, in
    // the box's coordinates, or of the one nearest to it; -1 for an empty text.
    int CharacterNear(double x) const;

    // How much of the box's width is not room for its text: the frame, the margins and the
    // cursor's pixel. A box of width ChromeWidth() + w shows unscrolled a text whose width
    // rounded to the nearest pixel, as a line edit counts it, is at most w.
    int ChromeWidth() const;

private:
    // The text laid out as the line edit lays it out: in the direction of its first strong
    // character (whatever the box's own direction), trailing blanks included. Kept until the
    // text or the font changes.
    QTextLine Line() const;

    // Where the line's x = 0 stands in the box's coordinates, as the text is scrolled now.
    double LineOrigin(const QTextLine& line) const;

    // Drops a selection that reaches outside the text; the cursor stays.
    void DropSelectionOutsideText();

    mutable std::unique_ptr<QTextLayout> FLayout;
};

}  // namespace kestrova
