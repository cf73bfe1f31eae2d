/*
 * Decides a text's direction from the bidirectional class that Windows gives each UTF-16 unit, and
 * sets an edit box to match. The scans differ: one stops at the first strong character, the other
 * looks for a reordering character anywhere.
 */
#include "ReadingOrder.h"

#include <string>
#include <vector>

#include "WideText.h"

namespace kestrova {

bool BeginsRightToLeft(std::wstring_view text) {
    if (text.empty()) {
        return false;
    }
    // The types start at 0, which is neither strong direction, so the answer is false if
    // GetStringTypeW fails.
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

bool CanReorderAround(std::wstring_view text) {
    if (text.empty()) {
        return false;
    }
    std::vector<WORD> types(text.size());
    GetStringTypeW(CT_CTYPE2, text.data(), static_cast<int>(text.size()), types.data());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        // The formatting characters are matched by their code, not by their type.
        if (types[i] == C2_RIGHTTOLEFT || types[i] == C2_ARABICNUMBER ||
            (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069)) {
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
    // An unchanged style is left alone, which saves a repaint when successive texts run the same
    // way.
    if (wanted != style) {
        SetWindowLongPtrW(edit, GWL_EXSTYLE, wanted);
        InvalidateRect(edit, nullptr, TRUE);
    }
}

}  // namespace kestrova
