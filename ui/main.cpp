#include <QMetaObject>

#include <optional>

#include "Application.h"
#include "CommandLine.h"
#include "DisplayOpening.h"
#include "SystemServices.h"
#include "Unit1.h"

int main(int argc, char* argv[]) {
    kestrova::AnswerHelpAndVersion(argc, argv);
    kestrova::ReloadRegionalFormats();
    std::optional<kestrova::TApplication> app;
    {
        const kestrova::TDisplayOpening opening;  // no display: one line and status 1
        app.emplace(argc, argv);
    }
    // kestrova [--gmt] [--] [STAMP]; an unknown option or a second stamp ends the program here.
    const kestrova::TCommandLine commandLine = kestrova::ReadCommandLine(app->arguments());
    kestrova::TForm1 Form1;
    Form1.show();
    if (commandLine.SourceIsGmt || commandLine.Stamp) {
        // Once the window is up, as the user would: an error box opens over the window.
        QMetaObject::invokeMethod(
            &Form1, [&] { Form1.OpenAt(commandLine); }, Qt::QueuedConnection);
    }
    return app->exec();
}
