// The Windows program: the regional formats, the application, its one window.
// The conversion library's headers come before <windows.h>: winnls.h and winbase.h define
// LOCALE_SDATE, TIME_ZONE_ID_UNKNOWN and the like as macros, which would rewrite the library's
// constants of the same names.
#include "SystemServices.h"

#include <windows.h>

#include "Application.h"
#include "Unit1.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    kestrova::LoadRegionalFormats();
    const kestrova::TApplication Application(instance);
    return kestrova::RunForm1(Application, showCommand);
}
