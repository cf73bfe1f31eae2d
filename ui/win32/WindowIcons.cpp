#include "WindowIcons.h"

#include <initializer_list>

#include "DpiScaling.h"

namespace kestrova {

namespace {

// The program's icon as drawn for the size of the system metrics `width` and `height` at `dpi`,
// from the sizes the icon group holds. The caller destroys it.
HICON LoadMainIcon(HINSTANCE instance, int width, int height, UINT dpi) {
    return static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                         SystemMetricForDpi(width, dpi),
                                         SystemMetricForDpi(height, dpi), 0));
}

// Gives `window` `replacement` as its icon of `kind` (ICON_BIG, ICON_SMALL) in place of `icon`,
// which is destroyed; `icon` becomes `replacement`.
void ReplaceIcon(HWND window, WPARAM kind, HICON& icon, HICON replacement) {
    SendMessageW(window, WM_SETICON, kind, reinterpret_cast<LPARAM>(replacement));
    if (icon) {
        DestroyIcon(icon);
    }
    icon = replacement;
}

}  // namespace

TWindowIcons::~TWindowIcons() {
    for (const HICON icon : {FBig, FSmall}) {
        if (icon) {
            DestroyIcon(icon);
        }
    }
}

void TWindowIcons::Show(HWND window, HINSTANCE instance, UINT dpi) {
    ReplaceIcon(window, ICON_BIG, FBig, LoadMainIcon(instance, SM_CXICON, SM_CYICON, dpi));
    ReplaceIcon(window, ICON_SMALL, FSmall, LoadMainIcon(instance, SM_CXSMICON, SM_CYSMICON, dpi));
}

void TWindowIcons::Take(HWND window) {
    ReplaceIcon(window, ICON_BIG, FBig, nullptr);
    ReplaceIcon(window, ICON_SMALL, FSmall, nullptr);
}

}  // namespace kestrova
