// The program's command line: kestrova [--gmt] [--] [STAMP], read as a Linux program reads its
// own (QCommandLineParser).
//
//   kestrova                      // the window as the menu opens it
//   kestrova 1700000000           // opened at the stamp, converted in the calendar reading
//   kestrova --gmt 1700000000     // "Source is GMT" set, then converted
//   kestrova --gmt -- -1          // a stamp that begins with "-" comes after "--"
//   kestrova --help, --version    // answered on standard output, and the program ends
//
// The application object takes Qt's own options first (-platform, -style, ...), so they keep
// working and are never read as a stamp.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kestrova {

// Where the window opens.
struct TCommandLine {
    bool SourceIsGmt = false;      // --gmt
    std::optional<QString> Stamp;  // STAMP, as given; nothing without one
};

// Answers --help and --version (-h, -v, --help-all) on standard output and ends the program with
// status 0, before a display is opened, so that they answer where there is none; returns, having
// done nothing, for any other command line. `argc` and `argv` as main() has them.
void AnswerHelpAndVersion(int& argc, char** argv);

// Reads `arguments`, the program's name first and Qt's own options already taken. Answers
// --help and --version on standard output and ends the program with status 0; an unknown option
// or a second stamp is told on standard error and ends it with status 1.
TCommandLine ReadCommandLine(const QStringList& arguments);

}  // namespace kestrova
