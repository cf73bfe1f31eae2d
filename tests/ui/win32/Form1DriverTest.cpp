// kestrova.exe driven from outside, as a user would: through its window's controls.
// The conversion library's headers come before <windows.h>, whose macros share their names.
#include "SystemServices.h"
#include "Win32LocaleInfo.h"
#include "Win32TimeZone.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

std::string WindowText(HWND window) {
    char text[1024] = {};
    SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

// The isolate marks around the user's text in the error box, and the fixed words after it.
const std::string Fsi = "\u2068";
const std::string Pdi = "\u2069";
const std::string Fixed = "' is not a valid integer value.";

void SetText(HWND window, const std::string& text) {
    SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// Polls `find` every 50 ms for up to ten seconds.
template <typename TFind>
HWND WaitFor(TFind find) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (const HWND window = find()) {
            return window;
        }
        std::this_thread::sleep_for(50ms);
    }
    return nullptr;
}

// What the program should show for `stamp`: the library's answer for this system's regional
// settings and zone, which the program reads as this process does.
std::string Expected(const char* stamp, bool sourceIsGmt) {
    const auto formats = kestrova::LoadRegionalFormats(kestrova::TWin32LocaleInfo());
    return kestrova::ConvertStamp(stamp, sourceIsGmt, kestrova::TWin32TimeZone(), formats).text;
}

// One run of the program: started in SetUp, closed in TearDown.
class Form1DriverTest : public testing::Test {
protected:
    void SetUp() override { Start(KESTROVA_EXE, SW_SHOWNORMAL); }

