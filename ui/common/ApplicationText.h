// Texts the application takes from its surroundings: its title, from the program's file name,
// and the text of its error box, from the exception's message.
//
//   ApplicationTitle("C:\\Tools\\CONVERT.EXE")              // "Convert"
//   ApplicationTitle("/opt/kestrova/kestrova.v2.exe")       // "kestrova"
//   ErrorBoxText("'' is not a valid integer value")         // "'' is not a valid integer value."
//
// Plain standard C++, for every front end.
#pragma once

#include <string>
#include <string_view>

namespace kestrova {

// Returns the file name of `modulePath` without its directory (cut after the last "\", "/" or
// ":") and without everything from its first ".", with the ASCII letters after the first
// character in lower case; other bytes are kept as they are.
inline std::string ApplicationTitle(std::string_view modulePath) {
    const std::size_t lastSeparator = modulePath.find_last_of("\\/:");
    std::string_view name =
        lastSeparator == std::string_view::npos ? modulePath : modulePath.substr(lastSeparator + 1);
    name = name.substr(0, name.find('.'));
    std::string title(name);
    for (std::size_t i = 1; i < title.size(); ++i) {
        if (title[i] >= 'A' && title[i] <= 'Z') {
            title[i] = static_cast<char>(title[i] - 'A' + 'a');
        }
    }
    return title;
}

// Returns `message` with a "." appended when its last byte sorts after "." (so a message that
// ends in a letter or a quote gains a final period, one that ends in "." or "!" does not).
inline std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    if (!text.empty() &&
        static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
        text += '.';
    }
    return text;
}

}  // namespace kestrova
