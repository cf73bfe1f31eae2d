/*
 * Turns the process's wide command line into one request: show the version, show the help, or open
 * the window with an optional stamp. ProgramArguments() supplies the words after the program's
 * name; ReadCommandLine() sorts them in one pass and only then settles which request wins. A
 * refused argument leaves as an EConvertError that carries the place of the quoted text within the
 * message.
 */
#include "CommandLine.h"

#include <windows.h>

#include <shellapi.h>

#include "StampReading.h"
#include "WideText.h"

namespace kestrova {

namespace {

// An EConvertError that quotes `argument` between `before` and `after`.
EConvertError ArgumentError(std::string_view before, const std::wstring& argument,
                            std::string_view after) {
    const std::string quoted = AnsiText(argument);
    // The span counts the converted bytes, not the wide characters: for "-x" after "Unknown option
    // '" it is offset 16, length 2.
    return EConvertError(std::string(before) + quoted + std::string(after),
                         {before.size(), quoted.size()});
}

bool IsOption(const std::wstring& argument) {
    return argument.size() > 1 && argument.front() == L'-';
}

}  // namespace

TCommandLine ReadCommandLine(const std::vector<std::wstring>& arguments) {
    bool help = false;
    bool version = false;
    bool optionsEnded = false;
    TOpening opening;
    std::vector<std::wstring> stamps;
    for (const std::wstring& argument : arguments) {
        // After "--" even "-1" or a second "--" is a stamp.
        if (optionsEnded || !IsOption(argument)) {
            stamps.push_back(argument);
        } else if (argument == L"--") {
            optionsEnded = true;
        } else if (argument == L"--gmt") {
            opening.SourceIsGmt = true;
        } else if (argument == L"-h" || argument == L"-?" || argument == L"--help") {
            help = true;
        } else if (argument == L"-v" || argument == L"--version") {
            version = true;
        } else {
            // Thrown inside the loop, so an unknown option is refused even when --version or
            // --help came before it.
            throw ArgumentError("Unknown option '", argument, "'.");
        }
    }
    if (version) {
        return {TCommandLine::TRequest::ShowVersion, {}};
    }
    if (help) {
        return {TCommandLine::TRequest::ShowHelp, {}};
    }
    // Checked after the two requests above, so "--help 1 2" still shows the help.
    if (stamps.size() > 1) {
        throw ArgumentError("One stamp at most: '", stamps[1], "' is one too many.");
    }
    if (!stamps.empty()) {
        opening.Stamp = stamps.front();
    }
    return {TCommandLine::TRequest::OpenWindow, opening};
}

std::vector<std::wstring> ProgramArguments() {
    int count = 0;
    LPWSTR* split = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> arguments;
    // Starts at 1 to pass over the program's name; a failed split gives no arguments, and
    // LocalFree() accepts the null.
    for (int i = 1; split && i < count; ++i) {
        arguments.emplace_back(split[i]);
    }
    LocalFree(split);
    return arguments;
}

std::string CommandLineHelp(std::string_view title) {
    const std::string name(title);
    return "Usage: " + name + " [--gmt] [--] [STAMP]\n\n" +
           "Opens the window. With STAMP, puts it into the UNIX box and converts it as the "
           "button does.\n\n"
           "--gmt: the stamp is UTC (\"Source is GMT\" ticked).\n"
           "--: the end of the options; a stamp that begins with \"-\" comes after it: " +
           name + " -- -1\n" +
           "-h, --help: this help.\n"
           "-v, --version: the program's version.";
}

}  // namespace kestrova
