// Form1 in this process, as the program makes it: the width of Edit2 for the regional formats
// at several DPIs, the font's character set, the reading order of a result.
// The conversion library's headers come before <windows.h>, whose macros share their names.
#include "SystemServices.h"
#include "WidestResult.h"

#include "Unit1.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocaleCharset.h"

namespace {

using kestrova::TApplication;
using kestrova::TForm1;

// The stored layout's numbers that the fitting of Edit2 keeps or grows from (pixels at 96 DPI).
constexpr int StoredFormWidth = 354;
constexpr int StoredEdit2Width = 121;
constexpr RECT StoredPlaces[] = {
    {48, 40, 74, 53},    // Label1 (left, top; a label may grow to show its text)
    {256, 40, 300, 53},  // Label2
    {135, 10, 210, 31},  // Button1
    {8, 10, 129, 31},    // Edit1
    {216, 10, 337, 31},  // Edit2 (grows to the right)
    {126, 42, 223, 59},  // CheckBox1
};

// Stamps whose results are long in every locale: late in the day, late in the month, the
// longest month names, both ends of the range, midnight.
const char* const Stamps[] = {
    "1703717938",   // 2023-12-27 22:58:58
    "1696114738",   // 2023-09-30 22:58:58
    "1700000000",   // 2023-11-14 22:13:20
    "1230505138",   // 2008-12-28 22:58:58
    "951825600",    // 2000-02-29 12:00:00
    "0",            // 1970-01-01, midnight: the date alone
    "-2147483648",  // 1901-12-13 20:45:52
    "2147483647",   // 2038-01-19 03:14:07
    "2145916799",   // 2037-12-31 23:59:59
};

int Scale(int pixels, UINT dpi) {
    return MulDiv(pixels, static_cast<int>(dpi), 96);
}

std::wstring WindowTextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The place of `control` in the client area of its form.
RECT PlaceOf(HWND control) {
    RECT box{};
    GetWindowRect(control, &box);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&box), 2);
    return box;
}

int WidthOf(HWND window) {
    RECT box{};
    GetWindowRect(window, &box);
    return box.right - box.left;
}

// Format characters draw nothing: a font need not hold them.
bool IsFormatCharacter(wchar_t c) {
    return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0x061C || c == 0xFEFF;
}

// The characters of `text` for which the font of `control` has no glyph.
std::wstring MissingGlyphs(HWND control, const std::wstring& text) {
    const HDC dc = GetDC(control);
    const HGDIOBJ oldFont =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    std::vector<WORD> glyphs(text.size());
    GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                     GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(dc, oldFont);
    ReleaseDC(control, dc);
    std::wstring missing;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (glyphs[i] == 0xFFFF && !IsFormatCharacter(text[i])) {
            missing += text[i];
        }
    }
    return missing;
}

class Form1Test : public testing::TestWithParam<UINT> {
protected:
    // As the program starts: the regional formats are loaded before the window is made.
    static void SetUpTestSuite() { kestrova::LoadRegionalFormats(); }

    void SetUp() override {
        if (GetParam() != 0) {
            ChangeDpi(GetParam());
        }
    }

    // The window posts WM_QUIT as it closes, as the program's end; the next test's modal
    // dialogs would take it for theirs.
    void TearDown() override {
        DestroyWindow(Form1.Handle());
        MSG quit;
        PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }

    // What WM_DPICHANGED brings when the window moves to a screen of `dpi`: the new DPI and
    // the window's rectangle scaled to it.
    void ChangeDpi(UINT dpi) {
        RECT frame{};
        GetWindowRect(Form1.Handle(), &frame);
        const UINT old = GetDpiForWindow(Form1.Handle());
        RECT suggested{frame.left, frame.top,
                       frame.left + MulDiv(frame.right - frame.left, static_cast<int>(dpi),
                                           static_cast<int>(old)),
                       frame.top + MulDiv(frame.bottom - frame.top, static_cast<int>(dpi),
                                          static_cast<int>(old))};
        SendMessageW(Form1.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        FDpi = dpi;
    }

    void Convert(const char* stamp) {
        SetWindowTextA(Form1.Edit1, stamp);
        Form1.Button1Click(Form1.Button1);
    }

    // Edit2 shows its whole text: the text fits in its formatting rectangle with room for the
    // caret after it, and with the caret at its end nothing has scrolled out of sight.
    void ExpectEdit2ShowsItsTextWhole() const {
        const std::wstring text = WindowTextOf(Form1.Edit2);
        const HDC dc = GetDC(Form1.Edit2);
        const HGDIOBJ oldFont = SelectObject(
            dc, reinterpret_cast<HGDIOBJ>(SendMessageW(Form1.Edit2, WM_GETFONT, 0, 0)));
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        SelectObject(dc, oldFont);
        ReleaseDC(Form1.Edit2, dc);

        RECT format{};
        SendMessageW(Form1.Edit2, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
        EXPECT_LT(extent.cx, format.right - format.left) << "at " << FDpi << " DPI";
        SendMessageW(Form1.Edit2, EM_SETSEL, text.size(), text.size());
        EXPECT_EQ(SendMessageW(Form1.Edit2, EM_GETFIRSTVISIBLELINE, 0, 0), 0)
            << "scrolled at " << FDpi << " DPI";
        SendMessageW(Form1.Edit2, EM_SETSEL, 0, 0);
    }

    TApplication Application{GetModuleHandleW(nullptr)};
    TForm1 Form1{Application};
    UINT FDpi = GetDpiForSystem();
};

// Every result of the table, and the widest the regional formats can give, shows whole.
TEST_P(Form1Test, Edit2ShowsEveryResultWhole) {
    for (const char* stamp : Stamps) {
        Convert(stamp);
        SCOPED_TRACE(stamp);
        ExpectEdit2ShowsItsTextWhole();
    }
    const HDC dc = GetDC(Form1.Edit2);
    const HGDIOBJ oldFont =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(Form1.Edit2, WM_GETFONT, 0, 0)));
    const std::string widest =
        kestrova::WidestResultText(kestrova::RegionalFormats(), [&](std::string_view text) {
            SIZE extent{};
            GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &extent);
            return static_cast<double>(extent.cx);
        });
    SelectObject(dc, oldFont);
    ReleaseDC(Form1.Edit2, dc);
    SetWindowTextA(Form1.Edit2, widest.c_str());
    SCOPED_TRACE(widest);
    ExpectEdit2ShowsItsTextWhole();
}

