// The conversion library's headers come before <windows.h>: winnls.h and winbase.h define
// LOCALE_SDATE, TIME_ZONE_ID_UNKNOWN and the like as macros, which would rewrite the library's
// constants of the same names.
#include "SystemServices.h"

#include "Unit1.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "Resources.h"

namespace kestrova {

namespace {

constexpr char Form1ClassName[] = "TForm1";
constexpr UINT LayoutDpi = 96;

constexpr std::pair<std::string_view, HWND TForm1::*> Components[] = {
    {"Label1", &TForm1::Label1}, {"Label2", &TForm1::Label2}, {"Button1", &TForm1::Button1},
    {"Edit1", &TForm1::Edit1},   {"Edit2", &TForm1::Edit2},   {"CheckBox1", &TForm1::CheckBox1},
};

struct TWindowKind {
    const char* ClassName;
    DWORD Style;
    DWORD ExStyle;
};

// The Windows control behind each class of the layout. The button is an ordinary push button,
// not the default one: Enter in a box converts nothing.
TWindowKind WindowKindOf(std::string_view layoutClass) {
    if (layoutClass == "Label") {
        return {"STATIC", SS_LEFT | SS_NOPREFIX, 0};
    }
    if (layoutClass == "Button") {
        return {"BUTTON", BS_PUSHBUTTON, 0};
    }
    if (layoutClass == "Edit") {
        return {"EDIT", ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    }
    if (layoutClass == "CheckBox") {
        return {"BUTTON", BS_AUTOCHECKBOX, 0};
    }
    throw std::logic_error("Form1's stored layout names an unknown control class");
}

TFormLayout StoredLayout(HINSTANCE instance) {
    const HRSRC resource = FindResourceA(instance, KESTROVA_FORM1_LAYOUT, RT_RCDATA);
    const HGLOBAL loaded = resource ? LoadResource(instance, resource) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) {
        throw std::logic_error("Form1's stored layout is missing");
    }
    auto layout = ReadFormLayout(
        std::string_view(static_cast<const char*>(data), SizeofResource(instance, resource)));
    if (!layout) {
        throw std::logic_error("Form1's stored layout cannot be read");
    }
    return std::move(*layout);
}

void RegisterForm1Class(HINSTANCE instance, WNDPROC windowProc) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, "MAINICON");
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = Form1ClassName;
    RegisterClassExA(&windowClass);  // fails harmlessly when the class is already registered
}

std::string WindowText(HWND window) {
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

int Scale(int pixels, UINT dpi) {
    return MulDiv(pixels, static_cast<int>(dpi), LayoutDpi);
}

}  // namespace

TForm1::TForm1(const TApplication& application)
    : FApplication(application),
      FLayout(StoredLayout(application.Instance())),
      FTaskbarCreated(RegisterWindowMessageA("TaskbarCreated")) {
    const HINSTANCE instance = application.Instance();
    RegisterForm1Class(instance, WindowProc);
    const UINT dpi = GetDpiForSystem();
    const TControlLayout& form = FLayout.Form;
    CreateWindowExA(0, Form1ClassName, form.Text.c_str(), WS_OVERLAPPEDWINDOW, form.Left, form.Top,
                    Scale(form.Width, dpi), Scale(form.Height, dpi), nullptr, nullptr, instance,
                    this);  // WindowProc sets FHandle
    if (!FHandle) {
        throw std::logic_error("Form1's window cannot be created");
    }

    for (std::size_t i = 0; i < FLayout.Controls.size(); ++i) {
        const TControlLayout& control = FLayout.Controls[i];
        const auto component = std::find_if(std::begin(Components), std::end(Components),
                                            [&](const auto& c) { return c.first == control.Name; });
        if (component == std::end(Components)) {
            throw std::logic_error("Form1's stored layout names an unknown control");
        }
        const TWindowKind kind = WindowKindOf(control.ClassName);
        const DWORD tabStop = control.TabOrder >= 0 ? WS_TABSTOP : 0;
        this->*component->second = CreateWindowExA(
            kind.ExStyle, kind.ClassName, control.Text.c_str(),
            WS_CHILD | WS_VISIBLE | tabStop | kind.Style, 0, 0, 0, 0, FHandle,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + i)), instance, nullptr);
    }
    for (const auto& component : Components) {
        if (!(this->*component.second)) {
            throw std::logic_error("Form1's stored layout lacks a control");
        }
    }
    // Tab order: the tab stops follow one another in the window order, in the stored order.
    std::vector<std::pair<int, HWND>> tabStops;
    for (std::size_t i = 0; i < FLayout.Controls.size(); ++i) {
        if (FLayout.Controls[i].TabOrder >= 0) {
            tabStops.emplace_back(FLayout.Controls[i].TabOrder,
                                  GetDlgItem(FHandle, static_cast<int>(100 + i)));
        }
    }
    std::sort(tabStops.begin(), tabStops.end());
    for (const auto& [order, control] : tabStops) {
        SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    FFocusedControl = tabStops.empty() ? nullptr : tabStops.front().second;

    SendMessageA(Edit1, EM_SETLIMITTEXT, 0, 0);  // no limit on the stamp's length
    PlaceControls(GetDpiForWindow(FHandle));
}

