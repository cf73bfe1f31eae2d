// The Windows program: the regional formats, the application, its one window.
#include <windows.h>

#include "Application.h"
#include "SystemServices.h"
#include "Unit1.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    kestrova::LoadProcessFormats();
    kestrova::TApplication application(instance);
    return kestrova::RunForm1(application, showCommand);
}
