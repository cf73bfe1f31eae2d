#include "Application.h"

#include <algorithm>
#include <vector>

#include "ApplicationText.h"
#include "CentredPlace.h"
#include "DpiScaling.h"
#include "ErrorBoxBound.h"
#include "ErrorDisplayText.h"
#include "ReadingOrder.h"
#include "Resources.h"
#include "StampReading.h"
#include "SystemServices.h"
#include "WideText.h"
#include "WorkArea.h"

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

// The outer size of `dialog` around a client area of `width` x `height` pixels, in the frame
// the system draws at the dialog's DPI.
SIZE FrameSize(HWND dialog, int width, int height) {
    RECT frame{0, 0, width, height};
    AdjustWindowRectForDpi(frame, static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_STYLE)),
                           static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_EXSTYLE)),
                           WindowDpi(dialog));
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// The size of `message` in the font of the control `text`, word-wrapped at `maxWidth` (a word
// wider than that broken where it reaches it, as the control shows it), and at most
// `maxHeight` tall.
SIZE WrappedTextSize(HWND text, const std::string& message, int maxWidth, int maxHeight) {
    RECT box{0, 0, maxWidth, 0};
    const HDC dc = GetDC(text);
    const HGDIOBJ oldFont =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(text, WM_GETFONT, 0, 0)));
    const std::wstring wide = WideText(message);
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &box,
              DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, oldFont);
    ReleaseDC(text, dc);
    return {std::min<int>(box.right, maxWidth), std::min<int>(box.bottom, maxHeight)};
}

// Sizes the dialog to its message, at most half the work area wide and never taller than the
// work area, so that its OK button is always on the screen; centres it on the screen.
void FitMessageDialog(HWND dialog, const std::string& message) {
    const HWND text = GetDlgItem(dialog, KESTROVA_MESSAGE_TEXT);
    const HWND ok = GetDlgItem(dialog, IDOK);
    const RECT workArea = WorkArea(GetWindow(dialog, GW_OWNER));

    RECT margins{8, 8, 8, 8};  // dialog units to pixels
    MapDialogRect(dialog, &margins);
    RECT button{0, 0, 50, 14};
    MapDialogRect(dialog, &button);
    const SIZE frame = FrameSize(dialog, 0, 0);
    const int around = margins.top + margins.top + button.bottom + margins.bottom;

    const SIZE textSize =
        WrappedTextSize(text, message, (workArea.right - workArea.left) / 2 - 2 * margins.left,
                        workArea.bottom - workArea.top - frame.cy - around);
    const int clientWidth = std::max<int>(textSize.cx, button.right) + 2 * margins.left;
    const int clientHeight = textSize.cy + around;
    MoveWindow(text, margins.left, margins.top, textSize.cx, textSize.cy, FALSE);
    MoveWindow(ok, (clientWidth - button.right) / 2, clientHeight - margins.bottom - button.bottom,
               button.right, button.bottom, FALSE);

    const SIZE size = FrameSize(dialog, clientWidth, clientHeight);
    // Centred on the whole screen, moved inside the work area where it would stand out of it.
    const TPlacePoint place = CentredPlace(
        {size.cx, size.cy}, {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)},
        {workArea.left, workArea.top, workArea.right - workArea.left,
         workArea.bottom - workArea.top});
    MoveWindow(dialog, place.X, place.Y, size.cx, size.cy, FALSE);
}

// Whether the user's text must stand in an isolate in the error box: whether the part of it
// that the box can show (its first and last MaxShownCharacters characters, four bytes at most
// each) can reorder the words around it. The message box draws the isolate marks as boxes
// where its font lacks them (Wine's does), so they go only where they are needed.
bool NeedsIsolate(std::string_view user) {
    constexpr std::size_t Shown = 4 * MaxShownCharacters;
    if (user.size() <= 2 * Shown) {
        return CanReorderAround(WideText(user));
    }
    return CanReorderAround(WideText(user.substr(0, Shown))) ||
           CanReorderAround(WideText(user.substr(user.size() - Shown)));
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
    const auto* convertError = dynamic_cast<const EConvertError*>(&error);
    const TTextSpan quoted = convertError ? convertError->Quoted() : TTextSpan{};
    const TErrorBoxBound bound(owner);
    const std::string text = ErrorDisplayText(
        error.what(), quoted, [&](std::string_view shown) { return bound.Fits(shown); },
        NeedsIsolate(std::string_view(error.what()).substr(quoted.Offset, quoted.Length)));
    MessageBoxA(owner, text.c_str(), FTitle.c_str(), MB_ICONERROR | MB_OK);
}

int TApplication::StartupFailed(const std::exception& error) const {
    ShowException(error, nullptr);
    return 1;
}

void TApplication::ShowInformation(std::string_view text) const {
    MessageBoxA(nullptr, std::string(text).c_str(), FTitle.c_str(), MB_ICONINFORMATION | MB_OK);
}

void TApplication::MessageDialog(std::string_view message, HWND owner) const {
    const TMessageDialogText text{FTitle, std::string(message)};
    DialogBoxParamA(FInstance, KESTROVA_MESSAGE_DIALOG, owner, MessageDialogProc,
                    reinterpret_cast<LPARAM>(&text));
}

int TApplication::Run(HWND mainForm, int showCommand) {
    FMainForm = mainForm;
    ShowWindow(mainForm, MainFormShowCommand(showCommand));
    UpdateWindow(mainForm);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageA(mainForm, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    FMainForm = nullptr;
    return static_cast<int>(message.wParam);
}

void TApplication::FormDestroyed(HWND form) const {
    if (form != nullptr && form == FMainForm) {
        PostQuitMessage(0);
    }
}

int MainFormShowCommand(int showCommand) noexcept {
    return showCommand == SW_SHOWMAXIMIZED || showCommand == SW_SHOWMINNOACTIVE ? showCommand
                                                                                : SW_SHOWNORMAL;
}

}  // namespace kestrova
