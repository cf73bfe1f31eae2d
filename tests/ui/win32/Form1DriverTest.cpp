// kestrova.exe driven from outside, as a user would: through its window's controls.
#include <gtest/gtest.h>

#include <windows.h>

#include <initguid.h>  // the GUIDs of <oleacc.h> defined here, as in AccessibleNames.cpp

#include <oleacc.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "HangGuard.h"
#include "RowName.h"
#include "SystemServices.h"
#include "Win32LocaleInfo.h"
#include "Win32TimeZone.h"
#include "WorkArea.h"

namespace {

using namespace std::chrono_literals;

std::string WindowText(HWND window) {
    std::string text(static_cast<std::size_t>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0)) + 1,
                     '\0');
    text.resize(static_cast<std::size_t>(
        SendMessageA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

int WidthOf(HWND window) {
    RECT box{};
    GetWindowRect(window, &box);
    return box.right - box.left;
}

// The fixed words after the user's text in the error box.
const std::string Fixed = "' is not a valid integer value.";

// A key pressed and released on `window`, as the keyboard delivers it: through the message
// loop, where IsDialogMessage sees it. `extended`: the key of the numeric keypad.
void PressKey(HWND window, WPARAM key, bool extended = false) {
    const LPARAM flags = 1 |
                         (static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(key), 0)) << 16) |
                         (extended ? LPARAM{1} << 24 : 0);
    PostMessageW(window, WM_KEYDOWN, key, flags);
    PostMessageW(window, WM_KEYUP, key, flags | (LPARAM{1} << 30) | (LPARAM{1} << 31));
}

void SetText(HWND window, const std::string& text) {
    SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// How long the driver waits for the program to show its window or a box, or to end, before it
// takes it for a hang: a minute, natively; each wait ends as soon as what it waits for has
// happened.
const DWORD Patience = kestrova::HangGuard(60'000);  // milliseconds

// Polls `find` every 50 ms for up to `Patience`.
template <typename TFind>
HWND WaitFor(TFind find) {
    for (DWORD waited = 0; waited < Patience; waited += 50) {
        if (const HWND window = find()) {
            return window;
        }
        std::this_thread::sleep_for(50ms);
    }
    return nullptr;
}

// A visible top-level window of the process `process`, of the class `className` and captioned
// `caption` (any caption: nullptr), or nullptr when there is none.
HWND VisibleWindowOf(DWORD process, const char* className, const char* caption) {
    for (HWND window = FindWindowExA(nullptr, nullptr, className, caption); window;
         window = FindWindowExA(nullptr, window, className, caption)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == process && IsWindowVisible(window)) {
            return window;
        }
    }
    return nullptr;
}

// What the program should show for `stamp`: the library's answer for this system's regional
// settings and zone, which the program reads as this process does.
std::string Expected(const char* stamp, bool sourceIsGmt) {
    const auto formats = kestrova::LoadRegionalFormats(kestrova::TWin32LocaleInfo());
    return kestrova::ConvertStamp(stamp, sourceIsGmt, kestrova::TWin32TimeZone(), formats).Text;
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
            if (WaitForSingleObject(FProcess.hProcess, Patience) != WAIT_OBJECT_0) {
                TerminateProcess(FProcess.hProcess, 1);
                ADD_FAILURE() << "the program did not end when its window was closed";
            }
            CloseHandle(FProcess.hProcess);
            CloseHandle(FProcess.hThread);
        }
    }

    // Starts `program` with the command line's `arguments` after its name (UTF-8, as this
    // process's "A" calls take text).
    void Start(const std::string& program, WORD showCommand, const std::string& arguments = "") {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = showCommand;
        std::string commandLine =
            "\"" + program + "\"" + (arguments.empty() ? "" : " ") + arguments;
        ASSERT_TRUE(CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                   nullptr, nullptr, &startup, &FProcess))
            << program << ": error " << GetLastError();
        WaitForInputIdle(FProcess.hProcess, Patience);
        // The window is shown once the form has made and placed its controls.
        Form1 =
            WaitFor([&] { return VisibleWindowOf(FProcess.dwProcessId, "TForm1", "Kestrova"); });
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

    // The control that has the keyboard focus in the program.
    HWND Focus() const {
        GUITHREADINFO thread{};
        thread.cbSize = sizeof thread;
        GetGUIThreadInfo(GetWindowThreadProcessId(Form1, nullptr), &thread);
        return thread.hwndFocus;
    }

    // Presses Tab on the focused control and waits until the focus has moved to `next`: every
    // key sent before has been handled then.
    void TabTo(HWND next) const {
        PressKey(Focus(), VK_TAB);
        EXPECT_TRUE(WaitFor([&]() -> HWND { return Focus() == next ? next : nullptr; }));
    }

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

