// The Windows program from its command line to its end: what the command line asks answered,
// or the window run, opened at the stamp it gives.
//
//   RunProgram(Application, SW_SHOWNORMAL, {L"--gmt", L"1700000000"})   // the window, converted
//   RunProgram(Application, SW_SHOWNORMAL, {L"--version"})   // a box: "kestrova 1.0.0"; 0
//   RunProgram(Application, SW_SHOWNORMAL, {L"-x"})          // the error box; 1
#pragma once

#include <string>
#include <vector>

#include "Application.h"
#include "FormWindow.h"

namespace kestrova {

// Reads `arguments` (ReadCommandLine). For the help and the version, shows them in a box of
// the application's (a program without a console has nowhere else to write them, and Windows'
// own windowed programs answer so too) and returns 0 once it is closed; for a command line it
// cannot read, shows why in the error display and returns 1; else runs Form1 opened at the
// command line's stamp (RunForm1, with `createWindow`) and returns its exit status.
int RunProgram(TApplication& application, int showCommand,
               const std::vector<std::wstring>& arguments,
               TCreateWindow createWindow = CreateWindowExA);

}  // namespace kestrova
