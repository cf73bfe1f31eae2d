/*
 * Turns the arguments into an information box, the error display or a run of Form1. They are read
 * before anything is shown, so arguments that cannot be read never make the form's window.
 */
#include "Program.h"

#include "CommandLine.h"
#include "Unit1.h"

namespace kestrova {

int RunProgram(TApplication& application, int showCommand,
               const std::vector<std::wstring>& arguments, TCreateWindow createWindow) {
    // Declared outside the try because the switch and RunForm1 still need it after the reading.
    TCommandLine commandLine;
    try {
        commandLine = ReadCommandLine(arguments);
    } catch (const std::exception& error) {
        return application.StartupFailed(error);
    }
    switch (commandLine.Request) {
        case TCommandLine::TRequest::ShowHelp:
            application.ShowInformation(CommandLineHelp(application.Title()));
            return 0;
        case TCommandLine::TRequest::ShowVersion:
            application.ShowInformation(application.Title() + " " + KESTROVA_VERSION);
            return 0;
        case TCommandLine::TRequest::OpenWindow:
            break;
    }
    return RunForm1(application, showCommand, commandLine.Opening, createWindow);
}

}  // namespace kestrova
