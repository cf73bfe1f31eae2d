// The Windows program: the regional formats, the application, its one window.
#include <windows.h>

#include "Application.h"
#include "SystemServices.h"
#include "Unit1.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    kestrova::ReloadRegionalFormats();
    kestrova::TApplication application(instance);
    return kestrova::RunForm1(application, showCommand);
}
