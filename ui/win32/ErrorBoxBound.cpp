#include "ErrorBoxBound.h"

#include <string>

#include "DpiScaling.h"
#include "WideText.h"
#include "WorkArea.h"

namespace kestrova {

namespace {

// The message box's font: the system's message font at `dpi`.
HFONT CreateMessageFont(UINT dpi) {
    const LOGFONTW font = MessageFontForDpi(dpi);
    return CreateFontIndirectW(&font);
}

// How the message box lays out its text.
constexpr UINT MessageBoxTextFormat = DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK | DT_NOPREFIX;

}  // namespace

TErrorBoxBound::TErrorBoxBound(HWND owner)
    : FDC(CreateCompatibleDC(nullptr)),
      FFont(CreateMessageFont(owner ? WindowDpi(owner) : SystemDpi())),
      FOldFont(SelectObject(FDC, FFont)) {
    const RECT workArea = WorkArea(owner);
    FMaxWidth = (workArea.right - workArea.left) / 2;
    TEXTMETRICW metrics{};
    GetTextMetricsW(FDC, &metrics);
    FLineHeight = metrics.tmHeight;
}

TErrorBoxBound::~TErrorBoxBound() {
    SelectObject(FDC, FOldFont);
    DeleteObject(FFont);
    DeleteDC(FDC);
}

SIZE TErrorBoxBound::TextSize(std::string_view text, int width) const {
    const std::wstring wide = WideText(text);
    RECT box{0, 0, width, 0};
    DrawTextW(FDC, wide.c_str(), static_cast<int>(wide.size()), &box,
              MessageBoxTextFormat | DT_CALCRECT);
    return {box.right - box.left, box.bottom - box.top};
}

bool TErrorBoxBound::Fits(std::string_view text) const {
    const SIZE wrapped = TextSize(text, FMaxWidth);
    // Wrapped at one pixel, each word stands on a line of its own.
    const int widestWord = TextSize(text, 1).cx;
    return wrapped.cx <= FMaxWidth && wrapped.cy <= ErrorBoxLines * FLineHeight &&
           widestWord <= FMaxWidth;
}

}  // namespace kestrova
