// The reading order of a text in a box: right to left when the text begins with right-to-left
// text (its first strong character is Arabic, Hebrew, a right-to-left mark or the like), as
// the bidirectional algorithm would lay out a paragraph of it.
//
//   BeginsRightToLeft(L"14\u200f/11\u200f/2023 10:13:20 \u0645")   // true: U+200F comes first
//   BeginsRightToLeft(L"11/14/2023 10:13:20 PM")                     // false
//   BeginsRightToLeft(L"12:00")                                      // false: nothing strong
#pragma once

#include <windows.h>

#include <string_view>

namespace kestrova {

// Whether the first character of `text` with a strong direction is right to left.
bool BeginsRightToLeft(std::wstring_view text);

// Whether `text`, set in a left-to-right line, can move the words around it: whether it holds
// a right-to-left character (Hebrew, Arabic, a right-to-left mark), an Arabic-Indic digit or a
// directional formatting character (U+202A to U+202E, U+2066 to U+2069). Text without any of
// them is laid out left to right as it stands, and so is the line around it.
//
//   CanReorderAround(L"1700000000 abc <b>")   // false
//   CanReorderAround(L"\u202eabc")             // true
bool CanReorderAround(std::wstring_view text);

// Gives the edit box `edit` right-to-left reading order and right alignment (WS_EX_RTLREADING,
// WS_EX_RIGHT) when `text` (UTF-8) begins right to left, and takes them away otherwise.
void SetReadingOrderFor(HWND edit, std::string_view text);

}  // namespace kestrova
