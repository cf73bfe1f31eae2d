#include "ReadingOrder.h"

#include <string>
#include <vector>

#include "WideText.h"

namespace kestrova {

bool BeginsRightToLeft(std::wstring_view text) {
    if (text.empty()) {
        return false;
    }
    std::vector<WORD> types(text.size());
    GetStringTypeW(CT_CTYPE2, text.data(), static_cast<int>(text.size()), types.data());
    for (const WORD type : types) {
        if (type == C2_LEFTTORIGHT) {
            return false;
        }
        if (type == C2_RIGHTTOLEFT) {
            return true;
        }
    }
    return false;
}

void SetReadingOrderFor(HWND edit, std::string_view text) {
    constexpr LONG_PTR RightToLeft = WS_EX_RTLREADING | WS_EX_RIGHT;
    const LONG_PTR style = GetWindowLongPtrW(edit, GWL_EXSTYLE);
    const LONG_PTR wanted =
        BeginsRightToLeft(WideText(text)) ? style | RightToLeft : style & ~RightToLeft;
    if (wanted != style) {
        SetWindowLongPtrW(edit, GWL_EXSTYLE, wanted);
        InvalidateRect(edit, nullptr, TRUE);
    }
}

}  // namespace kestrova
