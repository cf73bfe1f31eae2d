// The Windows program: the regional formats, the application, its command line and its window.
#include <windows.h>

#include "Application.h"
#include "CommandLine.h"
#include "Program.h"
#include "SystemServices.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    kestrova::ReloadRegionalFormats();
    kestrova::TApplication application(instance);
    return kestrova::RunProgram(application, showCommand, kestrova::ProgramArguments());
}
