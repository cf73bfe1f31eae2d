// The Windows program's command line: kestrova.exe [--gmt] [--] [STAMP], read from the wide
// command line as Windows splits it, so that a stamp reaches Edit1 exactly as the user gave it,
// as it would if typed there. (The narrow command line comes in the process's code page, which
// is the system's before Windows 10 1903, and there Windows stands a look-alike for a character
// the code page lacks: "1" for a full-width digit, which would then convert as a stamp.)
//
//   ReadCommandLine({L"--gmt", L"1700000000"})   // open at L"1700000000", Source is GMT
//   ReadCommandLine({L"--gmt", L"--", L"-1"})     // open at L"-1", Source is GMT
//   ReadCommandLine({})                           // open as ever, no stamp
//   ReadCommandLine({L"--help"})                  // ShowHelp
//   ReadCommandLine({L"-x"})                      // throws: "Unknown option '-x'."
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova {

// What the window opens at.
struct TOpening {
    std::optional<std::wstring> Stamp;  // into Edit1, and converted; none: an empty window
    bool SourceIsGmt = false;           // CheckBox1

    friend bool operator==(const TOpening&, const TOpening&) = default;
};

struct TCommandLine {
    enum class TRequest { OpenWindow, ShowHelp, ShowVersion };

    TRequest Request = TRequest::OpenWindow;
    TOpening Opening;

    friend bool operator==(const TCommandLine&, const TCommandLine&) = default;
};

// Returns what `arguments` (the program's name left out) ask for. Options, anywhere before a
// "--": "--gmt" (the stamp is UTC), "-h", "-?" or "--help" (ShowHelp), "-v" or "--version"
// (ShowVersion). Every other argument, and every one after the first "--", is the stamp; one
// that begins with "-" and is not "-" alone is an option. The version is asked before the help,
// the help before a second stamp is refused. Throws EConvertError for an option it does not
// know and for a second stamp, quoting the argument (in the process's ANSI code page).
TCommandLine ReadCommandLine(const std::vector<std::wstring>& arguments);

// The arguments of this process's command line as Windows splits it (CommandLineToArgvW of
// GetCommandLineW), the program's name left out.
std::vector<std::wstring> ProgramArguments();

// What --help shows for the program named `title`: how it is called and what each option does.
std::string CommandLineHelp(std::string_view title);

}  // namespace kestrova
