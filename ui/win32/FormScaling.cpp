#include "FormScaling.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "DpiScaling.h"
#include "FormWindow.h"
#include "LocaleCharset.h"
#include "ResultBoxFit.h"
#include "StartupError.h"
#include "SystemServices.h"
#include "WideText.h"
#include "WidestResult.h"

namespace kestrova {

namespace {

// The DPI of the stored layout's pixels.
constexpr UINT LayoutDpi = 96;

int Scale(int pixels, UINT dpi) {
    return MulDiv(pixels, static_cast<int>(dpi), LayoutDpi);
}

int TextWidth(HDC dc, std::string_view text) {
    const std::wstring wide = WideText(text);
    SIZE extent{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
    return extent.cx;
}

// The width of `text` in `font` as `window` draws it.
int TextWidthIn(HWND window, HFONT font, std::string_view text) {
    const HDC dc = GetDC(window);
    const HGDIOBJ oldFont = SelectObject(dc, font);
    const int width = TextWidth(dc, text);
    SelectObject(dc, oldFont);
    ReleaseDC(window, dc);
    return width;
}

// What `edit` measures for the widest result: the text in its font, the system's caret width,
// and all that its formatting rectangle leaves out of its outer width (its frame, its margins
// from EM_GETMARGINS and any inset of its own).
TResultBoxMeasure ResultBoxMeasure(HWND edit, int textWidth, int storedWidth) {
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

}  // namespace

TFormScaling::TFormScaling(const TFormLayout& layout, std::string resultBox,
                           std::string resultLabel, UINT dpi)
    : FLayout(layout),
      FResultBox(std::move(resultBox)),
      FResultLabel(std::move(resultLabel)),
      FDpi(dpi) {}

TFormScaling::~TFormScaling() {
    if (FFont) {
        DeleteObject(FFont);
    }
}

void TFormScaling::Arrange(HWND form, const TFormControls& controls) {
    PlaceControls(controls);
    WidenResultBox(controls);
    SizeForm(form);
}

void TFormScaling::PlaceControls(const TFormControls& controls) {
    const HFONT made =
        CreateFontA(Scale(FLayout.FontHeight, FDpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                    LocaleCharset(GetUserDefaultLCID()), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, FLayout.FontName.c_str());
    if (!made && !FFont) {
        throw EStartupError(FLayout.Form.Name + "'s font", GetLastError());
    }
    const HFONT font = made ? made : FFont;
    for (std::size_t i = 0; i < FLayout.Controls.size(); ++i) {
        const TControlLayout& control = FLayout.Controls[i];
        const HWND window = controls.At(i);
        int width = Scale(control.Width, FDpi);
        if (control.ClassName == "Label") {
            // A label shows its whole text: it grows when the font that Windows substitutes
            // for ours is wider.
            width = std::max(width, TextWidthIn(window, font, control.Text));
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

// The result box shows the widest result of the regional formats whole: it widens to it (never
// narrower than stored), and the form widens by as much; its label stays centred under it as
// stored, and every other control keeps its stored place.
void TFormScaling::WidenResultBox(const TFormControls& controls) {
    const HWND box = controls.Find(FResultBox);
    const int stored = Scale(StoredControl(FResultBox).Width, FDpi);
    const TResultBoxFit fit =
        FitResultBox(ResultBoxMeasure(box, WidestResultWidth(box, FFont), stored));
    RECT frame{};
    GetWindowRect(box, &frame);
    SetWindowPos(box, nullptr, 0, 0, fit.Width, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const TControlLayout& label = StoredControl(FResultLabel);
    SetWindowPos(controls.Find(FResultLabel), nullptr, Scale(label.Left, FDpi) + fit.LabelShift,
                 Scale(label.Top, FDpi), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    FGrowth = fit.Growth;
}

// The form's client area at Dpi(): the one it was designed with, scaled, and as much wider as
// the result box has grown.
SIZE TFormScaling::ClientSize() const {
    const TClientSize client = StoredClientSize(FLayout);
    return {Scale(client.Width, FDpi) + FGrowth, Scale(client.Height, FDpi)};
}

SIZE TFormScaling::FormSize() const {
    const SIZE client = ClientSize();
    RECT frame{0, 0, client.cx, client.cy};
    AdjustWindowRectForDpi(frame, FormWindowStyle, 0, FDpi);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// Gives the form its outer size (FormSize), or its restored size when it is maximised or
// minimised; its place stays. Where the frame drawn is not the one described (a window moved
// to a monitor of another DPI whose frame stays at the system's, as before Windows 10 1607),
// the size is made good from the frame as drawn, so that the client area is always the
// form's.
void TFormScaling::SizeForm(HWND form) const {
    const SIZE size = FormSize();
    if (IsZoomed(form) || IsIconic(form)) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        GetWindowPlacement(form, &placement);
        placement.rcNormalPosition.right = placement.rcNormalPosition.left + size.cx;
        placement.rcNormalPosition.bottom = placement.rcNormalPosition.top + size.cy;
        placement.showCmd = IsIconic(form) ? SW_SHOWMINNOACTIVE : SW_SHOWMAXIMIZED;
        SetWindowPlacement(form, &placement);
        return;
    }
    SetWindowPos(form, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const SIZE wanted = ClientSize();
    RECT client{};
    GetClientRect(form, &client);
    if (client.right != wanted.cx || client.bottom != wanted.cy) {
        SetWindowPos(form, nullptr, 0, 0, size.cx + wanted.cx - client.right,
                     size.cy + wanted.cy - client.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TFormScaling::ChangeDpi(HWND form, const TFormControls& controls, UINT dpi,
                             const RECT& suggested) {
    SetWindowPos(form, nullptr, suggested.left, suggested.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    FDpi = dpi;
    FGrowth = 0;
    Arrange(form, controls);
}

const TControlLayout& TFormScaling::StoredControl(const std::string& name) const {
    return *std::find_if(FLayout.Controls.begin(), FLayout.Controls.end(),
                         [&](const TControlLayout& control) { return control.Name == name; });
}

}  // namespace kestrova