// Edit2 is never narrower than stored and the form grows with it, by as much; Label2 moves by
// half as much, staying centred under Edit2, and every other control stays at its stored place.
TEST_P(Form1Test, OnlyEdit2AndTheFormGrow) {
    const int growth = WidthOf(Form1.Edit2) - Scale(StoredEdit2Width, FDpi);
    EXPECT_GE(growth, 0);
    EXPECT_NEAR(WidthOf(Form1.Handle()), Scale(StoredFormWidth, FDpi) + growth, 1);
    const HWND controls[] = {Form1.Label1, Form1.Label2, Form1.Button1,
                             Form1.Edit1,  Form1.Edit2,  Form1.CheckBox1};
    for (std::size_t i = 0; i < std::size(controls); ++i) {
        const RECT place = PlaceOf(controls[i]);
        const int shift = controls[i] == Form1.Label2 ? growth / 2 : 0;  // centred under Edit2
        EXPECT_EQ(place.left, Scale(StoredPlaces[i].left, FDpi) + shift) << i;
        EXPECT_EQ(place.top, Scale(StoredPlaces[i].top, FDpi)) << i;
        if (controls[i] == Form1.Button1 || controls[i] == Form1.Edit1 ||
            controls[i] == Form1.CheckBox1) {
            EXPECT_EQ(place.right - place.left,
                      Scale(StoredPlaces[i].right - StoredPlaces[i].left, FDpi))
                << i;
        }
    }
}

// The font is made in the character set of the user's locale, so that the results show their
// script: no character of a result lacks its glyph. In a Chinese, Japanese or Korean locale,
// text of that script typed or pasted into Edit1 shows too.
TEST_P(Form1Test, FontShowsTheUsersScript) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(Form1.Edit2, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    EXPECT_EQ(font.lfCharSet, kestrova::LocaleCharset(GetUserDefaultLCID()));
    for (const char* stamp : Stamps) {
        Convert(stamp);
        EXPECT_EQ(MissingGlyphs(Form1.Edit2, WindowTextOf(Form1.Edit2)), L"") << stamp;
    }
    const LANGID language = PRIMARYLANGID(LANGIDFROMLCID(GetUserDefaultLCID()));
    if (language == LANG_JAPANESE || language == LANG_CHINESE || language == LANG_KOREAN) {
        const std::wstring pasted = L"\u65e5\u672c\u4e0b\u5348\uc624\ud6c4";  // 日本下午오후
        SetWindowTextW(Form1.Edit1, pasted.c_str());
        EXPECT_EQ(MissingGlyphs(Form1.Edit1, pasted), L"");
    }
}

// A result that begins right to left (Arabic's, with its right-to-left marks) is read right to
// left; the others left to right.
TEST_P(Form1Test, ResultReadsInItsOwnDirection) {
    Convert("1700000000");
    const bool rightToLeft = (GetWindowLongPtrW(Form1.Edit2, GWL_EXSTYLE) &
                              (WS_EX_RTLREADING | WS_EX_RIGHT)) == (WS_EX_RTLREADING | WS_EX_RIGHT);
    EXPECT_EQ(rightToLeft, PRIMARYLANGID(LANGIDFROMLCID(GetUserDefaultLCID())) == LANG_ARABIC)
        << "result " << WindowTextOf(Form1.Edit2).size() << " characters";
}

// 0: the DPI the program starts with; the others as WM_DPICHANGED brings them.
INSTANTIATE_TEST_SUITE_P(Dpi, Form1Test, testing::Values(0u, 96u, 144u, 192u),
                         [](const testing::TestParamInfo<UINT>& info) {
                             return info.param == 0 ? std::string("AtStart")
                                                    : "Changed" + std::to_string(info.param);
                         });

}  // namespace
