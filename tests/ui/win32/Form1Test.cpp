// Form1 in this process, as the program makes it: its client area as designed inside the
// system's frame, every control inside it, the width of Edit2 for the regional formats at
// several DPIs, the font's character set, the reading order of a result; and the same window
// made with Windows 7's calls alone.
#include "Unit1.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "DpiScaling.h"
#include "LocaleCharset.h"
#include "SystemServices.h"
#include "WidestResult.h"
#include "Win32LocaleInfo.h"
#include "Win32TimeZone.h"

namespace {

using kestrova::TApplication;
using kestrova::TForm1;

// The stored layout's numbers that the fitting of Edit2 keeps or grows from (pixels at 96 DPI):
// the client area the form was designed with (its stored outer size 354 x 94 less the thin
// classic frame it was designed in), and each control's place in it.
constexpr SIZE StoredClientSize{346, 67};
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

SIZE ClientSizeOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool Overlap(const RECT& a, const RECT& b) {
    RECT both{};
    return IntersectRect(&both, &a, &b) != FALSE;
}

// The caption height (pixels at 96 DPI) that scripts/test-windows.sh has set in the Wine
// prefix's window metrics for this run, or 0 when it says none.
int CaptionHeightSet() {
    const char* height = std::getenv("KESTROVA_CAPTION_HEIGHT");
    return height ? std::atoi(height) : 0;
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

// What WM_DPICHANGED brings when `window` moves to a screen of `dpi`: the new DPI and the
// window's rectangle scaled to it.
void SendDpiChanged(HWND window, UINT dpi) {
    RECT frame{};
    GetWindowRect(window, &frame);
    const UINT old = GetDpiForWindow(window);
    RECT suggested{
        frame.left, frame.top,
        frame.left + MulDiv(frame.right - frame.left, static_cast<int>(dpi), static_cast<int>(old)),
        frame.top + MulDiv(frame.bottom - frame.top, static_cast<int>(dpi), static_cast<int>(old))};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

// The width and height of the image of `icon`, or 0 x 0 when it is no icon (destroyed).
SIZE IconSize(HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) {
        return {0, 0};
    }
    BITMAP color{};
    GetObjectW(info.hbmColor, sizeof color, &color);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return {color.bmWidth, color.bmHeight};
}

// The window's big and small icons are of the sizes Windows shows them at `dpi` (in Alt+Tab and
// the taskbar, in the caption), each one of the icon group's own images, not a scaled one.
void ExpectIconsForDpi(HWND window, UINT dpi) {
    const auto icon = [&](WPARAM kind) {
        return reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, kind, 0));
    };
    const SIZE big = IconSize(icon(ICON_BIG));
    const SIZE small = IconSize(icon(ICON_SMALL));
    EXPECT_EQ(big.cx, GetSystemMetricsForDpi(SM_CXICON, dpi)) << "at " << dpi << " DPI";
    EXPECT_EQ(big.cy, GetSystemMetricsForDpi(SM_CYICON, dpi)) << "at " << dpi << " DPI";
    EXPECT_EQ(small.cx, GetSystemMetricsForDpi(SM_CXSMICON, dpi)) << "at " << dpi << " DPI";
    EXPECT_EQ(small.cy, GetSystemMetricsForDpi(SM_CYSMICON, dpi)) << "at " << dpi << " DPI";
}

class Form1Test : public testing::TestWithParam<UINT> {
protected:
    // As the program starts: the regional formats are loaded before the window is made.
    static void SetUpTestSuite() { kestrova::ReloadRegionalFormats(); }

    void SetUp() override {
        if (GetParam() != 0) {
            ChangeDpi(GetParam());
        }
    }

    void TearDown() override { DestroyWindow(Form1.Handle()); }

