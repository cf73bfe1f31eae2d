// A failure of Windows while the program makes its window: what could not be made, with the
// error code that Windows gave for it (GetLastError) and Windows' own text for that code.
//
//   if (!window) throw EStartupError("Form1's window", GetLastError());
//   error.what()  // "Form1's window cannot be made: Not enough memory ... (error 8)"
#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace kestrova {

class EStartupError : public std::runtime_error {
public:
    EStartupError(std::string_view what, DWORD code);

    DWORD Code() const noexcept { return FCode; }

private:
    DWORD FCode;
};

// Windows' text for the error `code` (FormatMessage, in the user's language), without its line
// end; for 0, which a call that fails without giving a reason leaves, a sentence that says so.
std::string SystemErrorText(DWORD code);

}  // namespace kestrova
