// The display opened as the window's program opens it (TDisplayOpening), with messages of the
// probe's choosing, for DisplayOpeningTest.cmake:
//
//   failing WARNING FATAL   a platform plugin's warning, then a fatal message, while the display
//                           opens: the program ends with the one line and status 1
//   started                 the display opened (QT_QPA_PLATFORM), a warning given while it
//                           opens and another once it is open; both reach the message handler
//                           installed before, which writes "probe: " and the text
#include <QApplication>
#include <QLoggingCategory>

#include <cstdio>
#include <optional>
#include <string_view>

#include "DisplayOpening.h"

namespace {

Q_LOGGING_CATEGORY(Platform, "qt.qpa.probe")

void SaidByTheProbe(QtMsgType, const QMessageLogContext&, const QString& text) {
    std::fprintf(stderr, "probe: %s\n", qPrintable(text));
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "failing" && argc == 4) {
        const kestrova::TDisplayOpening opening;
        qCWarning(Platform, "%s", argv[2]);
        qFatal("%s", argv[3]);
    }
    if (mode == "started") {
        qInstallMessageHandler(SaidByTheProbe);
        std::optional<QApplication> app;
        {
            const kestrova::TDisplayOpening opening;
            app.emplace(argc, argv);
            qWarning("a warning while opening");
        }
        qWarning("a warning after start-up");
        return 0;
    }
    std::fputs("usage: kestrova_display_opening_probe failing WARNING FATAL | started\n", stderr);
    return 2;
}
