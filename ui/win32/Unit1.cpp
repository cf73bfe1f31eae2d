#include "Unit1.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DpiScaling.h"
#include "LocaleCharset.h"
#include "ReadingOrder.h"
#include "Resources.h"
#include "ResultBoxFit.h"
#include "StartupError.h"
#include "SystemServices.h"
#include "WideText.h"
#include "WidestResult.h"

namespace kestrova {

namespace {

constexpr char Form1ClassName[] = "TForm1";
constexpr UINT LayoutDpi = 96;
constexpr DWORD Form1Style = WS_OVERLAPPEDWINDOW;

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
    // Registered once for each process: a second Form1 finds it there.
    if (!RegisterClassExA(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        throw EStartupError("Form1's window class", GetLastError());
    }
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

int TextWidth(HDC dc, std::string_view text) {
    const std::wstring wide = WideText(text);
    SIZE extent{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
    return extent.cx;
}

// What `edit` measures for the widest result: the text in its font, the system's caret width,
// and all that its formatting rectangle leaves out of its outer width (its frame, its margins
// from EM_GETMARGINS and any inset of its own).
TResultBoxMeasure Edit2Measure(HWND edit, int textWidth, int storedWidth) {
    RECT frame{};
    RECT format{};
    GetWindowRect(edit, &frame);
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    DWORD caretWidth = 1;
    SystemParametersInfoW(SPI_GETCARETWIDTH, 0, &caretWidth, 0);
    return {.TextWidth = static_cast<double>(textWidth),
            .CaretWidth = static_cast<int>(caretWidth),
            .Chrome = (frame.right - frame.left) - (format.right - format.left),
            .StoredWidth = storedWidth};
}

// The widest result of the regional formats as `edit` shows it, in pixels.
int WidestResultWidth(HWND edit, HFONT font) {
    const HDC dc = GetDC(edit);
    const HGDIOBJ oldFont = SelectObject(dc, font);
    const int width = TextWidth(
        dc, WidestResultText(RegionalFormats(),
                             [&](std::string_view text) -> double { return TextWidth(dc, text); }));
    SelectObject(dc, oldFont);
    ReleaseDC(edit, dc);
    return width;
}

// The program's icon as drawn for the size of the system metrics `width` and `height` at `dpi`,
// from the sizes the icon group holds. The caller destroys it.
HICON LoadMainIcon(HINSTANCE instance, int width, int height, UINT dpi) {
    return static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                         SystemMetricForDpi(width, dpi),
                                         SystemMetricForDpi(height, dpi), 0));
}

// The name a screen reader gives Button1, whose caption "->" it would read as punctuation.
constexpr wchar_t Button1AccessibleName[] = L"Convert";

}  // namespace

TForm1::TForm1(const TApplication& application, TCreateWindow createWindow)
    : FApplication(application),
      FLayout(StoredLayout(application.Instance())),
      FTaskbarCreated(RegisterWindowMessageA("TaskbarCreated")),
      FDpi(SystemDpi()) {
    try {
        Build(createWindow);
    } catch (...) {
        Discard();
        throw;
    }
}

void TForm1::Build(TCreateWindow createWindow) {
    const HINSTANCE instance = FApplication.Instance();
    RegisterForm1Class(instance, WindowProc);
    const TControlLayout& form = FLayout.Form;
    const SIZE size = FormSize();
    createWindow(0, Form1ClassName, form.Text.c_str(), Form1Style, form.Left, form.Top, size.cx,
                 size.cy, nullptr, nullptr, instance, this);  // WindowProc sets FHandle
    if (!FHandle) {
        throw EStartupError("Form1's window", GetLastError());
    }
    FDpi = WindowDpi(FHandle);
    SetIcons();
    CreateControls(createWindow);
    SendMessageA(Edit1, EM_SETLIMITTEXT, 0, 0);  // no limit on the stamp's length
    Arrange();
    NameControls();
    // The focus indicator shows from the start, not only once the keyboard has been used.
    SendMessageW(FHandle, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

// Undoes what Build has made when it fails part way: the window goes without a word to the
// form (no WM_DESTROY handling, which would end the message loop before the failure is shown).
void TForm1::Discard() noexcept {
    if (FHandle) {
        FAccessibleNames.Clear();
        SetWindowLongPtrA(FHandle, GWLP_USERDATA, 0);
        DestroyWindow(FHandle);
        FHandle = nullptr;
    }
    for (HICON* icon : {&FBigIcon, &FSmallIcon}) {
        if (*icon) {
            DestroyIcon(*icon);
            *icon = nullptr;
        }
    }
    if (FFont) {
        DeleteObject(FFont);
        FFont = nullptr;
    }
}

void TForm1::CreateControls(TCreateWindow createWindow) {
    const HINSTANCE instance = FApplication.Instance();
    for (std::size_t i = 0; i < FLayout.Controls.size(); ++i) {
        const TControlLayout& control = FLayout.Controls[i];
        const auto component = std::find_if(std::begin(Components), std::end(Components),
                                            [&](const auto& c) { return c.first == control.Name; });
        if (component == std::end(Components)) {
            throw std::logic_error("Form1's stored layout names an unknown control");
        }
        const TWindowKind kind = WindowKindOf(control.ClassName);
        const DWORD tabStop = control.TabOrder >= 0 ? WS_TABSTOP : 0;
        const HWND window =
            createWindow(kind.ExStyle, kind.ClassName, control.Text.c_str(),
                         WS_CHILD | WS_VISIBLE | tabStop | kind.Style, 0, 0, 0, 0, FHandle,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + i)), instance, nullptr);
        if (!window) {
            throw EStartupError("Form1's control " + control.Name, GetLastError());
        }
        this->*component->second = window;
    }
    for (const auto& [name, component] : Components) {
        if (!(this->*component)) {
            throw std::logic_error("Form1's stored layout lacks " + std::string(name));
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
}

// The two boxes are named by their labels, the button by what it does; the check box and the
// window are named by their captions already.
void TForm1::NameControls() {
    const auto text = [](HWND window) {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
        return text;
    };
    FAccessibleNames.Name(Edit1, text(Label1));
    FAccessibleNames.Name(Edit2, text(Label2));
    FAccessibleNames.Name(Button1, Button1AccessibleName);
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
    if (outcome.Kind == ConversionOutcome::TextKind::ResultText) {
        SetWindowTextA(Edit2, outcome.Text.c_str());
        SetReadingOrderFor(Edit2, outcome.Text);
    } else {
        FApplication.MessageDialog(outcome.Text, FHandle);
    }
}

// Places the controls and sets their font for the current DPI and the user's locale, fits Edit2
// to the regional formats, and sizes the form around them with the system's frame.
void TForm1::Arrange() {
    PlaceControls();
    FitEdit2();
    SizeForm();
}

void TForm1::PlaceControls() {
    const HFONT made =
        CreateFontA(Scale(FLayout.FontHeight, FDpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                    LocaleCharset(GetUserDefaultLCID()), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, FLayout.FontName.c_str());
    if (!made && !FFont) {
        throw EStartupError("Form1's font", GetLastError());
    }
    // Once the window runs, a font that cannot be made for a new DPI or locale leaves the one
    // the controls have.
    const HFONT font = made ? made : FFont;
    for (std::size_t i = 0; i < FLayout.Controls.size(); ++i) {
        const TControlLayout& control = FLayout.Controls[i];
        const HWND window = GetDlgItem(FHandle, static_cast<int>(100 + i));
        int width = Scale(control.Width, FDpi);
        if (control.ClassName == "Label") {
            // A label shows its whole text: it grows when the font that Windows substitutes
            // for ours is wider.
            const HDC dc = GetDC(window);
            const HGDIOBJ oldFont = SelectObject(dc, font);
            width = std::max<int>(width, TextWidth(dc, control.Text));
            SelectObject(dc, oldFont);
            ReleaseDC(window, dc);
        }
        MoveWindow(window, Scale(control.Left, FDpi), Scale(control.Top, FDpi), width,
                   Scale(control.Height, FDpi), TRUE);
        SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    if (made && FFont) {
        DeleteObject(FFont);
    }
    FFont = font;
}

// Edit2 shows the widest result of the regional formats whole: it widens to it (never narrower
// than stored), and the form widens by as much; Label2 stays centred under Edit2 as stored, and
// every other control keeps its stored place.
void TForm1::FitEdit2() {
    const int stored = Scale(StoredControl("Edit2").Width, FDpi);
    const TResultBoxFit fit =
        FitResultBox(Edit2Measure(Edit2, WidestResultWidth(Edit2, FFont), stored));
    RECT box{};
    GetWindowRect(Edit2, &box);
    SetWindowPos(Edit2, nullptr, 0, 0, fit.Width, box.bottom - box.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const TControlLayout& label = StoredControl("Label2");
    SetWindowPos(Label2, nullptr, Scale(label.Left, FDpi) + fit.LabelShift, Scale(label.Top, FDpi),
                 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    FEdit2Growth = fit.Growth;
}

// The form's client area at the current DPI: the one it was designed with, scaled, and as much
// wider as Edit2 has grown.
SIZE TForm1::ClientSize() const {
    const TClientSize client = StoredClientSize(FLayout);
    return {Scale(client.Width, FDpi) + FEdit2Growth, Scale(client.Height, FDpi)};
}

// The form's outer size at the current DPI: its client area inside the frame the system
// describes for this DPI (its caption height, borders and invisible resize borders, whatever
// the metrics or the version of Windows).
SIZE TForm1::FormSize() const {
    const SIZE client = ClientSize();
    RECT frame{0, 0, client.cx, client.cy};
    AdjustWindowRectForDpi(frame, Form1Style, 0, FDpi);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// Gives the form its outer size (FormSize), or its restored size when it is maximised or
// minimised; its place stays. Where the frame drawn is not the one described (a window moved
// to a monitor of another DPI whose frame stays at the system's, as before Windows 10 1607),
// the size is made good from the frame as drawn, so that the client area is always the
// form's.
void TForm1::SizeForm() {
    const SIZE size = FormSize();
    if (IsZoomed(FHandle) || IsIconic(FHandle)) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        GetWindowPlacement(FHandle, &placement);
        placement.rcNormalPosition.right = placement.rcNormalPosition.left + size.cx;
        placement.rcNormalPosition.bottom = placement.rcNormalPosition.top + size.cy;
        placement.showCmd = IsIconic(FHandle) ? SW_SHOWMINNOACTIVE : SW_SHOWMAXIMIZED;
        SetWindowPlacement(FHandle, &placement);
        return;
    }
    SetWindowPos(FHandle, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const SIZE wanted = ClientSize();
    RECT client{};
    GetClientRect(FHandle, &client);
    if (client.right != wanted.cx || client.bottom != wanted.cy) {
        SetWindowPos(FHandle, nullptr, 0, 0, size.cx + wanted.cx - client.right,
                     size.cy + wanted.cy - client.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Moves the form to the place Windows suggests for the new DPI and arranges it afresh there:
// the size comes from the client area at the new DPI inside the frame at the new DPI, not from
// the suggested rectangle, which scales the whole outer size, frame and all.
void TForm1::ChangeDpi(UINT dpi, const RECT& suggested) {
    SetWindowPos(FHandle, nullptr, suggested.left, suggested.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    FDpi = dpi;
    FEdit2Growth = 0;
    SetIcons();
    Arrange();
}

// Gives the window its big and small icons at the sizes Windows shows them at FDpi, each drawn
// for its size rather than scaled from the class's 32-pixel icon.
void TForm1::SetIcons() {
    const HINSTANCE instance = FApplication.Instance();
    ReplaceIcon(ICON_BIG, FBigIcon, LoadMainIcon(instance, SM_CXICON, SM_CYICON, FDpi));
    ReplaceIcon(ICON_SMALL, FSmallIcon, LoadMainIcon(instance, SM_CXSMICON, SM_CYSMICON, FDpi));
}

// Gives the window `replacement` as its icon of `kind` (ICON_BIG, ICON_SMALL) in place of `icon`,
// which is destroyed; `icon` becomes `replacement`.
void TForm1::ReplaceIcon(WPARAM kind, HICON& icon, HICON replacement) {
    SendMessageW(FHandle, WM_SETICON, kind, reinterpret_cast<LPARAM>(replacement));
    if (icon) {
        DestroyIcon(icon);
    }
    icon = replacement;
}

const TControlLayout& TForm1::StoredControl(std::string_view name) const {
    return *std::find_if(FLayout.Controls.begin(), FLayout.Controls.end(),
                         [&](const TControlLayout& control) { return control.Name == name; });
}

int RunForm1(TApplication& application, int showCommand, TCreateWindow createWindow) {
    std::optional<TForm1> Form1;
    try {
        Form1.emplace(application, createWindow);
    } catch (const std::exception& error) {
        return application.StartupFailed(error);
    }
    return application.Run(Form1->Handle(), showCommand);
}

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* form = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        form->FHandle = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
        EnableNonClientScaling(window);
    }
    auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!form) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return form->HandleMessage(message, wParam, lParam);
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == FTaskbarCreated) {
        ReloadRegionalFormats();
        Arrange();
        return 0;
    }
    switch (message) {
        case WM_COMMAND:
            // Enter (IsDialogMessage's IDOK) presses Button1 when it has the focus, as Space
            // does; in the boxes it does nothing.
            if (LOWORD(wParam) == IDOK && lParam == 0 && GetFocus() == Button1) {
                return HandleMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(Button1), BN_CLICKED),
                                     reinterpret_cast<LPARAM>(Button1));
            }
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
            ReloadRegionalFormats();
            Arrange();
            break;
        case WM_DPICHANGED:
            ChangeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_DESTROY:
            FAccessibleNames.Clear();
            ReplaceIcon(ICON_BIG, FBigIcon, nullptr);
            ReplaceIcon(ICON_SMALL, FSmallIcon, nullptr);
            SetWindowLongPtrA(FHandle, GWLP_USERDATA, 0);
            FApplication.FormDestroyed(std::exchange(FHandle, nullptr));
            return 0;
        default:
            break;
    }
    return DefWindowProcA(FHandle, message, wParam, lParam);
}

}  // namespace kestrova
