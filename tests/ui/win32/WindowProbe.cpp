// Watches kestrova.exe from outside for scripts/hugeinput-windows.sh, which types and clicks
// as a user would (xdotool) and asks this probe what the window does meanwhile. Commands come
// one a line on standard input, answers one a line on standard output; times are wall-clock
// seconds since 1970 (Wine's clock is the system's), so that the script can set them against
// its own. Every wait gives up after the seconds given on the command line.
//
//   kestrova_window_probe.exe 60
//   places          -> "places <Edit1 x y> <Button1 x y>" (screen points inside the controls)
//   frame           -> "frame <Form1's box> client <width> <height> caption <SM_CYCAPTION>
//                      sizeframe <SM_CYSIZEFRAME> padded <SM_CXPADDEDBORDER>" (screen pixels)
//   length 1000000  -> "length <t>" once Edit1 holds 1,000,000 characters
//   idle            -> "idle <t>" once Form1 answers at once and has nothing left to paint
//   box             -> "box <t>", then "boxpainted <t> <frame> <OK button> <work area>"
//   close           -> closes the error box and the window; "closed"
// A wait that gives up answers "timeout <command>".
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

double Now() {
    FILETIME time{};
    GetSystemTimePreciseAsFileTime(&time);
    const ULONGLONG ticks = (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) |
                            time.dwLowDateTime;  // 100 ns since 1601
    return static_cast<double>(ticks - 116444736000000000ULL) / 1e7;
}

// Polls `done` every 5 ms until it holds or `seconds` have passed.
bool WaitUntil(double seconds, const std::function<bool()>& done) {
    const double deadline = Now() + seconds;
    while (!done()) {
        if (Now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// Whether `window` answers a message within 50 ms.
bool Answers(HWND window) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 50, &result) != 0;
}

bool NothingToPaint(HWND window) {
    bool clean = !GetUpdateRect(window, nullptr, FALSE);
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        clean = clean && !GetUpdateRect(child, nullptr, FALSE);
    }
    return clean;
}

POINT Centre(HWND control) {
    RECT box{};
    GetWindowRect(control, &box);
    return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

std::string Box(const RECT& box) {
    return std::to_string(box.left) + " " + std::to_string(box.top) + " " +
           std::to_string(box.right) + " " + std::to_string(box.bottom);
}

void Say(const std::string& line) {
    std::cout << line << std::endl;
}

std::string Time(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

class TProbe {
public:
    explicit TProbe(double seconds) : FSeconds(seconds) {}

    bool FindForm() {
        return WaitUntil(FSeconds, [&] {
            FForm1 = FindWindowW(L"TForm1", L"Kestrova");
            return FForm1 != nullptr;
        });
    }

    void Places() {
        HWND edits[2] = {FindWindowExW(FForm1, nullptr, L"Edit", nullptr), nullptr};
        edits[1] = FindWindowExW(FForm1, edits[0], L"Edit", nullptr);
        FEdit1 = Centre(edits[0]).x < Centre(edits[1]).x ? edits[0] : edits[1];
        const HWND button1 = FindWindowExW(FForm1, nullptr, L"Button", L"->");
        const POINT edit = Centre(FEdit1);
        const POINT button = Centre(button1);
        Say("places " + std::to_string(edit.x) + " " + std::to_string(edit.y) + " " +
            std::to_string(button.x) + " " + std::to_string(button.y));
    }

    // Form1's frame as the system draws it now, around its client area.
    void Frame() const {
        RECT box{};
        RECT client{};
        GetWindowRect(FForm1, &box);
        GetClientRect(FForm1, &client);
        Say("frame " + Box(box) + " client " + std::to_string(client.right) + " " +
            std::to_string(client.bottom) + " caption " +
            std::to_string(GetSystemMetrics(SM_CYCAPTION)) + " sizeframe " +
            std::to_string(GetSystemMetrics(SM_CYSIZEFRAME)) + " padded " +
            std::to_string(GetSystemMetrics(SM_CXPADDEDBORDER)));
    }

    void Length(LRESULT length) {
        Report("length", [&] {
            DWORD_PTR seen = 0;
            return SendMessageTimeoutW(FEdit1, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 50,
                                       &seen) != 0 &&
                   static_cast<LRESULT>(seen) == length;
        });
    }

    void Idle() {
        Report("idle", [&] { return Answers(FForm1) && NothingToPaint(FForm1); });
    }

    void ErrorBox() {
        HWND box = nullptr;
        if (!Report("box", [&] {
                box = FindWindowExW(nullptr, nullptr, L"#32770", nullptr);
                return box && GetWindow(box, GW_OWNER) == FForm1 && IsWindowVisible(box);
            })) {
            return;
        }
        if (!WaitUntil(FSeconds, [&] { return Answers(box) && NothingToPaint(box); })) {
            Say("timeout boxpainted");
            return;
        }
        const double painted = Now();
        RECT frame{};
        RECT ok{};
        GetWindowRect(box, &frame);
        GetWindowRect(GetDlgItem(box, IDOK), &ok);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTOPRIMARY), &monitor);
        Say("boxpainted " + Time(painted) + " " + Box(frame) + " " + Box(ok) + " " +
            Box(monitor.rcWork));
        FBox = box;
    }

    void Close() {
        if (FBox) {
            PostMessageW(FBox, WM_COMMAND, IDOK, 0);
        }
        PostMessageW(FForm1, WM_CLOSE, 0, 0);
        Say("closed");
    }

private:
    bool Report(const std::string& what, const std::function<bool()>& done) {
        if (!WaitUntil(FSeconds, done)) {
            Say("timeout " + what);
            return false;
        }
        Say(what + " " + Time(Now()));
        return true;
    }

    double FSeconds;
    HWND FForm1 = nullptr;
    HWND FEdit1 = nullptr;
    HWND FBox = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    TProbe probe(argc > 1 ? std::stod(argv[1]) : 60);
    if (!probe.FindForm()) {
        Say("timeout window");
        return 1;
    }
    std::string command;
    while (std::cin >> command) {
        if (command == "places") {
            probe.Places();
        } else if (command == "frame") {
            probe.Frame();
        } else if (command == "length") {
            LRESULT length = 0;
            std::cin >> length;
            probe.Length(length);
        } else if (command == "idle") {
            probe.Idle();
        } else if (command == "box") {
            probe.ErrorBox();
        } else if (command == "close") {
            probe.Close();
        } else {
            Say("unknown " + command);
        }
    }
    return 0;
}
