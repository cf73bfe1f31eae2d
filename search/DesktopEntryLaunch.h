// Starting a program as the desktop's menu does: from its desktop entry, found by its id where
// the desktop looks for entries ($XDG_DATA_HOME/applications, then each of $XDG_DATA_DIRS), so
// that the user's own copy of an entry wins as it does in the menu. The entry's Exec value is
// read as the desktops themselves read it (its quoting, its escapes, its
// field codes).
//
//   LaunchDesktopEntry("io.github.kestrova.kestrova", {"--", "1700000000"})
//       // runs its Exec value with the arguments added: "kestrova -- 1700000000"
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kestrova {

// What the field codes of an Exec value stand for: the entry's icon (%i), its name in the
// user's language (%c) and its file (%k). A start without files: %f, %F, %u and %U stand for
// nothing, as do the deprecated %d, %D, %n, %N, %v and %m.
struct TEntryFields {
    QString Icon;
    QString Name;
    QString Location;
};

// Returns the arguments of a desktop entry's Exec value (the program first), with its quoting
// undone and its field codes expanded by `fields` ("%i" alone as "--icon" and the icon, or
// nothing without one; "%%" as "%"); nothing when the value's quoting is broken, it holds a
// field code desktop entries do not have, or it names no program. A quoted
// argument is taken as it stands.
//   ExecArguments(R"(sh -c "echo \"a b\"" %U)", {})   // {"sh", "-c", "echo \"a b\""}
std::optional<QStringList> ExecArguments(const QString& exec, const TEntryFields& fields);

// Returns the command line that starts the desktop entry file `path`: the arguments of the Exec
// value of its [Desktop Entry] group, its field codes expanded by the group's Icon and Name
// (the Name of the user's language, LC_ALL, LC_MESSAGES or LANG, where the entry has one) and
// `path`, then `added`; nothing when the file cannot be read, the group has no Exec value, or
// ExecArguments() gives nothing. A value's escapes (\s, \n, \t, \r, \\) are undone before its
// quoting is read.
std::optional<QStringList> DesktopEntryCommand(const QString& path, const QStringList& added);

// Starts the program of the desktop entry `id` (without ".desktop") in a process of its own,
// with `added` after the arguments of its Exec value. Returns false when no entry of that id is
// found, or it cannot be started.
bool LaunchDesktopEntry(const QString& id, const QStringList& added);

}  // namespace kestrova
