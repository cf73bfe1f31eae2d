// Starting a program as the desktop's menu does: from its desktop entry, found by its id where
// the desktop looks for entries ($XDG_DATA_HOME/applications, then each of $XDG_DATA_DIRS), so
// that the user's own copy of an entry wins as it does in the menu.
//
//   LaunchDesktopEntry("io.github.kestrova.kestrova")   // runs its Exec line: "kestrova"
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kestrova {

// Returns the arguments of a desktop entry's Exec value (the program first), with its quoting
// undone and its field codes (%f, %U, ...) left out, as for a start without files; nothing when
// the value's quoting is broken or it names no program.
//   ExecArguments(R"(sh -c "echo \"a b\"" %U)")   // {"sh", "-c", "echo \"a b\""}
std::optional<QStringList> ExecArguments(const QString& exec);

// Starts the program of the desktop entry `id` (without ".desktop") in a process of its own.
// Returns false when no entry of that id is found, or it cannot be started.
bool LaunchDesktopEntry(const QString& id);

}  // namespace kestrova
