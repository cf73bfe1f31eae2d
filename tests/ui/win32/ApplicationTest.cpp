// The conversion library's headers come before <windows.h>, whose macros share their names.
#include "StampReading.h"
#include "SystemServices.h"
#include "Win32LocaleInfo.h"

#include "Application.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>

#include "Resources.h"

namespace {

using kestrova::TApplication;

// Waits up to thirty seconds (a fresh Wine prefix builds its font cache first) for a visible
// dialog window of the thread `thread`.
HWND WaitForDialog(DWORD thread) {
    for (int attempt = 0; attempt < 600; ++attempt) {
        HWND found = nullptr;
        EnumThreadWindows(
            thread,
            [](HWND window, LPARAM result) -> BOOL {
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
        [](HWND child, LPARAM result) -> BOOL {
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

struct TDialogSeen {
    bool Found = false;
    std::string Caption;
    std::string Text;
    RECT Frame{};
    RECT TextBox{};
    LRESULT DefaultId = 0;
    bool Icon = true;
};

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
        char text[1024] = {};
        GetWindowTextA(dialog, text, sizeof text);
        result.Caption = text;
        GetDlgItemTextA(dialog, textId, text, sizeof text);
        result.Text = text;
        GetWindowRect(dialog, &result.Frame);
        GetWindowRect(GetDlgItem(dialog, textId), &result.TextBox);
        result.DefaultId = SendMessageA(dialog, DM_GETDEFID, 0, 0);
        result.Icon = HasIcon(dialog);
        PostMessageA(dialog, WM_COMMAND, closeCommand, 0);
        return result;
    });
    show();
    return seen.get();
}

class ApplicationTest : public testing::Test {
protected:
    TApplication Application{GetModuleHandleA(nullptr)};
};

TEST_F(ApplicationTest, TitleIsTheProgramsName) {
    EXPECT_EQ(Application.Title(), "kestrova_win32ui_tests");
}

// Short: one line, OK is the default, no icon, centred, captioned with the title; Esc (the
// cancel command) closes it.
TEST_F(ApplicationTest, MessageDialogShowsTheMessageCentredWithoutIcon) {
    const std::string message(kestrova::ZoneMessage);
    const TDialogSeen seen = ShowAndLook(KESTROVA_MESSAGE_TEXT, IDCANCEL,
                                         [&] { Application.MessageDialog(message, nullptr); });
    ASSERT_TRUE(seen.Found);
    EXPECT_EQ(seen.Caption, Application.Title());
    EXPECT_EQ(seen.Text, message);
    EXPECT_FALSE(seen.Icon);
    EXPECT_EQ(seen.DefaultId, MAKELRESULT(IDOK, DC_HASDEFID));
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    EXPECT_LE(std::abs(seen.Frame.left + seen.Frame.right - screenWidth), 1);
    EXPECT_LE(std::abs(seen.Frame.top + seen.Frame.bottom - screenHeight), 1);
}

// Long: wrapped into several lines no wider than half the screen.
TEST_F(ApplicationTest, MessageDialogWrapsALongMessageAtHalfTheScreen) {
    std::string message;
    for (int word = 0; word < 60; ++word) {
        message += "wrapping ";
    }
    const TDialogSeen seen = ShowAndLook(KESTROVA_MESSAGE_TEXT, IDOK,
                                         [&] { Application.MessageDialog(message, nullptr); });
    ASSERT_TRUE(seen.Found);
    EXPECT_EQ(seen.Caption, Application.Title());
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    EXPECT_LE(seen.TextBox.right - seen.TextBox.left, screenWidth / 2);
    EXPECT_GT(seen.TextBox.bottom - seen.TextBox.top, 3 * 13);  // more than three lines
}

// The error box: the message with its final period, the title, the error icon.
TEST_F(ApplicationTest, ErrorDisplayShowsTheMessageWithAPeriod) {
    const kestrova::EConvertError error("'' is not a valid integer value");
    const TDialogSeen seen =
        ShowAndLook(0xFFFF, IDOK, [&] { Application.ShowException(error, nullptr); });
    ASSERT_TRUE(seen.Found);
    EXPECT_EQ(seen.Caption, Application.Title());
    EXPECT_EQ(seen.Text, "'' is not a valid integer value.");
    EXPECT_TRUE(seen.Icon);
}

// After a change of settings the thread's locale is the user's again, and the formats are its.
TEST_F(ApplicationTest, ReloadGoesBackToTheUsersLocale) {
    const LCID user = GetUserDefaultLCID();
    const LCID other = PRIMARYLANGID(LANGIDFROMLCID(user)) == LANG_GERMAN ? 0x0409 : 0x0407;
    SetThreadLocale(other);
    kestrova::LoadRegionalFormats();
    const kestrova::TRegionalFormats otherFormats = kestrova::RegionalFormats();

    Application.ReloadRegionalSettings();
    EXPECT_EQ(GetThreadLocale(), user);
    const auto userFormats = kestrova::LoadRegionalFormats(kestrova::TWin32LocaleInfo());
    EXPECT_EQ(kestrova::RegionalFormats(), userFormats);
    EXPECT_NE(kestrova::RegionalFormats().MonthNames, otherFormats.MonthNames);
}

TEST(MainFormShowCommandTest, KeepsOnlyMaximisedAndMinimisedWithoutActivation) {
    EXPECT_EQ(kestrova::MainFormShowCommand(SW_SHOWMAXIMIZED), SW_SHOWMAXIMIZED);
    EXPECT_EQ(kestrova::MainFormShowCommand(SW_SHOWMINNOACTIVE), SW_SHOWMINNOACTIVE);
    for (const int other : {SW_SHOWDEFAULT, SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_HIDE, SW_SHOW}) {
        EXPECT_EQ(kestrova::MainFormShowCommand(other), SW_SHOWNORMAL) << other;
    }
}

}  // namespace
