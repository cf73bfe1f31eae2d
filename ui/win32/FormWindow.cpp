/*
 * Ties a window to the object that handles its messages. MakeWindow passes the object as the
 * creation parameter; WindowProc stores it in the window's user data at WM_NCCREATE and from then
 * on forwards messages to HandleMessage, which can fall back on DefaultHandling. LetGo cuts the
 * tie on both sides.
 */
#include "FormWindow.h"

#include "DpiScaling.h"
#include "StartupError.h"

namespace kestrova {

void TFormWindow::MakeWindow(TCreateWindow createWindow, HINSTANCE instance, const char* className,
                             const std::string& caption, POINT place, SIZE size,
                             const std::string& what) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, "MAINICON");
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // A class background given as a system colour is the colour's index plus one, so that index 0
    // differs from no brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = className;
    // Registered once for each process: a second form of the class finds it there.
    if (!RegisterClassExA(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        throw EStartupError(what + "'s window class", GetLastError());
    }
    // The window procedure takes this form from the creation parameter (WM_NCCREATE).
    createWindow(0, className, caption.c_str(), FormWindowStyle, place.x, place.y, size.cx, size.cy,
                 nullptr, nullptr, instance, this);
    // WindowProc sets FHandle while createWindow runs, so the returned handle is not needed.
    if (!FHandle) {
        throw EStartupError(what + "'s window", GetLastError());
    }
}

LRESULT TFormWindow::DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) const {
    return DefWindowProcA(FHandle, message, wParam, lParam);
}

HWND TFormWindow::LetGo() noexcept {
    // With the user data at 0, WindowProc gives later messages, even those of DestroyWindow, to
    // DefWindowProcA.
    if (FHandle) {
        SetWindowLongPtrA(FHandle, GWLP_USERDATA, 0);
    }
    const HWND window = FHandle;
    FHandle = nullptr;
    return window;
}

LRESULT CALLBACK TFormWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* form =
            static_cast<TFormWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        form->FHandle = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
        EnableNonClientScaling(window);
    }
    auto* form = reinterpret_cast<TFormWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Null for messages that come before WM_NCCREATE, such as WM_GETMINMAXINFO, and after LetGo.
    if (!form) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return form->HandleMessage(message, wParam, lParam);
}

}  // namespace kestrova
