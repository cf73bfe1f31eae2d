// The part of the screen where a window may go: the work area (the screen less the taskbar and
// the like) of the monitor that shows a window.
//
//   WorkArea(Form1.Handle())   // {0, 0, 1024, 768} on a lone 1024 x 768 screen without taskbar
#pragma once

#include <windows.h>

namespace kestrova {

// Returns the work area of the monitor that shows most of `window`, or of the primary monitor
// when `window` is nullptr or on none.
inline RECT WorkArea(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

}  // namespace kestrova
