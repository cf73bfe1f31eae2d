#include "DesktopEntryLaunch.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

namespace kestrova {
namespace {

// Returns `raw` with the escapes of a string value undone: \s a space, \n, \t and \r those
// characters, \\ a backslash. Any other backslash is kept as it stands.
QString Unescaped(const QString& raw) {
    static const QString Escapes = QStringLiteral("sntr\\");
    static const QString Escaped = QStringLiteral(" \n\t\r\\");
    QString value;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const qsizetype escape =
            i + 1 < raw.size() && raw[i] == QLatin1Char('\\') ? Escapes.indexOf(raw[i + 1]) : -1;
        if (escape < 0) {
            value += raw[i];
            continue;
        }
        value += Escaped[escape];
        ++i;
    }
    return value;
}

// Returns the keys of the [Desktop Entry] group of the entry file `path` (with their locales,
// "Name[de]"), each with its value's escapes undone; the first of a key repeated counts. Nothing
// when the file cannot be read. Any other group, a [Desktop Action ...] among them, is skipped.
std::optional<QHash<QString, QString>> EntryGroup(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return std::nullopt;
    }
    QTextStream in(&file);
    QHash<QString, QString> keys;
    bool inEntryGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QLatin1Char('['))) {
            inEntryGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inEntryGroup || line.startsWith(QLatin1Char('#')) || equals < 0) {
            continue;
        }
        // Blanks around the "=" mean nothing.
        const QString key = line.first(equals).trimmed();
        qsizetype valueStart = equals + 1;
        while (valueStart < line.size() && line[valueStart] == QLatin1Char(' ')) {
            ++valueStart;
        }
        if (!keys.contains(key)) {
            keys.insert(key, Unescaped(line.sliced(valueStart)));
        }
    }
    return keys;
}

// Returns the locales a localised key is looked up in, the closest first, for the user's
// language: "de_AT.UTF-8@euro" gives de_AT@euro, de_AT, de@euro, de. Nothing for C and POSIX.
QStringList UsersLocales() {
    QString messages;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        messages = qEnvironmentVariable(variable);
        if (!messages.isEmpty()) {
            break;
        }
    }
    const qsizetype at = messages.indexOf(QLatin1Char('@'));
    const QString modifier = at < 0 ? QString() : messages.sliced(at);
    QString language = at < 0 ? messages : messages.first(at);
    language.truncate(language.indexOf(QLatin1Char('.')) < 0 ? language.size()
                                                             : language.indexOf(QLatin1Char('.')));
    const qsizetype underscore = language.indexOf(QLatin1Char('_'));
    const QString lang = underscore < 0 ? language : language.first(underscore);
    if (lang.isEmpty() || lang == QLatin1String("C") || lang == QLatin1String("POSIX")) {
        return {};
    }
    QStringList locales;
    if (underscore >= 0 && !modifier.isEmpty()) {
        locales.append(language + modifier);
    }
    if (underscore >= 0) {
        locales.append(language);
    }
    if (!modifier.isEmpty()) {
        locales.append(lang + modifier);
    }
    locales.append(lang);
    return locales;
}

// Returns the value of the localised key `key` in `keys` for the user's language.
QString Localised(const QHash<QString, QString>& keys, const QString& key) {
    for (const QString& locale : UsersLocales()) {
        const auto found = keys.constFind(key + QLatin1Char('[') + locale + QLatin1Char(']'));
        if (found != keys.constEnd()) {
            return *found;
        }
    }
    return keys.value(key);
}

// Returns `argument`, unquoted, with its field codes expanded by `fields`; nothing when it holds
// a field code desktop entries do not have. "%i" alone is expanded by the caller.
std::optional<QString> WithFieldCodes(const QString& argument, const TEntryFields& fields) {
    QString expanded;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        if (argument[i] != QLatin1Char('%')) {
            expanded += argument[i];
            continue;
        }
        if (++i == argument.size()) {
            return std::nullopt;
        }
        // Files and URLs, none at this start; %i inside a longer argument; the deprecated.
        static const QString ForNothing = QStringLiteral("fFuUidDnNvm");
        const QChar code = argument[i];
        if (code == QLatin1Char('%')) {
            expanded += code;
        } else if (code == QLatin1Char('c')) {
            expanded += fields.Name;
        } else if (code == QLatin1Char('k')) {
            expanded += fields.Location;
        } else if (!ForNothing.contains(code)) {
            return std::nullopt;
        }
    }
    return expanded;
}

}  // namespace

std::optional<QStringList> ExecArguments(const QString& exec, const TEntryFields& fields) {
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;     // inside "..." now
    bool wasQuoted = false;  // the current argument has a quoted part: taken as it stands
    bool valid = true;
    const auto finish = [&] {
        if (!inArgument) {
            return;
        }
        if (wasQuoted) {
            arguments.append(current);
        } else if (current == QLatin1String("%i")) {
            if (!fields.Icon.isEmpty()) {
                arguments << QStringLiteral("--icon") << fields.Icon;
            }
        } else if (const std::optional<QString> expanded = WithFieldCodes(current, fields)) {
            if (!expanded->isEmpty()) {
                arguments.append(*expanded);
            }
        } else {
            valid = false;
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
    if (!valid || arguments.isEmpty()) {
        return std::nullopt;
    }
    return arguments;
}

std::optional<QStringList> DesktopEntryCommand(const QString& path, const QStringList& added) {
    const std::optional<QHash<QString, QString>> keys = EntryGroup(path);
    if (!keys || !keys->contains(QStringLiteral("Exec"))) {
        return std::nullopt;
    }
    const TEntryFields fields{keys->value(QStringLiteral("Icon")),
                              Localised(*keys, QStringLiteral("Name")), path};
    std::optional<QStringList> arguments =
        ExecArguments(keys->value(QStringLiteral("Exec")), fields);
    if (arguments) {
        arguments->append(added);
    }
    return arguments;
}

bool LaunchDesktopEntry(const QString& id, const QStringList& added) {
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation,
                                                id + QLatin1String(".desktop"));
    if (path.isEmpty()) {
        return false;
    }
    const std::optional<QStringList> arguments = DesktopEntryCommand(path, added);
    return arguments && QProcess::startDetached(arguments->first(), arguments->sliced(1));
}

}  // namespace kestrova
