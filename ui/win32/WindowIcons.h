// A window's own icons at its DPI: the big one (Alt+Tab, the taskbar) and the small one (the
// caption), each the image the program's icon group holds for the size Windows shows it at
// that DPI rather than one scaled from the class's 32-pixel icon. The icons given before are
// destroyed as they are replaced.
//
//   TWindowIcons icons;
//   icons.Show(Form1.Handle(), instance, 144);   // 48 and 24 pixels
//   icons.Take(Form1.Handle());                  // as the window goes: none left behind
#pragma once

#include <windows.h>

namespace kestrova {

class TWindowIcons {
public:
    TWindowIcons() = default;
    // Destroys the icons it still holds.
    ~TWindowIcons();
    TWindowIcons(const TWindowIcons&) = delete;
    TWindowIcons& operator=(const TWindowIcons&) = delete;

    // Gives `window` the program's icon MAINICON of `instance` at the big and small icon sizes
    // for `dpi` (SM_CXICON, SM_CXSMICON at that DPI), destroying those it gave before.
    void Show(HWND window, HINSTANCE instance, UINT dpi);

    // Takes the icons back from `window` and destroys them.
    void Take(HWND window);

private:
    HICON FBig = nullptr;
    HICON FSmall = nullptr;
};

}  // namespace kestrova
