#include "DpiScaling.h"

namespace kestrova {

namespace {

bool NewerFunctionsHidden = false;

// The function `name` of the loaded system library `module`, or null where this Windows lacks
// it (or the tests hide it). user32.dll is always loaded in a program with windows.
template <typename TFunction>
TFunction* Newer(const char* module, const char* name) {
    if (NewerFunctionsHidden) {
        return nullptr;
    }
    const HMODULE handle = GetModuleHandleA(module);
    // Through void*: GetProcAddress answers a generic function pointer.
    return handle
               ? reinterpret_cast<TFunction*>(reinterpret_cast<void*>(GetProcAddress(handle, name)))
               : nullptr;
}

UINT DeviceDpi(HWND window) {
    const HDC dc = GetDC(window);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(window, dc);
    return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

}  // namespace

UINT WindowDpi(HWND window) {
    if (const auto getDpiForWindow = Newer<UINT WINAPI(HWND)>("user32.dll", "GetDpiForWindow")) {
        return getDpiForWindow(window);
    }
    return DeviceDpi(window);
}

UINT SystemDpi() {
    if (const auto getDpiForSystem = Newer<UINT WINAPI()>("user32.dll", "GetDpiForSystem")) {
        return getDpiForSystem();
    }
    return DeviceDpi(nullptr);
}

LOGFONTW MessageFontForDpi(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (const auto systemParametersInfoForDpi = Newer<BOOL WINAPI(UINT, UINT, PVOID, UINT, UINT)>(
            "user32.dll", "SystemParametersInfoForDpi")) {
        systemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
        return metrics.lfMessageFont;
    }
    // The older call answers at the system DPI.
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi),
                                            static_cast<int>(SystemDpi()));
    return metrics.lfMessageFont;
}

int SystemMetricForDpi(int index, UINT dpi) {
    if (const auto getSystemMetricsForDpi =
            Newer<int WINAPI(int, UINT)>("user32.dll", "GetSystemMetricsForDpi")) {
        return getSystemMetricsForDpi(index, dpi);
    }
    // The older call answers at the system DPI.
    return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(SystemDpi()));
}

void AdjustWindowRectForDpi(RECT& rect, DWORD style, DWORD exStyle, UINT dpi) {
    if (const auto adjustWindowRectExForDpi = Newer<BOOL WINAPI(LPRECT, DWORD, BOOL, DWORD, UINT)>(
            "user32.dll", "AdjustWindowRectExForDpi")) {
        adjustWindowRectExForDpi(&rect, style, FALSE, exStyle, dpi);
        return;
    }
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
}

// Per-monitor awareness of the first kind (Windows 10 1607) scales the frame with the monitor
// only when asked, from WM_NCCREATE; the second kind (1703 on, our manifest's first choice)
// always does, and Windows before 1607 never.
void EnableNonClientScaling(HWND window) {
    if (const auto enableNonClientDpiScaling =
            Newer<BOOL WINAPI(HWND)>("user32.dll", "EnableNonClientDpiScaling")) {
        enableNonClientDpiScaling(window);
    }
}

void HideNewerDpiFunctions(bool hidden) noexcept {
    NewerFunctionsHidden = hidden;
}

}  // namespace kestrova