    void TearDown() override {
        if (Form1) {
            PostMessageA(Form1, WM_CLOSE, 0, 0);
        }
        if (FProcess.hProcess) {
            if (WaitForSingleObject(FProcess.hProcess, 10'000) != WAIT_OBJECT_0) {
                TerminateProcess(FProcess.hProcess, 1);
                ADD_FAILURE() << "the program did not end when its window was closed";
            }
            CloseHandle(FProcess.hProcess);
            CloseHandle(FProcess.hThread);
        }
    }

    void Start(const std::string& program, WORD showCommand) {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = showCommand;
        std::string commandLine = "\"" + program + "\"";
        ASSERT_TRUE(CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                   nullptr, nullptr, &startup, &FProcess))
            << program << ": error " << GetLastError();
        WaitForInputIdle(FProcess.hProcess, 10'000);
        Form1 = WaitFor([&]() -> HWND {
            for (HWND window = FindWindowExA(nullptr, nullptr, "TForm1", "Kestrova"); window;
                 window = FindWindowExA(nullptr, window, "TForm1", "Kestrova")) {
                DWORD process = 0;
                GetWindowThreadProcessId(window, &process);
                if (process == FProcess.dwProcessId) {
                    return window;
                }
            }
            return nullptr;
        });
        ASSERT_TRUE(Form1) << "no window of class TForm1 captioned Kestrova";
        Edit1 = FindControl("Edit", 0);
        Edit2 = FindControl("Edit", 1);
        Button1 = FindExactControl("Button", "->");
        CheckBox1 = FindExactControl("Button", "Source is GMT");
        Label1 = FindExactControl("Static", "UNIX");
        Label2 = FindExactControl("Static", "Windows");
        ASSERT_TRUE(Edit1 && Edit2 && Button1 && CheckBox1 && Label1 && Label2);
    }

    // The `index`-th control of `className`, from left to right.
    HWND FindControl(const char* className, int index) const {
        HWND found = nullptr;
        for (HWND child = FindWindowExA(Form1, nullptr, className, nullptr); child;
             child = FindWindowExA(Form1, child, className, nullptr)) {
            int left = ClientRect(child).left;
            int before = 0;
            for (HWND other = FindWindowExA(Form1, nullptr, className, nullptr); other;
                 other = FindWindowExA(Form1, other, className, nullptr)) {
                before += ClientRect(other).left < left ? 1 : 0;
            }
            if (before == index) {
                found = child;
            }
        }
        return found;
    }

    HWND FindExactControl(const char* className, const char* text) const {
        return FindWindowExA(Form1, nullptr, className, text);
    }

    // A control's place in Form1's client area.
    RECT ClientRect(HWND control) const {
        RECT box{};
        GetWindowRect(control, &box);
        MapWindowPoints(HWND_DESKTOP, Form1, reinterpret_cast<POINT*>(&box), 2);
        return box;
    }

    // Clicks Button1 and waits for the click to be handled.
    void Click() const { SendMessageA(Button1, BM_CLICK, 0, 0); }

    // Clicks Button1 without waiting: for a click that opens a modal box.
    void ClickAndLeave() const { PostMessageA(Button1, BM_CLICK, 0, 0); }

    // The message box that Form1 owns, whose caption should be `caption`.
    HWND WaitForBox(const std::string& caption) const {
        const HWND box = WaitFor([&]() -> HWND {
            for (HWND window = FindWindowExA(nullptr, nullptr, "#32770", nullptr); window;
                 window = FindWindowExA(nullptr, window, "#32770", nullptr)) {
                if (GetWindow(window, GW_OWNER) == Form1) {
                    return window;
                }
            }
            return nullptr;
        });
        EXPECT_EQ(WindowText(box), caption);
        return box;
    }

    void CloseBox(HWND box) const {
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(WaitFor([&]() -> HWND { return IsWindow(box) ? nullptr : Form1; }));
    }

    PROCESS_INFORMATION FProcess{};
    HWND Form1 = nullptr;
    HWND Label1 = nullptr;
    HWND Label2 = nullptr;
    HWND Button1 = nullptr;
    HWND Edit1 = nullptr;
    HWND Edit2 = nullptr;
    HWND CheckBox1 = nullptr;
};

// The screen is at 96 DPI under the test's X server: the layout's pixels as they are stored.
TEST_F(Form1DriverTest, PlacesTheControlsAsDesigned) {
    RECT frame{};
    GetWindowRect(Form1, &frame);
    EXPECT_EQ(frame.right - frame.left, 354);
    EXPECT_EQ(frame.bottom - frame.top, 94);
    struct TPlace {
        HWND Control;
        RECT Box;
    };
    const TPlace places[] = {
        {Button1, {135, 10, 210, 31}},   {Edit1, {8, 10, 129, 31}},  {Edit2, {216, 10, 337, 31}},
        {CheckBox1, {126, 42, 223, 59}}, {Label1, {48, 40, 74, 53}}, {Label2, {256, 40, 300, 53}},
    };
    for (const auto& [control, box] : places) {
        const RECT seen = ClientRect(control);
        EXPECT_EQ(seen.left, box.left) << WindowText(control);
        EXPECT_EQ(seen.top, box.top) << WindowText(control);
        EXPECT_EQ(seen.bottom, box.bottom) << WindowText(control);
        if (control == Label1 || control == Label2) {
            EXPECT_GE(seen.right, box.right) << "a label may grow to show its text";
        } else {
            EXPECT_EQ(seen.right, box.right) << WindowText(control);
        }
    }
    EXPECT_EQ(SendMessageA(CheckBox1, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(WindowText(Edit1), "");
    EXPECT_EQ(WindowText(Edit2), "");
    EXPECT_GE(SendMessageA(Edit1, EM_GETLIMITTEXT, 0, 0), 0x7FFF'FFFE);
}

TEST_F(Form1DriverTest, FocusStartsOnButton1AndTabsInOrder) {
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(Form1, nullptr), &thread));
    EXPECT_EQ(thread.hwndFocus, Button1);
    EXPECT_EQ(GetNextDlgTabItem(Form1, Button1, FALSE), Edit1);
    EXPECT_EQ(GetNextDlgTabItem(Form1, Edit1, FALSE), Edit2);
    EXPECT_EQ(GetNextDlgTabItem(Form1, Edit2, FALSE), CheckBox1);
    EXPECT_EQ(GetNextDlgTabItem(Form1, CheckBox1, FALSE), Button1);
}

TEST_F(Form1DriverTest, ConvertsTheStampInEdit1IntoEdit2) {
    SetText(Edit1, "1");
    Click();
    EXPECT_EQ(WindowText(Edit2), Expected("1", false));
    EXPECT_EQ(WindowText(Edit1), "1");

    SetText(Edit2, "typed by the user");
    Click();
    EXPECT_EQ(WindowText(Edit2), Expected("1", false));

    SendMessageA(CheckBox1, BM_SETCHECK, BST_CHECKED, 0);
    SetText(Edit1, "86399");
    Click();
    EXPECT_EQ(WindowText(Edit2), Expected("86399", true));
}

TEST_F(Form1DriverTest, ShowsTheConversionErrorAndKeepsBothBoxes) {
    SetText(Edit1, "12");
    Click();
    const std::string stale = WindowText(Edit2);

    for (const char* stamp : {"12:00", ""}) {
        SetText(Edit1, stamp);
        ClickAndLeave();
        const HWND box = WaitForBox("kestrova");
        ASSERT_TRUE(box) << "no error box for " << stamp;
        EXPECT_EQ(WindowText(GetDlgItem(box, 0xFFFF)), "'" + Fsi + stamp + Pdi + Fixed);
        CloseBox(box);
        EXPECT_EQ(WindowText(Edit1), stamp);
        EXPECT_EQ(WindowText(Edit2), stale);
    }

    SetText(Edit1, "0");
    Click();
    EXPECT_EQ(WindowText(Edit2), Expected("0", false));
}

// A settings change and a new taskbar reload the formats; the next conversion uses them.
// (Wine gives a running program no way to see a changed locale: this shows that the window
// takes both messages and converts with the user's settings afterwards.)
TEST_F(Form1DriverTest, ConvertsAfterASettingsChange) {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(Form1, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>("intl"), SMTO_BLOCK,
                        5'000, &result);
    SendMessageTimeoutA(Form1, RegisterWindowMessageA("TaskbarCreated"), 0, 0, SMTO_BLOCK, 5'000,
                        &result);
    SetText(Edit1, "951782400");
    Click();
    EXPECT_EQ(WindowText(Edit2), Expected("951782400", false));
}

// The error box's caption is the title taken from the program's file name: "kestrova" for
// kestrova.exe, "Convert" for CONVERT.V2.EXE.
TEST_F(Form1DriverTest, TitleComesFromTheProgramsFileName) {
    char folder[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    const std::string copy = std::string(folder) + "CONVERT.V2.EXE";
    ASSERT_TRUE(CopyFileA(KESTROVA_EXE, copy.c_str(), FALSE));
    TearDown();
    FProcess = {};
    Start(copy, SW_SHOWNORMAL);
    ClickAndLeave();
    const HWND box = WaitForBox("Convert");
    ASSERT_TRUE(box) << "no error box";
    CloseBox(box);
}

TEST_F(Form1DriverTest, ShowsMaximisedOrMinimisedAsTheLauncherAsks) {
    TearDown();
    FProcess = {};
    Start(KESTROVA_EXE, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(IsZoomed(Form1));
    TearDown();
    FProcess = {};
    Start(KESTROVA_EXE, SW_SHOWMINNOACTIVE);
    EXPECT_TRUE(IsIconic(Form1));
}

}  // namespace
