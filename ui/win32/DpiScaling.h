// What the program asks Windows about the screen's DPI and the frame, on every Windows from 7 SP1
// to 11. The DPI functions of Windows 10 are looked up at run time (GetProcAddress), so that the
// program starts where they are missing; there the older call answers instead:
//
//   WindowDpi(window)                    GetDpiForWindow, else LOGPIXELSX of the window's DC
//   SystemDpi()                          GetDpiForSystem, else LOGPIXELSX of the screen's DC
//   MessageFontForDpi(dpi)               SystemParametersInfoForDpi, else SystemParametersInfo
//                                        scaled from the system DPI to `dpi`
//   SystemMetricForDpi(index, dpi)       GetSystemMetricsForDpi, else GetSystemMetrics scaled
//                                        from the system DPI to `dpi`
//   AdjustWindowRectForDpi(r, s, x, dpi) AdjustWindowRectExForDpi, else AdjustWindowRectEx
//   EnableNonClientScaling(window)       EnableNonClientDpiScaling where it exists (1607)
//
// Before Windows 10 1607 a window's frame is drawn at the system DPI whatever its monitor's, and
// a device context's LOGPIXELSX is the system DPI: the older calls give what that Windows draws.
// (On Windows 8.1 a monitor's own DPI reaches the window with WM_DPICHANGED.)
#pragma once

#include <windows.h>

namespace kestrova {

UINT WindowDpi(HWND window);
UINT SystemDpi();
LOGFONTW MessageFontForDpi(UINT dpi);
int SystemMetricForDpi(int index, UINT dpi);
void AdjustWindowRectForDpi(RECT& rect, DWORD style, DWORD exStyle, UINT dpi);
void EnableNonClientScaling(HWND window);

// For the tests: with `hidden` true, the run-time lookups find none of the newer functions, as
// on Windows 7, and every call above takes its older path.
void HideNewerDpiFunctions(bool hidden) noexcept;

}  // namespace kestrova
