#include "DesktopEntryLaunch.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

namespace kestrova {
namespace {

// Returns the value of `key` in the [Desktop Entry] group of the entry file `path`, with the
// escapes of a string value (\s, \n, \t, \r, \\) undone.
std::optional<QString> EntryValue(const QString& path, const QString& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return std::nullopt;
    }
    QTextStream in(&file);
    bool inEntryGroup = false;
    const QString prefix = key + QLatin1Char('=');
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QLatin1Char('['))) {
            inEntryGroup = line == QLatin1String("[Desktop Entry]");
        } else if (inEntryGroup && line.startsWith(prefix)) {
            QString value;
            const QString raw = line.sliced(prefix.size());
            for (qsizetype i = 0; i < raw.size(); ++i) {
                if (raw[i] != QLatin1Char('\\') || i + 1 == raw.size()) {
                    value += raw[i];
                    continue;
                }
                const QChar escaped = raw[++i];
                value += escaped == QLatin1Char('s')   ? QChar(' ')
                         : escaped == QLatin1Char('n') ? QChar('\n')
                         : escaped == QLatin1Char('t') ? QChar('\t')
                         : escaped == QLatin1Char('r') ? QChar('\r')
                                                       : escaped;
            }
            return value;
        }
    }
    return std::nullopt;
}

// Returns `argument` with "%%" made "%" and every other field code left out.
QString WithoutFieldCodes(const QString& argument) {
    QString kept;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        if (argument[i] == QLatin1Char('%') && i + 1 < argument.size()) {
            if (argument[++i] == QLatin1Char('%')) {
                kept += QLatin1Char('%');
            }
            continue;
        }
        kept += argument[i];
    }
    return kept;
}

}  // namespace

std::optional<QStringList> ExecArguments(const QString& exec) {
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;     // inside "..." now
    bool wasQuoted = false;  // the current argument has a quoted part: taken as it stands
    const auto finish = [&] {
        const QString argument = wasQuoted ? current : WithoutFieldCodes(current);
        if (inArgument && (wasQuoted || !argument.isEmpty())) {
            arguments.append(argument);
        }
        current.clear();
        inArgument = wasQuoted = false;
    };
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                current += exec[++i];  // \" \` \$ \\ inside quotes
            } else {
                current += c;
            }
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            finish();
        } else {
            inArgument = true;
            if (c == QLatin1Char('"')) {
                quoted = wasQuoted = true;
            } else {
                current += c;
            }
        }
    }
    if (quoted) {
        return std::nullopt;
    }
    finish();
    if (arguments.isEmpty()) {
        return std::nullopt;
    }
    return arguments;
}

bool LaunchDesktopEntry(const QString& id) {
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation,
                                                id + QLatin1String(".desktop"));
    if (path.isEmpty()) {
        return false;
    }
    const std::optional<QString> exec = EntryValue(path, QStringLiteral("Exec"));
    const std::optional<QStringList> arguments = exec ? ExecArguments(*exec) : std::nullopt;
    if (!arguments) {
        return false;
    }
    return QProcess::startDetached(arguments->first(), arguments->sliced(1));
}

}  // namespace kestrova