TForm1::~TForm1() {
    if (FHandle) {
        DestroyWindow(FHandle);
    }
    if (FFont) {
        DeleteObject(FFont);
    }
}

void TForm1::Button1Click([[maybe_unused]] HWND Sender) {
    const bool sourceIsGmt = SendMessageA(CheckBox1, BM_GETCHECK, 0, 0) == BST_CHECKED;
    const ConversionOutcome outcome = ConvertStamp(WindowText(Edit1), sourceIsGmt);
    if (outcome.kind == ConversionOutcome::Kind::ResultText) {
        SetWindowTextA(Edit2, outcome.text.c_str());
    } else {
        FApplication.MessageDialog(outcome.text, FHandle);
    }
}

void TForm1::PlaceControls(UINT dpi) {
    const HFONT font =
        CreateFontA(Scale(FLayout.FontHeight, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                    DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    DEFAULT_PITCH | FF_DONTCARE, FLayout.FontName.c_str());
    for (std::size_t i = 0; i < FLayout.Controls.size(); ++i) {
        const TControlLayout& control = FLayout.Controls[i];
        const HWND window = GetDlgItem(FHandle, static_cast<int>(100 + i));
        int width = Scale(control.Width, dpi);
        if (control.ClassName == "Label") {
            // A label shows its whole text: it grows when the font that Windows substitutes
            // for ours is wider.
            const HDC dc = GetDC(window);
            const HGDIOBJ oldFont = SelectObject(dc, font);
            SIZE extent{};
            GetTextExtentPoint32A(dc, control.Text.c_str(), static_cast<int>(control.Text.size()),
                                  &extent);
            SelectObject(dc, oldFont);
            ReleaseDC(window, dc);
            width = std::max<int>(width, extent.cx);
        }
        MoveWindow(window, Scale(control.Left, dpi), Scale(control.Top, dpi), width,
                   Scale(control.Height, dpi), TRUE);
        SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    if (FFont) {
        DeleteObject(FFont);
    }
    FFont = font;
}

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* form = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        form->FHandle = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!form) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return form->HandleMessage(message, wParam, lParam);
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == FTaskbarCreated) {
        FApplication.ReloadRegionalSettings();
        return 0;
    }
    switch (message) {
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED && reinterpret_cast<HWND>(lParam) == Button1) {
                // The one place where errors of the form's command are caught: they go to the
                // application's error display, and the window carries on.
                try {
                    Button1Click(Button1);
                } catch (const std::exception& error) {
                    FApplication.ShowException(error, FHandle);
                }
                return 0;
            }
            break;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                const HWND focus = GetFocus();
                if (focus && IsChild(FHandle, focus)) {
                    FFocusedControl = focus;
                }
            } else if (FFocusedControl) {
                SetFocus(FFocusedControl);
            }
            return 0;
        case WM_SETTINGCHANGE:  // WM_WININICHANGE
            FApplication.ReloadRegionalSettings();
            break;
        case WM_DPICHANGED: {
            const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(FHandle, nullptr, suggested.left, suggested.top,
                         suggested.right - suggested.left, suggested.bottom - suggested.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            PlaceControls(HIWORD(wParam));
            return 0;
        }
        case WM_DESTROY:
            SetWindowLongPtrA(FHandle, GWLP_USERDATA, 0);
            FHandle = nullptr;
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcA(FHandle, message, wParam, lParam);
}

}  // namespace kestrova