    void ChangeDpi(UINT dpi) {
        SendDpiChanged(Form1.Handle(), dpi);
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

    TApplication FApplication{GetModuleHandleW(nullptr)};
    TForm1 Form1{FApplication};
    UINT FDpi = GetDpiForSystem();
};

// The window's client area is the one it was designed with, scaled, and wider by as much as
// Edit2 has grown, whatever frame the system draws around it (the thin classic one, Windows
// 10 and 11's, one with a 40-pixel caption), also where the frame drawn is not at the DPI of
// the test's WM_DPICHANGED (Wine draws every frame at the system's).
TEST_P(Form1Test, ClientAreaIsTheOneDesigned) {
    const int growth = WidthOf(Form1.Edit2) - Scale(StoredEdit2Width, FDpi);
    const SIZE client = ClientSizeOf(Form1.Handle());
    EXPECT_EQ(client.cx, Scale(StoredClientSize.cx, FDpi) + growth) << "at " << FDpi << " DPI";
    EXPECT_EQ(client.cy, Scale(StoredClientSize.cy, FDpi)) << "at " << FDpi << " DPI";
    if (const int caption = CaptionHeightSet()) {
        // The metrics of this run are in force: the caption is the one set (and its border).
        EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), Scale(caption, GetDpiForSystem()) + 1);
        RECT frame{};
        GetWindowRect(Form1.Handle(), &frame);
        EXPECT_GT(frame.bottom - frame.top - client.cy, GetSystemMetrics(SM_CYCAPTION));
    }
}

// Every control stands inside the client area and none covers another, with the widest
// results shown.
TEST_P(Form1Test, EveryControlInsideTheClientAreaNoneOverlapping) {
    Convert("1703717938");
    const HWND controls[] = {Form1.Label1, Form1.Label2, Form1.Button1,
                             Form1.Edit1,  Form1.Edit2,  Form1.CheckBox1};
    RECT client{};
    GetClientRect(Form1.Handle(), &client);
    for (std::size_t i = 0; i < std::size(controls); ++i) {
        const RECT place = PlaceOf(controls[i]);
        EXPECT_TRUE(Inside(place, client))
            << WindowTextOf(controls[i]).size() << " characters, control " << i << " at ("
            << place.left << ", " << place.top << ", " << place.right << ", " << place.bottom
            << ") in " << client.right << " x " << client.bottom << " at " << FDpi << " DPI";
        for (std::size_t j = i + 1; j < std::size(controls); ++j) {
            EXPECT_FALSE(Overlap(place, PlaceOf(controls[j]))) << i << " and " << j;
        }
    }
}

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

// Edit2 is never narrower than stored and the form grows with it; Label2 moves by
// half as much, staying centred under Edit2, and every other control stays at its stored place.
TEST_P(Form1Test, OnlyEdit2AndTheFormGrow) {
    const int growth = WidthOf(Form1.Edit2) - Scale(StoredEdit2Width, FDpi);
    EXPECT_GE(growth, 0);  // the form's client area grows by as much: ClientAreaIsTheOneDesigned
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

// The window's icons are drawn for the window's DPI, at start and after every change of DPI.
TEST_P(Form1Test, IconsAtTheWindowsDpi) {
    ExpectIconsForDpi(Form1.Handle(), FDpi);
}

// The icons that a change of DPI replaces are destroyed, and so are the last ones with the
// window: none is left behind.
TEST_P(Form1Test, IconsReplacedAreDestroyed) {
    const HWND window = Form1.Handle();
    const auto icon = [&](WPARAM kind) {
        return reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, kind, 0));
    };
    const HICON big = icon(ICON_BIG);
    const HICON small = icon(ICON_SMALL);
    ChangeDpi(FDpi == 144 ? 192 : 144);
    EXPECT_EQ(IconSize(big).cx, 0);
    EXPECT_EQ(IconSize(small).cx, 0);
    const HICON lastBig = icon(ICON_BIG);
    const HICON lastSmall = icon(ICON_SMALL);
    ASSERT_GT(IconSize(lastBig).cx, 0);
    ASSERT_GT(IconSize(lastSmall).cx, 0);
    DestroyWindow(window);
    EXPECT_EQ(IconSize(lastBig).cx, 0);
    EXPECT_EQ(IconSize(lastSmall).cx, 0);
}

