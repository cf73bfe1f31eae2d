// The window of a form: a top-level window of a class of the program's own, and the dispatch of
// its messages to the object that stands for it. The window procedure finds the object through
// the window's user data, set from the first message the window gets (WM_NCCREATE), and hands it
// every message from then on until the object lets the window go.
//
//   class TForm1 : public TFormWindow {
//       LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
//   };
//   MakeWindow(CreateWindowExA, instance, "TForm1", "Kestrova", place, clientSize);
//   Handle()   // the window, already inside the first HandleMessage
#pragma once

#include <windows.h>

#include <string>

namespace kestrova {

// Makes a window as CreateWindowExA does: a form makes its window and its controls with one.
using TCreateWindow = HWND(WINAPI*)(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                                    int x, int y, int width, int height, HWND parent, HMENU menu,
                                    HINSTANCE instance, LPVOID param);

// The style of a form's window: a sizeable window with a caption and the system menu's boxes.
inline constexpr DWORD FormWindowStyle = WS_OVERLAPPEDWINDOW;

class TFormWindow {
public:
    TFormWindow(const TFormWindow&) = delete;
    TFormWindow& operator=(const TFormWindow&) = delete;

    // The window, from its first message on; nullptr before it is made and once let go.
    HWND Handle() const noexcept { return FHandle; }

protected:
    TFormWindow() = default;
    // Destroys nothing: the form destroys its window while it can still take the messages that
    // come with the end (WM_DESTROY).
    ~TFormWindow() = default;

    // Registers the window class `className` (once for each process: the program's icon
    // MAINICON, the arrow cursor, the colour of a dialog's face) and makes the window of it with
    // `createWindow`, style FormWindowStyle, captioned `caption`, its outer frame at `place`, of
    // `size`. Throws EStartupError naming `what` when Windows fails to make the class or the
    // window.
    void MakeWindow(TCreateWindow createWindow, HINSTANCE instance, const char* className,
                    const std::string& caption, POINT place, SIZE size, const std::string& what);

    // What the window does with `message`; DefaultHandling() does what Windows does.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) const;

    // Lets the window go: no message of it reaches HandleMessage any more, and Handle() is
    // nullptr. Returns the window, which is left as it is.
    HWND LetGo() noexcept;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND FHandle = nullptr;
};

}  // namespace kestrova