// The layout's pixels as they are stored, scaled to the screen's DPI (that of the test's X
// server, which the program shares), but for Edit2, which may grow to the right to show the
// widest result, the form's client area with it (346 x 67 at 96 DPI as designed, inside
// whatever frame the system draws), and Label2, which stays centred under Edit2.
TEST_F(Form1DriverTest, PlacesTheControlsAsDesigned) {
    const UINT dpi = GetDpiForSystem();
    const auto scale = [&](int pixels) { return MulDiv(pixels, static_cast<int>(dpi), 96); };
    RECT client{};
    GetClientRect(Form1, &client);
    const int growth = WidthOf(Edit2) - scale(121);
    EXPECT_EQ(client.right, scale(346) + growth) << "at " << dpi << " DPI";
    EXPECT_EQ(client.bottom, scale(67)) << "at " << dpi << " DPI";
    struct TPlace {
        HWND Control;
        int Left, Top, Width, Height;  // at 96 DPI
        int Shift;                     // pixels at the screen's DPI
    };
    const TPlace places[] = {
        {Button1, 135, 10, 75, 21, 0}, {Edit1, 8, 10, 121, 21, 0},
        {Edit2, 216, 10, 121, 21, 0},  {CheckBox1, 126, 42, 97, 17, 0},
        {Label1, 48, 40, 26, 13, 0},   {Label2, 256, 40, 44, 13, growth / 2},
    };
    for (const auto& place : places) {
        const RECT seen = ClientRect(place.Control);
        const std::string name = WindowText(place.Control);
        EXPECT_TRUE(Inside(seen, client)) << name;
        EXPECT_EQ(seen.left, scale(place.Left) + place.Shift) << name;
        EXPECT_EQ(seen.top, scale(place.Top)) << name;
        EXPECT_EQ(seen.bottom - seen.top, scale(place.Height)) << name;
        const int width = seen.right - seen.left;
        if (place.Control == Label1 || place.Control == Label2 || place.Control == Edit2) {
            EXPECT_GE(width, scale(place.Width)) << "a label may grow to show its text";
        } else {
            EXPECT_EQ(width, scale(place.Width)) << name;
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
        EXPECT_EQ(WindowText(GetDlgItem(box, 0xFFFF)), std::string("'").append(stamp) + Fixed);
        CloseBox(box);
        EXPECT_EQ(WindowText(Edit1), stamp);
        EXPECT_EQ(WindowText(Edit2), stale);
    }

    SetText(Edit1, "0");
    Click();
    EXPECT_EQ(WindowText(Edit2), Expected("0", false));
}

// However long the text, the box comes, captioned and on the screen with its OK button, with
// the beginning and end of the text around "…"; once closed, the next conversion goes on.
// (Letters: Wine's edit control takes time that grows with the square of a line of digits,
// about 2 s for 40,000 of them; docs/windows.md has the figures.)
TEST_F(Form1DriverTest, ShowsABoundedBoxForHugeInvalidText) {
    for (const std::size_t length : {std::size_t{40'000}, std::size_t{1'000'000}}) {
        SCOPED_TRACE(length);
        std::string text(length, 'x');
        text.front() = 'a';
        text.back() = 'z';
        SetText(Edit1, text);
        ClickAndLeave();
        const HWND box = WaitForBox("kestrova");
        ASSERT_TRUE(box) << "no error box";
        const std::string shown = WindowText(GetDlgItem(box, 0xFFFF));
        EXPECT_TRUE(shown.starts_with("'axxx")) << shown;
        EXPECT_TRUE(shown.ends_with("xxxz" + Fixed)) << shown;
        EXPECT_NE(shown.find("\u2026"), std::string::npos) << shown;
        EXPECT_LT(shown.size(), 1000 * 3 + Fixed.size());
        RECT frame{};
        RECT ok{};
        GetWindowRect(box, &frame);
        GetWindowRect(GetDlgItem(box, IDOK), &ok);
        EXPECT_TRUE(Inside(frame, kestrova::WorkArea(Form1)));
        EXPECT_TRUE(Inside(ok, frame));
        CloseBox(box);
        EXPECT_EQ(SendMessageA(Edit1, WM_GETTEXTLENGTH, 0, 0), static_cast<LRESULT>(length));
    }
    SetText(Edit1, "0");
    Click();
    EXPECT_EQ(WindowText(Edit2), Expected("0", false));
}

// Enter and the keypad's Enter on the focused Button1 convert, as Space does; in Edit1 and
// Edit2 Enter does nothing (the button is not the default button).
TEST_F(Form1DriverTest, EnterConvertsOnlyOnButton1) {
    SetText(Edit1, "1");
    ASSERT_EQ(Focus(), Button1);
    PressKey(Button1, VK_RETURN);
    EXPECT_TRUE(WaitFor(
        [&]() -> HWND { return WindowText(Edit2) == Expected("1", false) ? Edit2 : nullptr; }));

    SetText(Edit1, "86400");
    PressKey(Button1, VK_RETURN, true);
    EXPECT_TRUE(WaitFor(
        [&]() -> HWND { return WindowText(Edit2) == Expected("86400", false) ? Edit2 : nullptr; }));

    SetText(Edit1, "0");
    TabTo(Edit1);
    PressKey(Edit1, VK_RETURN);
    TabTo(Edit2);  // the Enter before it has been handled
    PressKey(Edit2, VK_RETURN);
    TabTo(CheckBox1);
    EXPECT_EQ(WindowText(Edit2), Expected("86400", false));
    EXPECT_EQ(WindowText(Edit1), "0");
    EXPECT_FALSE(FindWindowExA(nullptr, nullptr, "#32770", "kestrova"));
}

// The focus ring shows on Button1 from the start, before any key has been pressed.
TEST_F(Form1DriverTest, ShowsTheFocusIndicatorFromTheStart) {
    ASSERT_EQ(Focus(), Button1);
    EXPECT_EQ(SendMessageW(Button1, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS, 0);
    EXPECT_EQ(WindowText(Button1), "->");
}

// What a screen reader asks of the window through Active Accessibility. Each answer is
// nothing where the system does not give it (Wine answers E_NOTIMPL to much of it).
class TAccessible {
public:
    TAccessible(HWND window, LONG object) {
        AccessibleObjectFromWindow(window, static_cast<DWORD>(object), IID_IAccessible,
                                   reinterpret_cast<void**>(&FObject));
    }
    ~TAccessible() {
        if (FObject) {
            FObject->Release();
        }
    }
    TAccessible(const TAccessible&) = delete;
    TAccessible& operator=(const TAccessible&) = delete;

    explicit operator bool() const { return FObject != nullptr; }

    std::optional<std::wstring> Name() const {
        BSTR name = nullptr;
        if (FAILED(FObject->get_accName(Self(), &name))) {
            return std::nullopt;
        }
        std::wstring text = name ? name : L"";
        SysFreeString(name);
        return text;
    }

    std::optional<LONG> Role() const {
        VARIANT role;
        VariantInit(&role);
        if (FAILED(FObject->get_accRole(Self(), &role)) || role.vt != VT_I4) {
            return std::nullopt;
        }
        return role.lVal;
    }

private:
    static VARIANT Self() {
        VARIANT self;
        VariantInit(&self);
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        return self;
    }

    IAccessible* FObject = nullptr;
};

// Whether this system stores accessible names given through IAccPropServices (Wine's answers
// E_NOTIMPL to every call of it).
bool AnnotationServiceWorks() {
    IAccPropServices* services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&services)))) {
        return false;
    }
    const HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                       nullptr, nullptr);
    const bool works = SUCCEEDED(services->SetHwndPropStr(probe, static_cast<DWORD>(OBJID_CLIENT),
                                                          CHILDID_SELF, PROPID_ACC_NAME, L"probe"));
    DestroyWindow(probe);
    services->Release();
    return works;
}

