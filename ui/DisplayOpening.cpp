#include "DisplayOpening.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace kestrova {
namespace {

struct THeldMessage {
    QtMsgType type;
    QString category;
    QString text;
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

[[noreturn]] void EndWithoutDisplay() {
    const std::string line = "kestrova: cannot open a display to show the window on (" +
                             Described("DISPLAY") + ", " + Described("WAYLAND_DISPLAY") + ")\n";
    std::fflush(stdout);
    std::fputs(line.c_str(), stderr);
    std::_Exit(1);
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        EndWithoutDisplay();
    }
    HeldMessages().push_back(
        {type, QString::fromUtf8(context.category ? context.category : "default"), text});
}

}  // namespace

TDisplayOpening::TDisplayOpening() : previous(qInstallMessageHandler(HoldMessage)) {}

TDisplayOpening::~TDisplayOpening() {
    qInstallMessageHandler(previous);
    for (const THeldMessage& message : std::exchange(HeldMessages(), {})) {
        const QByteArray category = message.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        qt_message_output(message.type, context, message.text);
    }
}

}  // namespace kestrova
