// The conversion library's headers come before <windows.h>: winnls.h and winbase.h define
// LOCALE_SDATE, TIME_ZONE_ID_UNKNOWN and the like as macros, which would rewrite the library's
// constants of the same names.
#include "SystemServices.h"

#include "Application.h"

#include <algorithm>
#include <vector>

#include "ApplicationText.h"
#include "Resources.h"

namespace kestrova {

namespace {

std::string ModuleFileName(HINSTANCE instance) {
    std::vector<char> path(MAX_PATH);
    while (true) {
        const DWORD length =
            GetModuleFileNameA(instance, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            return std::string(path.data(), length);
        }
        path.resize(path.size() * 2);
    }
}

struct TMessageDialogText {
    std::string_view Caption;
    std::string Message;
};

// Sizes the dialog to its message, at most half the screen wide, and centres it on the screen.
void FitMessageDialog(HWND dialog, const std::string& message) {
    const HWND text = GetDlgItem(dialog, KESTROVA_MESSAGE_TEXT);
    const HWND ok = GetDlgItem(dialog, IDOK);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);

    RECT margins{8, 8, 8, 8};  // dialog units to pixels
    MapDialogRect(dialog, &margins);
    RECT button{0, 0, 50, 14};
    MapDialogRect(dialog, &button);

    RECT textBox{0, 0, screenWidth / 2 - 2 * margins.left, 0};
    const HDC dc = GetDC(text);
    const HGDIOBJ oldFont =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(text, WM_GETFONT, 0, 0)));
    DrawTextA(dc, message.data(), static_cast<int>(message.size()), &textBox,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, oldFont);
    ReleaseDC(text, dc);

    const int clientWidth = std::max<int>(textBox.right, button.right) + 2 * margins.left;
    const int clientHeight =
        margins.top + textBox.bottom + margins.top + button.bottom + margins.bottom;
    MoveWindow(text, margins.left, margins.top, textBox.right, textBox.bottom, FALSE);
    MoveWindow(ok, (clientWidth - button.right) / 2, clientHeight - margins.bottom - button.bottom,
               button.right, button.bottom, FALSE);

    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_EXSTYLE)));
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    MoveWindow(dialog, (screenWidth - width) / 2, (screenHeight - height) / 2, width, height,
               FALSE);
}

INT_PTR CALLBACK MessageDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            const auto& text = *reinterpret_cast<const TMessageDialogText*>(lParam);
            SetWindowTextA(dialog, std::string(text.Caption).c_str());
            SetDlgItemTextA(dialog, KESTROVA_MESSAGE_TEXT, text.Message.c_str());
            FitMessageDialog(dialog, text.Message);
            return TRUE;  // the focus goes to the OK button
        }
        case WM_COMMAND:
            // OK, Esc and the close box all close it with OK.
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, IDOK);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

TApplication::TApplication(HINSTANCE instance)
    : FInstance(instance), FTitle(ApplicationTitle(ModuleFileName(instance))) {}

void TApplication::ShowException(const std::exception& error, HWND owner) const {
    MessageBoxA(owner, ErrorBoxText(error.what()).c_str(), FTitle.c_str(), MB_ICONERROR | MB_OK);
}

void TApplication::MessageDialog(std::string_view message, HWND owner) const {
    const TMessageDialogText text{FTitle, std::string(message)};
    DialogBoxParamA(FInstance, KESTROVA_MESSAGE_DIALOG, owner, MessageDialogProc,
                    reinterpret_cast<LPARAM>(&text));
}

void TApplication::ReloadRegionalSettings() const {
    SetThreadLocale(GetUserDefaultLCID());
    LoadRegionalFormats();
}

int TApplication::Run(HWND mainForm, int showCommand) const {
    ShowWindow(mainForm, MainFormShowCommand(showCommand));
    UpdateWindow(mainForm);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageA(mainForm, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return static_cast<int>(message.wParam);
}

int MainFormShowCommand(int showCommand) noexcept {
    return showCommand == SW_SHOWMAXIMIZED || showCommand == SW_SHOWMINNOACTIVE ? showCommand
                                                                                : SW_SHOWNORMAL;
}

}  // namespace kestrova
