// Text between the program's UTF-8 and the UTF-16 of Windows' wide ("W") calls.
//
//   WideText("M\xc3\xa4rz")   // L"März"
//   WideText("\xff")          // L"\xfffd": a byte that is no UTF-8 becomes U+FFFD, as the "A"
//                             // calls of a UTF-8 process show it
#pragma once

#include <string>
#include <string_view>

namespace kestrova {

// Returns `text` (UTF-8) in UTF-16, each invalid sequence replaced by U+FFFD.
std::wstring WideText(std::string_view text);

}  // namespace kestrova