// The window is a window named by its title, the check box is named by its caption; the boxes
// are named by their labels and Button1 by what it does. What the system does not answer is
// said in the skip message.
TEST_F(Form1DriverTest, NamesTheControlsForScreenReaders) {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    std::string unanswered;
    {
        const TAccessible client(Form1, OBJID_CLIENT);
        ASSERT_TRUE(client);
        EXPECT_EQ(client.Name(), L"Kestrova");
        const TAccessible checkBox(CheckBox1, OBJID_CLIENT);
        ASSERT_TRUE(checkBox);
        EXPECT_EQ(checkBox.Name(), L"Source is GMT");

        const TAccessible window(Form1, OBJID_WINDOW);
        ASSERT_TRUE(window);
        if (const auto role = window.Role()) {
            EXPECT_EQ(*role, ROLE_SYSTEM_WINDOW);
            EXPECT_EQ(window.Name(), L"Kestrova");
        } else {
            unanswered += "the role and name of the window object (get_accRole, get_accName); ";
        }
        if (AnnotationServiceWorks()) {
            const std::pair<HWND, const wchar_t*> named[] = {
                {Edit1, L"UNIX"}, {Edit2, L"Windows"}, {Button1, L"Convert"}};
            for (const auto& [control, name] : named) {
                const TAccessible object(control, OBJID_CLIENT);
                ASSERT_TRUE(object);
                EXPECT_EQ(object.Name(), name);
            }
        } else {
            unanswered +=
                "the names given to Edit1, Edit2 and Button1 through IAccPropServices "
                "(SetHwndPropStr); ";
        }
    }
    CoUninitialize();
    if (!unanswered.empty()) {
        GTEST_SKIP() << "not answered by this system's Active Accessibility (Wine: E_NOTIMPL): "
                     << unanswered;
    }
}

