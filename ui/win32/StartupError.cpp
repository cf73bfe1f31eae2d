/*
 * Builds the message of a startup failure from what failed, the system's text for the code and the
 * code's number.
 */
#include "StartupError.h"

namespace kestrova {

std::string SystemErrorText(DWORD code) {
    if (code == ERROR_SUCCESS) {
        return "Windows gave no reason";
    }
    char* text = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address in `text`, hence
    // the cast and the LocalFree below.
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
    std::string result = length ? std::string(text, length) : "Windows has no text for it";
    LocalFree(text);
    // The closing full stop goes too, because the exception's message continues with " (error 8)".
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r' ||
                               result.back() == ' ' || result.back() == '.')) {
        result.pop_back();
    }
    return result;
}

EStartupError::EStartupError(std::string_view what, DWORD code)
    : std::runtime_error(std::string(what) + " cannot be made: " + SystemErrorText(code) +
                         " (error " + std::to_string(code) + ")"),
      FCode(code) {}

}  // namespace kestrova
