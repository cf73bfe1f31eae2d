// What assistive technologies see of a box (TEdit): an editable text, named by its label, whose
// text a screen reader can read piece by piece and edit.
//
//   box "1700000000", textAtOffset(10, LineBoundary)   // "1700000000", 0 to 10
//
// - attributes(): one run over the whole text, asked at any offset from 0 to the text's end
//   included, so that a reader speaks a stamp to its last character: the face and the size in
//   points the box draws with;
// - characterRect(), offsetAtPoint(): each character where the box draws it, in whichever
//   direction its text and each run of it go, as the text is scrolled; no character at the
//   text's end, outside the box or beside the text;
// - textAtOffset(), textBeforeOffset(), textAfterOffset(): the character (a whole grapheme),
//   the word (from a word's start to the next word's start), the sentence, the line and the
//   paragraph (the whole text: a box has one line) about any offset, found with
//   QTextBoundaryFinder; each search moves one way and stops at the text's ends;
// - the editable text: inserting, deleting and replacing change only the given range and can be
//   undone, within the box's limit, never in a read-only box.
#pragma once

namespace kestrova {

// Makes QAccessible answer every TEdit with the interface above. Idempotent.
void InstallEditAccessible();

}  // namespace kestrova