// A settings change and a new taskbar reload the formats; the next conversion uses them.
// (Wine gives a running program no way to see a changed locale: this shows that the window
// takes both messages and converts with the user's settings afterwards.)
TEST_F(Form1DriverTest, ConvertsAfterASettingsChange) {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(Form1, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>("intl"), SMTO_BLOCK,
                        Patience, &result);
    SendMessageTimeoutA(Form1, RegisterWindowMessageA("TaskbarCreated"), 0, 0, SMTO_BLOCK, Patience,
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

// The program opened at a stamp from its command line: the stamp in Edit1, "Source is GMT" as
// the command line says, and the stamp converted as Button1 converts it, a text that is no
// stamp shown in the error box and left in Edit1.
struct TOpeningCase {
    const char* Name;
    std::string Arguments;                  // after the program's name
    std::string Stamp;                      // Edit1's text
    bool SourceIsGmt;                       // CheckBox1
    std::optional<std::string> ErrorShown;  // what the error box quotes; none for a stamp
};

void PrintTo(const TOpeningCase& row, std::ostream* out) {
    *out << row.Name;
}

class Form1CommandLineTest : public Form1DriverTest,
                             public testing::WithParamInterface<TOpeningCase> {
protected:
    void SetUp() override { Start(KESTROVA_EXE, SW_SHOWNORMAL, GetParam().Arguments); }
};

TEST_P(Form1CommandLineTest, OpensAtTheStampAndConverts) {
    const TOpeningCase& opening = GetParam();
    if (!opening.ErrorShown) {
        const std::string expected = Expected(opening.Stamp.c_str(), opening.SourceIsGmt);
        EXPECT_TRUE(WaitFor([&]() -> HWND {
            return WindowText(Edit2) == expected ? Edit2 : nullptr;
        })) << "Edit2 holds '"
            << WindowText(Edit2) << "', not '" << expected << "'";
    } else {
        const HWND box = WaitForBox("kestrova");
        ASSERT_TRUE(box) << "no error box";
        EXPECT_EQ(WindowText(GetDlgItem(box, 0xFFFF)), "'" + *opening.ErrorShown + Fixed);
        CloseBox(box);
        EXPECT_EQ(WindowText(Edit2), "");
    }
    EXPECT_EQ(WindowText(Edit1), opening.Stamp);
    EXPECT_EQ(SendMessageA(CheckBox1, BM_GETCHECK, 0, 0),
              opening.SourceIsGmt ? BST_CHECKED : BST_UNCHECKED);
}

// Full-width digits: text, not the stamp 1700000000 that a look-alike mapping would make.
const std::string FullWidth1700000000 =
    "\uff11\uff17\uff10\uff10\uff10\uff10\uff10\uff10\uff10\uff10";

INSTANTIATE_TEST_SUITE_P(
    Arguments, Form1CommandLineTest,
    testing::ValuesIn(std::vector<TOpeningCase>{
        {"CalendarReading", "1700000000", "1700000000", false, std::nullopt},
        {"UtcReading", "--gmt 1700000000", "1700000000", true, std::nullopt},
        {"UtcReadingOptionAfter", "1700000000 --gmt", "1700000000", true, std::nullopt},
        {"NegativeAfterDoubleDash", "--gmt -- -1", "-1", true, std::nullopt},
        {"QuotedWithBlanks", "\" 17\"", " 17", false, std::nullopt},
        {"InvalidText", "12:00", "12:00", false, "12:00"},
        {"EmptyText", "--gmt \"\"", "", true, ""},
        {"FullWidthDigits", FullWidth1700000000, FullWidth1700000000, false, FullWidth1700000000},
    }),
    kestrova::RowName<TOpeningCase>);

// What the command line asks that is no window: the help and the version in a box of the
// program's, an option it does not know in the error box; the program ends when the box is
// closed, with status 0 for an answer and 1 for an error, and shows no window of Form1's.
struct TAnswerCase {
    const char* Name;
    std::string Arguments;
    std::string Shown;  // the start of the box's text
    DWORD ExitCode;
};

void PrintTo(const TAnswerCase& row, std::ostream* out) {
    *out << row.Name;
}

class ProgramAnswerTest : public testing::TestWithParam<TAnswerCase> {};

TEST_P(ProgramAnswerTest, ShowsItInABoxAndEnds) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string commandLine = "\"" KESTROVA_EXE "\" " + GetParam().Arguments;
    ASSERT_TRUE(CreateProcessA(KESTROVA_EXE, commandLine.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, nullptr, &startup, &process))
        << "error " << GetLastError();
    const HWND box =
        WaitFor([&] { return VisibleWindowOf(process.dwProcessId, "#32770", nullptr); });
    EXPECT_TRUE(box) << "no box";
    if (box) {
        EXPECT_EQ(WindowText(box), "kestrova");
        const std::string shown = WindowText(GetDlgItem(box, 0xFFFF));
        EXPECT_TRUE(shown.starts_with(GetParam().Shown)) << shown;
        EXPECT_FALSE(FindWindowA("TForm1", nullptr));
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
    EXPECT_EQ(WaitForSingleObject(process.hProcess, Patience), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    EXPECT_EQ(exitCode, GetParam().ExitCode);
    TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, ProgramAnswerTest,
    testing::ValuesIn(std::vector<TAnswerCase>{
        {"Help", "--help", "Usage: kestrova [--gmt] [--] [STAMP]", 0},
        {"Version", "--version", std::string("kestrova ") + KESTROVA_VERSION, 0},
        {"VersionBeforeHelp", "--help -v", std::string("kestrova ") + KESTROVA_VERSION, 0},
        {"UnknownOption", "--utc 1700000000", "Unknown option '--utc'.", 1},
        {"NegativeWithoutDoubleDash", "-1", "Unknown option '-1'.", 1},
        {"TwoStamps", "1 2", "One stamp at most: '2' is one too many.", 1},
    }),
    kestrova::RowName<TAnswerCase>);

}  // namespace
