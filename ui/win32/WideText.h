// Text between the program's ANSI ("A") calls and the UTF-16 of Windows' wide ("W") calls, read
// in the process's ANSI code page as the "A" calls read it: UTF-8, which our manifest asks for
// (Windows 10 1903 and later), or the system's own code page on older Windows, which ignore
// that request and whose "A" calls give and take text in it.
//
//   WideText("M\xc3\xa4rz")   // L"März" (UTF-8)
//   WideText("\xff")          // L"\xfffd": a byte that is no UTF-8 becomes U+FFFD, as the "A"
//                             // calls of a UTF-8 process show it
#pragma once

#include <string>
#include <string_view>

namespace kestrova {

// Returns `text` (in the process's ANSI code page) in UTF-16, each invalid sequence replaced by
// U+FFFD.
std::wstring WideText(std::string_view text);

// Returns `text` in the process's ANSI code page; a character that the code page lacks becomes
// the code page's own stand-in ("?").
std::string AnsiText(std::wstring_view text);

}  // namespace kestrova
