#include "DisplayOpening.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace kestrova {
namespace {

struct THeldMessage {
    QtMsgType Type;
    QString Category;
    QString Text;
};

// Qt's messages while the display opens; only the user-interface thread runs meanwhile.
std::vector<THeldMessage>& HeldMessages() {
    static std::vector<THeldMessage> messages;
    return messages;
}

// "DISPLAY=":0"" or "DISPLAY not set".
std::string Described(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? std::string(variable) + "=\"" + value + "\""
                 : std::string(variable) + " not set";
}

// True when `message` is a platform plugin's word that it could not reach its display server.
bool SaysDisplayUnreachable(const THeldMessage& message) {
    return message.Text.startsWith(QStringLiteral("could not connect to display")) ||
           message.Text.startsWith(QStringLiteral("Failed to create wl_display"));
}

// Returns `text` on one line, its line breaks turned into spaces, ending with a full stop.
QString AsSentence(const QString& text) {
    QString sentence = text.simplified();
    if (!sentence.endsWith(u'.')) {
        sentence += u'.';
    }
    return sentence;
}

[[noreturn]] void EndWith(const std::string& line) {
    std::fflush(stdout);
    std::fputs(("kestrova: " + line + "\n").c_str(), stderr);
    std::_Exit(1);
}

// Ends the program after Qt's fatal message `fatal`: when a plugin could not reach its display,
// with the display settings; otherwise with the platform plugins' own warnings, which name the
// cause, and the fatal message itself.
[[noreturn]] void EndStarting(const QString& fatal) {
    const std::vector<THeldMessage>& held = HeldMessages();
    if (std::ranges::any_of(held, SaysDisplayUnreachable)) {
        EndWith("cannot open a display to show the window on (" + Described("DISPLAY") + ", " +
                Described("WAYLAND_DISPLAY") + ")");
    }
    QStringList parts;
    for (const THeldMessage& message : held) {
        if (message.Type != QtDebugMsg && message.Type != QtInfoMsg &&
            message.Category.startsWith(QStringLiteral("qt.qpa"))) {
            parts.append(AsSentence(message.Text));
        }
    }
    parts.append(AsSentence(fatal));
    EndWith(parts.join(QStringLiteral(" ")).toStdString());
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        EndStarting(text);
    }
    HeldMessages().push_back(
        {type, QString::fromUtf8(context.category ? context.category : "default"), text});
}

}  // namespace

TDisplayOpening::TDisplayOpening() : FPrevious(qInstallMessageHandler(HoldMessage)) {}

TDisplayOpening::~TDisplayOpening() {
    qInstallMessageHandler(FPrevious);
    for (const THeldMessage& message : std::exchange(HeldMessages(), {})) {
        const QByteArray category = message.Category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        qt_message_output(message.Type, context, message.Text);
    }
}

}  // namespace kestrova
