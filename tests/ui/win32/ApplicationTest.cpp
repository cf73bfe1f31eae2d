#include "Application.h"
#include "StartupError.h"
#include "Unit1.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <future>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "ErrorBoxBound.h"
#include "HangGuard.h"
#include "LineEnds.h"
#include "Resources.h"
#include "RowName.h"
#include "StampReading.h"
#include "SystemServices.h"
#include "Win32LocaleInfo.h"
#include "WorkArea.h"

namespace {

using kestrova::TApplication;

// Waits for a visible dialog window of the thread `thread`, up to thirty seconds natively (a
// fresh Wine prefix builds its font cache first) before it takes it for a hang.
HWND WaitForDialog(DWORD thread) {
    const DWORD patience = kestrova::HangGuard(30'000);
    for (DWORD waited = 0; waited < patience; waited += 50) {
        HWND found = nullptr;
        EnumThreadWindows(
            thread,
            [](HWND window, LPARAM result) CALLBACK -> BOOL {
                char className[16] = {};
                GetClassNameA(window, className, sizeof className);
                if (std::string(className) == "#32770" && IsWindowVisible(window)) {
                    *reinterpret_cast<HWND*>(result) = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        if (found) {
            return found;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return nullptr;
}

bool HasIcon(HWND dialog) {
    bool found = false;
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM result) CALLBACK -> BOOL {
            if ((GetWindowLongPtrA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
                char className[16] = {};
                GetClassNameA(child, className, sizeof className);
                if (std::string(className) == "Static") {
                    *reinterpret_cast<bool*>(result) = true;
                }
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The ends of the line of text that `window` draws, read back from the screen once it is
// painted.
kestrova::TLineEnds DrawnLineEnds(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT client{};
    GetClientRect(window, &client);
    const int width = client.right;
    const int height = client.bottom;
    const HDC drawn = GetDC(window);
    const HDC memory = CreateCompatibleDC(drawn);
    const HBITMAP bitmap = CreateCompatibleBitmap(drawn, width, height);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, drawn, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, drawn);
    return kestrova::LineEnds(width, height, [&](int x, int y) {
        const std::uint32_t pixel = pixels[static_cast<std::size_t>(y) * width + x];
        return ((pixel & 0xFF) + ((pixel >> 8) & 0xFF) + ((pixel >> 16) & 0xFF)) / 3 < 128;
    });
}

struct TDialogSeen {
    bool Found = false;
    std::string Caption;
    std::string Text;
    std::wstring WideText;  // as the box holds it
    RECT Frame{};
    RECT TextBox{};
    RECT OkBox{};
    LRESULT DefaultId = 0;
    bool Icon = true;
    DWORD TextStyle = 0;
    kestrova::TLineEnds TextEnds;  // as drawn
};

std::wstring WideWindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::string WindowText(HWND window) {
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The box, its text and its OK button stand inside the work area, the OK button inside the box.
void ExpectWithinTheScreen(const TDialogSeen& seen) {
    const RECT workArea = kestrova::WorkArea(nullptr);
    EXPECT_TRUE(Inside(seen.Frame, workArea))
        << "box " << seen.Frame.left << "," << seen.Frame.top << " - " << seen.Frame.right << ","
        << seen.Frame.bottom;
    EXPECT_TRUE(Inside(seen.OkBox, seen.Frame)) << "OK button outside the box";
    EXPECT_TRUE(Inside(seen.TextBox, seen.Frame)) << "text outside the box";
}

// Runs `show` (which opens a modal dialog and returns when it is closed) while a second thread
// looks at the dialog and closes it by sending `closeCommand`.
template <typename TShow>
TDialogSeen ShowAndLook(int textId, WPARAM closeCommand, TShow show) {
    const DWORD thread = GetCurrentThreadId();
    auto seen = std::async(std::launch::async, [&] {
        TDialogSeen result;
        const HWND dialog = WaitForDialog(thread);
        if (!dialog) {
            return result;
        }
        result.Found = true;
        const HWND text = GetDlgItem(dialog, textId);
        result.Caption = WindowText(dialog);
        result.Text = WindowText(text);
        result.WideText = WideWindowText(text);
        GetWindowRect(dialog, &result.Frame);
        GetWindowRect(text, &result.TextBox);
        GetWindowRect(GetDlgItem(dialog, IDOK), &result.OkBox);
        result.DefaultId = SendMessageA(dialog, DM_GETDEFID, 0, 0);
        result.Icon = HasIcon(dialog);
        result.TextStyle = static_cast<DWORD>(GetWindowLongPtrW(text, GWL_STYLE));
        result.TextEnds = DrawnLineEnds(text);
        PostMessageA(dialog, WM_COMMAND, closeCommand, 0);
        return result;
    });
    show();
    return seen.get();
}

class ApplicationTest : public testing::Test {
protected:
    TApplication FApplication{GetModuleHandleA(nullptr)};
};

TEST_F(ApplicationTest, TitleIsTheProgramsName) {
    EXPECT_EQ(FApplication.Title(), "kestrova_win32ui_tests");
}

// The error that reading `stamp` raises.
kestrova::EConvertError ErrorFor(const std::string& stamp) {
    try {
        kestrova::UnixStampToSerial(stamp);
    } catch (const kestrova::EConvertError& error) {
        return error;
    }
    throw std::logic_error("'" + stamp + "' is a valid stamp");
}

// `text` as Windows reads the bytes that a UTF-8 process hands to its "A" calls.
std::wstring SystemDecoded(const std::string& text) {
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                            static_cast<int>(wide.size()))));
    return wide;
}

const std::wstring Fixed = L"' is not a valid integer value.";

// The box shows `expected` verbatim, or its beginning and end around one "…" in place of its
// middle, the quote and the fixed words kept whole.
void ExpectVerbatimOrElided(const std::wstring& shown, const std::wstring& expected) {
    if (shown == expected) {
        return;
    }
    const std::size_t ellipsis = shown.find(L'\u2026');
    ASSERT_NE(ellipsis, std::wstring::npos) << "neither verbatim nor elided";
    EXPECT_EQ(shown.find(L'\u2026', ellipsis + 1), std::wstring::npos) << "elided twice";
    const std::wstring head = shown.substr(0, ellipsis);
    const std::wstring tail = shown.substr(ellipsis + 1);
    EXPECT_TRUE(head.starts_with(L"'") && expected.starts_with(head)) << "head changed";
    EXPECT_TRUE(tail.ends_with(Fixed) && expected.ends_with(tail)) << "tail changed";
}

// Short: one line, OK is the default, no icon, centred, captioned with the title; Esc (the
// cancel command) closes it.
TEST_F(ApplicationTest, MessageDialogShowsTheMessageCentredWithoutIcon) {
    const std::string message(kestrova::ZoneMessage);
    const TDialogSeen seen = ShowAndLook(KESTROVA_MESSAGE_TEXT, IDCANCEL,
                                         [&] { FApplication.MessageDialog(message, nullptr); });
    ASSERT_TRUE(seen.Found);
    EXPECT_EQ(seen.Caption, FApplication.Title());
    EXPECT_EQ(seen.Text, message);
    EXPECT_FALSE(seen.Icon);
    EXPECT_EQ(seen.DefaultId, MAKELRESULT(IDOK, DC_HASDEFID));
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    EXPECT_LE(std::abs(seen.Frame.left + seen.Frame.right - screenWidth), 1);
    EXPECT_LE(std::abs(seen.Frame.top + seen.Frame.bottom - screenHeight), 1);
    EXPECT_LT(seen.TextBox.bottom - seen.TextBox.top, 2 * 13) << "the message on one line";
}

// Long: wrapped into several lines no wider than half the screen.
TEST_F(ApplicationTest, MessageDialogWrapsALongMessageAtHalfTheScreen) {
    std::string message;
    for (int word = 0; word < 60; ++word) {
        message += "wrapping ";
    }
    const TDialogSeen seen = ShowAndLook(KESTROVA_MESSAGE_TEXT, IDOK,
                                         [&] { FApplication.MessageDialog(message, nullptr); });
    ASSERT_TRUE(seen.Found);
    EXPECT_EQ(seen.Caption, FApplication.Title());
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    EXPECT_LE(seen.TextBox.right - seen.TextBox.left, screenWidth / 2);
    EXPECT_GT(seen.TextBox.bottom - seen.TextBox.top, 3 * 13);  // more than three lines
}

// Whatever the message, the dialog stays inside the work area with its OK button, and shows
// its text as plain text: "&" is no mnemonic, markup no markup.
struct TMessage {
    const char* Name;
    std::string Text;
};

void PrintTo(const TMessage& message, std::ostream* out) {
    *out << message.Name;
}

class MessageDialogBoundTest : public ApplicationTest,
                               public testing::WithParamInterface<TMessage> {};

TEST_P(MessageDialogBoundTest, StaysWithinTheScreen) {
    const std::string& message = GetParam().Text;
    const TDialogSeen seen = ShowAndLook(KESTROVA_MESSAGE_TEXT, IDOK,
                                         [&] { FApplication.MessageDialog(message, nullptr); });
    ASSERT_TRUE(seen.Found);
    EXPECT_EQ(seen.Text, message);
    EXPECT_TRUE(seen.TextStyle & SS_NOPREFIX);
    ExpectWithinTheScreen(seen);
    const RECT workArea = kestrova::WorkArea(nullptr);
    EXPECT_LE(seen.TextBox.right - seen.TextBox.left, (workArea.right - workArea.left) / 2);
}

std::string Words(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += "zone ";
    }
    return text;
}

INSTANTIATE_TEST_SUITE_P(Messages, MessageDialogBoundTest,
                         testing::ValuesIn(std::vector<TMessage>{
                             {"MarkupAndAmpersands", "&Zone && <b>bold</b> &amp;"},
                             {"Word5000", std::string(5000, 'x')},
                             {"Words2000", Words(2000)},
                         }),
                         kestrova::RowName<TMessage>);

// The error box: the message with its final period, the title, the error icon.
TEST_F(ApplicationTest, ErrorDisplayShowsTheMessageWithAPeriod) {
    const kestrova::EConvertError error("'' is not a valid integer value");
    const TDialogSeen seen =
        ShowAndLook(0xFFFF, IDOK, [&] { FApplication.ShowException(error, nullptr); });
    ASSERT_TRUE(seen.Found);
    EXPECT_EQ(seen.Caption, FApplication.Title());
    EXPECT_EQ(seen.Text, "'' is not a valid integer value.");
    EXPECT_TRUE(seen.Icon);
}

struct THostileText {
    const char* Name;
    std::string Text;   // in Edit1
    std::string Shown;  // what the box shows between the quotes, in UTF-8
};

void PrintTo(const THostileText& row, std::ostream* out) {
    *out << row.Name;
}

// Every byte but NUL, and but ".", which ends the part of the stamp that is read and quoted.
std::string BinaryText() {
    std::string text;
    for (int byte = 1; byte < 256; ++byte) {
        if (byte != '.') {
            text += static_cast<char>(byte);
        }
    }
    return text;
}

class ErrorDisplayHostileTest : public ApplicationTest,
                                public testing::WithParamInterface<THostileText> {};

// The user's text reaches the box as plain text: its markup is not read, nothing it names is
// loaded, its right-to-left text and direction marks reorder nothing outside the isolate it
// is set in (only such text is: the message box draws the marks as boxes where its font lacks
// them). The box shows the message as it stands, apart from the isolate marks and, past the
// box's bound, the middle left out.
TEST_P(ErrorDisplayHostileTest, ShowsTheMessageAsItStands) {
    const kestrova::EConvertError error = ErrorFor(GetParam().Text);
    const TDialogSeen seen =
        ShowAndLook(0xFFFF, IDOK, [&] { FApplication.ShowException(error, nullptr); });
    ASSERT_TRUE(seen.Found);
    EXPECT_EQ(seen.Caption, FApplication.Title());
    ExpectVerbatimOrElided(seen.WideText, L"'" + SystemDecoded(GetParam().Shown) + Fixed);
    ExpectWithinTheScreen(seen);
}

const std::string Fsi = "\u2068";
const std::string Pdi = "\u2069";

INSTANTIATE_TEST_SUITE_P(
    Texts, ErrorDisplayHostileTest,
    testing::ValuesIn(std::vector<THostileText>{
        {"Markup", "<b>bold</b><h1 style=\"color:red\">1</h1>",
         "<b>bold</b><h1 style=\"color:red\">1</h1>"},
        {"Entities", "&amp;&lt;&#x41;&nbsp;&", "&amp;&lt;&#x41;&nbsp;&"},
        {"Link", "<a href=\"https://localhost/\">y</a>", "<a href=\"https://localhost/\">y</a>"},
        {"ImageOfARealFile", "<img src=\"C:\\windows\\system32\\drivers\\etc\\hosts\" width=300>",
         "<img src=\"C:\\windows\\system32\\drivers\\etc\\hosts\" width=300>"},
        {"RightToLeftOverride", "\u202eabc", Fsi + "\u202eabc" + Pdi},
        {"IsolateMarks", "\u2069\u2066\u2067\u2068x",
         Fsi + Fsi + "\u2069\u2066\u2067\u2068x" + Pdi + Pdi + Pdi + Pdi},
        {"Arabic", "\u0645\u0635 12", Fsi + "\u0645\u0635 12" + Pdi},
        {"Hebrew", "\u05d0\u05d1", Fsi + "\u05d0\u05d1" + Pdi},
        {"ZeroWidth", "a\u200bb\u200cc\u200dd\ufeffe", "a\u200bb\u200cc\u200dd\ufeffe"},
        {"InvalidUtf8", "\xff \xc3( \x80", "\xff \xc3( \x80"},
        {"Binary", BinaryText(), BinaryText()},
    }),
    kestrova::RowName<THostileText>);

class ErrorSentenceDirectionTest : public ApplicationTest,
                                   public testing::WithParamInterface<THostileText> {};

// The sentence is English and reads left to right whatever the user's text holds: the message
// box lays a paragraph out left to right unless it is asked for right-to-left reading, and the
// isolate keeps the user's text in its own direction. Drawn, the line's first glyph is the
// opening quote mark and its last the period, not the other way round.
TEST_P(ErrorSentenceDirectionTest, ReadsLeftToRight) {
    const kestrova::EConvertError error = ErrorFor(GetParam().Text);
    const TDialogSeen seen =
        ShowAndLook(0xFFFF, IDOK, [&] { FApplication.ShowException(error, nullptr); });
    ASSERT_TRUE(seen.Found);
    EXPECT_EQ(seen.WideText, L"'" + SystemDecoded(GetParam().Shown) + Fixed);
    EXPECT_TRUE(seen.TextEnds.FirstIsHigh) << "the quote mark first";
    EXPECT_TRUE(seen.TextEnds.LastIsLow) << "the period last";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ErrorSentenceDirectionTest,
    testing::ValuesIn(std::vector<THostileText>{
        {"Hebrew", "\u05e9\u05dc\u05d5\u05dd", Fsi + "\u05e9\u05dc\u05d5\u05dd" + Pdi},
        {"Arabic", "\u0645\u0631\u062d\u0628\u0627", Fsi + "\u0645\u0631\u062d\u0628\u0627" + Pdi},
        {"RightToLeftMarkFirst", "\u200fabc", Fsi + "\u200fabc" + Pdi},
        {"RightToLeftOverride", "\u202eabc", Fsi + "\u202eabc" + Pdi},
        {"HebrewAfterLatin", "ab \u05d0\u05d1", Fsi + "ab \u05d0\u05d1" + Pdi},
    }),
    kestrova::RowName<THostileText>);

// The invalid UTF-8 is shown as Windows shows such bytes, one U+FFFD each, and nothing else.
TEST_F(ApplicationTest, ErrorDisplayShowsInvalidBytesAsReplacementCharacters) {
    const kestrova::EConvertError error = ErrorFor("\xff \xc3( \x80");
    const TDialogSeen seen =
        ShowAndLook(0xFFFF, IDOK, [&] { FApplication.ShowException(error, nullptr); });
    ASSERT_TRUE(seen.Found);
    EXPECT_EQ(seen.WideText, L"'\ufffd \ufffd( \ufffd" + Fixed);
}

struct THugeText {
    const char* Name;
    std::string Text;
};

void PrintTo(const THugeText& row, std::ostream* out) {
    *out << row.Name;
}

std::string StampList(std::size_t bytes) {
    std::string list;
    for (long stamp = 1'700'000'000; list.size() < bytes; ++stamp) {
        list += std::to_string(stamp) + ' ';
    }
    return list;
}

class ErrorDisplayHugeTest : public ApplicationTest,
                             public testing::WithParamInterface<THugeText> {};

// A pasted list or a flood of digits: the box keeps a few lines of the user's text, its
// beginning and end, and stays on the screen with its OK button.
TEST_P(ErrorDisplayHugeTest, KeepsTheBoxOnTheScreen) {
    const std::string& text = GetParam().Text;
    const kestrova::EConvertError error = ErrorFor(text);
    const TDialogSeen seen =
        ShowAndLook(0xFFFF, IDOK, [&] { FApplication.ShowException(error, nullptr); });
    ASSERT_TRUE(seen.Found);
    EXPECT_EQ(seen.Caption, FApplication.Title());
    ExpectVerbatimOrElided(seen.WideText, L"'" + SystemDecoded(text) + Fixed);
    EXPECT_NE(seen.WideText.find(L'\u2026'), std::wstring::npos);
    EXPECT_LE(seen.WideText.size(), 1000u + Fixed.size() + 3);
    ExpectWithinTheScreen(seen);
}

INSTANTIATE_TEST_SUITE_P(Texts, ErrorDisplayHugeTest,
                         testing::ValuesIn(std::vector<THugeText>{
                             {"StampList22KB", StampList(22'000)},
                             {"Digits10MB", std::string(10'000'000, '7')},
                         }),
                         kestrova::RowName<THugeText>);

// After a change of settings the thread's locale is the user's again, and the formats are its.
TEST_F(ApplicationTest, ReloadGoesBackToTheUsersLocale) {
    const LCID user = GetUserDefaultLCID();
    const LCID other = PRIMARYLANGID(LANGIDFROMLCID(user)) == LANG_GERMAN ? 0x0409 : 0x0407;
    SetThreadLocale(other);
    const auto otherFormats = kestrova::LoadRegionalFormats(kestrova::TWin32LocaleInfo());

    kestrova::ReloadRegionalFormats();
    EXPECT_EQ(GetThreadLocale(), user);
    const auto userFormats = kestrova::LoadRegionalFormats(kestrova::TWin32LocaleInfo());
    EXPECT_EQ(kestrova::RegionalFormats(), userFormats);
    EXPECT_NE(kestrova::RegionalFormats().MonthNames, otherFormats.MonthNames);
}

// The window class that the start-up's window maker refuses, as Windows does when it runs out of
// memory: the failure reaches the start-up failure display whichever window it is.
std::string RefusedClass;

HWND WINAPI RefusingCreateWindow(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                                 int x, int y, int width, int height, HWND parent, HMENU menu,
                                 HINSTANCE instance, LPVOID param) {
    if (className == RefusedClass) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return CreateWindowExA(exStyle, className, windowName, style, x, y, width, height, parent, menu,
                           instance, param);
}

struct TStartupFailure {
    const char* Name;
    const char* RefusedClass;
    const char* Failed;  // what the message says could not be made
};

void PrintTo(const TStartupFailure& row, std::ostream* out) {
    *out << row.Name;
}

class StartupFailureTest : public testing::TestWithParam<TStartupFailure> {};

// A box says what could not be made and Windows' reason, the program ends with status 1, and no
// window of Form1's is left behind.
TEST_P(StartupFailureTest, ShowsWhatFailedAndWhyAndEndsWithStatus1) {
    TApplication application(GetModuleHandleA(nullptr));
    RefusedClass = GetParam().RefusedClass;
    int status = -1;
    const TDialogSeen seen = ShowAndLook(0xFFFF, IDOK, [&] {
        status = kestrova::RunForm1(application, SW_SHOWNORMAL, {}, RefusingCreateWindow);
    });
    RefusedClass.clear();
    ASSERT_TRUE(seen.Found) << "no message box";
    EXPECT_EQ(seen.Caption, application.Title());
    EXPECT_NE(seen.Text.find(std::string(GetParam().Failed) + " cannot be made: "),
              std::string::npos)
        << seen.Text;
    EXPECT_NE(seen.Text.find(kestrova::SystemErrorText(ERROR_NOT_ENOUGH_MEMORY)), std::string::npos)
        << seen.Text;
    EXPECT_NE(seen.Text.find("(error 8)"), std::string::npos) << seen.Text;
    EXPECT_EQ(status, 1);
    EXPECT_EQ(FindWindowA("TForm1", nullptr), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, StartupFailureTest,
    testing::Values(TStartupFailure{"Form", "TForm1", "Form1's window"},
                    TStartupFailure{"Label", "STATIC", "Form1's control Label1"},
                    TStartupFailure{"Button", "BUTTON", "Form1's control Button1"},
                    TStartupFailure{"Edit", "EDIT", "Form1's control Edit1"}),
    kestrova::RowName<TStartupFailure>);

// Windows' text for a code is its own sentence; for no code at all, not "completed successfully".
TEST(SystemErrorTextTest, IsWindowsOwnTextWithoutItsLineEnd) {
    const std::string text = kestrova::SystemErrorText(ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
    EXPECT_EQ(kestrova::SystemErrorText(ERROR_SUCCESS), "Windows gave no reason");
}

TEST(MainFormShowCommandTest, KeepsOnlyMaximisedAndMinimisedWithoutActivation) {
    EXPECT_EQ(kestrova::MainFormShowCommand(SW_SHOWMAXIMIZED), SW_SHOWMAXIMIZED);
    EXPECT_EQ(kestrova::MainFormShowCommand(SW_SHOWMINNOACTIVE), SW_SHOWMINNOACTIVE);
    for (const int other : {SW_SHOWDEFAULT, SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_HIDE, SW_SHOW}) {
        EXPECT_EQ(kestrova::MainFormShowCommand(other), SW_SHOWNORMAL) << other;
    }
}

}  // namespace