// Form1's outer and client size, each control's place and the font's height: all that the
// DPI functions decide.
std::vector<std::vector<int>> LayoutOf(const TForm1& form1) {
    RECT frame{};
    GetWindowRect(form1.Handle(), &frame);
    const SIZE client = ClientSizeOf(form1.Handle());
    std::vector<std::vector<int>> layout = {
        {frame.right - frame.left, frame.bottom - frame.top, client.cx, client.cy}};
    for (const HWND control :
         {form1.Label1, form1.Label2, form1.Button1, form1.Edit1, form1.Edit2, form1.CheckBox1}) {
        const RECT place = PlaceOf(control);
        layout.push_back({place.left, place.top, place.right, place.bottom});
    }
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(form1.Edit2, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    layout.push_back({font.lfHeight});
    return layout;
}

// Hides the DPI functions of Windows 10 for as long as it lives.
class TWindows7Calls {
public:
    TWindows7Calls() { kestrova::HideNewerDpiFunctions(true); }
    ~TWindows7Calls() { kestrova::HideNewerDpiFunctions(false); }
    TWindows7Calls(const TWindows7Calls&) = delete;
    TWindows7Calls& operator=(const TWindows7Calls&) = delete;
};

// Form1 made with the DPI functions of Windows 10 hidden, as on Windows 7, 8 and 8.1 and
// Windows 10 before 1607: the older calls take their place. They are hidden before the form is
// made (a base class is made before the members) and shown again once it is gone.
class TWindows7Form1 : private TWindows7Calls {
public:
    TWindows7Form1() = default;
    ~TWindows7Form1() { DestroyWindow(Form1.Handle()); }
    TWindows7Form1(const TWindows7Form1&) = delete;
    TWindows7Form1& operator=(const TWindows7Form1&) = delete;

    TApplication Application{GetModuleHandleW(nullptr)};
    TForm1 Form1{Application};
};

// With Windows 7's calls alone the window is laid out exactly as with the newer ones: the same
// frame and client area, the same places, the same font.
TEST(Form1Windows7Test, LaidOutAsWithTheNewerFunctions) {
    kestrova::ReloadRegionalFormats();
    std::vector<std::vector<int>> newer;
    {
        TApplication application{GetModuleHandleW(nullptr)};
        TForm1 form1{application};
        newer = LayoutOf(form1);
        DestroyWindow(form1.Handle());
    }
    const TWindows7Form1 windows7;
    EXPECT_EQ(LayoutOf(windows7.Form1), newer) << "at " << GetDpiForSystem() << " DPI";
}

// With Windows 7's calls alone the icons are drawn for the window's DPI too: the system's
// metrics scaled to it.
TEST(Form1Windows7Test, IconsAtTheWindowsDpi) {
    kestrova::ReloadRegionalFormats();
    const TWindows7Form1 windows7;
    ExpectIconsForDpi(windows7.Form1.Handle(), GetDpiForSystem());
    for (const UINT dpi : {96u, 144u, 192u}) {
        SendDpiChanged(windows7.Form1.Handle(), dpi);
        ExpectIconsForDpi(windows7.Form1.Handle(), dpi);
    }
}

// 0: the DPI the program starts with; the others as WM_DPICHANGED brings them.
INSTANTIATE_TEST_SUITE_P(Dpi, Form1Test, testing::Values(0u, 96u, 144u, 192u),
                         [](const testing::TestParamInfo<UINT>& info) {
                             return info.param == 0 ? std::string("AtStart")
                                                    : "Changed" + std::to_string(info.param);
                         });

// The library's answer for `stamp` with this system's regional settings and zone.
std::string Expected(const char* stamp, bool sourceIsGmt) {
    const auto formats = kestrova::LoadRegionalFormats(kestrova::TWin32LocaleInfo());
    return kestrova::ConvertStamp(stamp, sourceIsGmt, kestrova::TWin32TimeZone(), formats).Text;
}

// The text of `window` as the program's "A" calls read it (UTF-8).
std::string AnsiWindowText(HWND window) {
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Handles the messages waiting for this thread, as the message loop does.
void HandleWaitingMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

class Form1OpeningTest : public testing::TestWithParam<bool> {
protected:
    static void SetUpTestSuite() { kestrova::ReloadRegionalFormats(); }
    void TearDown() override { DestroyWindow(Form1.Handle()); }

    TApplication FApplication{GetModuleHandleW(nullptr)};
    TForm1 Form1{FApplication};
};

// Opened at a stamp from the command line: the stamp in Edit1 and CheckBox1 as asked at once,
// and the stamp converted as Button1 converts it once the message loop runs, after the window
// has been shown.
TEST_P(Form1OpeningTest, ConvertsTheStampOnceTheLoopRuns) {
    const bool sourceIsGmt = GetParam();
    Form1.OpenAt({L"1700000000", sourceIsGmt});
    EXPECT_EQ(WindowTextOf(Form1.Edit1), L"1700000000");
    EXPECT_EQ(SendMessageW(Form1.CheckBox1, BM_GETCHECK, 0, 0),
              sourceIsGmt ? BST_CHECKED : BST_UNCHECKED);
    EXPECT_EQ(WindowTextOf(Form1.Edit2), L"");
    HandleWaitingMessages();
    EXPECT_EQ(AnsiWindowText(Form1.Edit2), Expected("1700000000", sourceIsGmt));
}

// The stamp reaches Edit1 as it was given, whatever its characters (here the full-width digits
// that a look-alike mapping would make a stamp of); without one, nothing changes and nothing is
// converted.
TEST_P(Form1OpeningTest, PutsTheStampAsGivenOrNothing) {
    const std::wstring fullWidth = L"\uff11\uff17\uff10\uff10";
    Form1.OpenAt({fullWidth, GetParam()});
    EXPECT_EQ(WindowTextOf(Form1.Edit1), fullWidth);
    MSG click;
    EXPECT_TRUE(PeekMessageW(&click, Form1.Handle(), WM_COMMAND, WM_COMMAND, PM_REMOVE));

    SetWindowTextW(Form1.Edit1, L"");
    SendMessageW(Form1.CheckBox1, BM_SETCHECK, BST_UNCHECKED, 0);
    Form1.OpenAt({std::nullopt, GetParam()});
    EXPECT_EQ(WindowTextOf(Form1.Edit1), L"");
    EXPECT_EQ(SendMessageW(Form1.CheckBox1, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_FALSE(PeekMessageW(&click, Form1.Handle(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
}

INSTANTIATE_TEST_SUITE_P(Readings, Form1OpeningTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Utc" : "Calendar");
                         });

// The application ends its message loop when the main form's window is destroyed (closed as a
// user closes it), and leaves no WM_QUIT behind; a form destroyed while no loop runs ends nothing,
// so that the next modal loop of the thread is not ended by it.
TEST(Form1RunTest, ClosingTheMainFormEndsTheMessageLoop) {
    TApplication application{GetModuleHandleW(nullptr)};
    TForm1 form1{application};
    const HWND handle = form1.Handle();
    PostMessageW(handle, WM_CLOSE, 0, 0);
    EXPECT_EQ(application.Run(handle, SW_SHOWNORMAL), 0);
    EXPECT_FALSE(IsWindow(handle));
    MSG quit;
    EXPECT_FALSE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST(Form1RunTest, AFormDestroyedOutsideTheLoopEndsNothing) {
    TApplication application{GetModuleHandleW(nullptr)};
    {
        TForm1 form1{application};
        DestroyWindow(form1.Handle());
    }
    MSG quit;
    EXPECT_FALSE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
