// The main window, Form1: the stamp in Edit1, Button1 converts, the result in Edit2, CheckBox1
// says whether the stamp is UTC. Made from its stored layout (Unit1.layout). Enter on the
// focused Button1 converts, the focus ring shows from the start, and screen readers read Edit1
// as "UNIX", Edit2 as "Windows" and Button1 as "Convert".
//
//   TForm1 Form1(Application);   // creates the window, not yet shown
//   Form1.Button1Click(Form1.Button1);   // what a press of the button does
//   return RunForm1(Application, showCommand);   // the program's life, from WinMain
#pragma once

#include <windows.h>

#include <string_view>

#include "AccessibleNames.h"
#include "Application.h"
#include "FormLayout.h"

namespace kestrova {

// Makes a window as CreateWindowExA does: Form1 makes its window and its controls with one.
using TCreateWindow = HWND(WINAPI*)(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                                    int x, int y, int width, int height, HWND parent, HMENU menu,
                                    HINSTANCE instance, LPVOID param);

class TForm1 {
public:
    // Creates the window and its controls from the stored layout, scaled to the screen's DPI,
    // in a font of the user's locale's character set; Edit2, and the form with it, wide enough
    // for the widest result of the regional formats (never narrower than stored). The form's
    // client area is the one it was designed with (StoredClientSize), inside the frame the
    // system draws now. Throws EStartupError when Windows fails to make the window class, the
    // window, a control (each made with `createWindow`) or the font, std::logic_error when the
    // program's stored layout cannot be read; nothing of the window is left then.
    explicit TForm1(const TApplication& application, TCreateWindow createWindow = CreateWindowExA);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND Handle() const noexcept { return FHandle; }

    // The convert command: ConvertStamp() of Edit1's text and CheckBox1's state; the result text
    // replaces Edit2's (read right to left when it begins right to left), the zone message
    // goes to the message dialog. Throws EConvertError for a stamp that is not a number,
    // leaving Edit2 as it was.
    void Button1Click(HWND Sender);

    HWND Label1 = nullptr;
    HWND Label2 = nullptr;
    HWND Button1 = nullptr;
    HWND Edit1 = nullptr;
    HWND Edit2 = nullptr;
    HWND CheckBox1 = nullptr;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Build(TCreateWindow createWindow);
    void CreateControls(TCreateWindow createWindow);
    void Discard() noexcept;
    void NameControls();
    void Arrange();
    void PlaceControls();
    void FitEdit2();
    SIZE ClientSize() const;
    SIZE FormSize() const;
    void SizeForm();
    void ChangeDpi(UINT dpi, const RECT& suggested);
    void SetIcons();
    void ReplaceIcon(WPARAM kind, HICON& icon, HICON replacement);
    const TControlLayout& StoredControl(std::string_view name) const;

    const TApplication& FApplication;
    TFormLayout FLayout;
    UINT FTaskbarCreated;
    HWND FHandle = nullptr;
    HFONT FFont = nullptr;
    HICON FBigIcon = nullptr;        // the window's own, at FDpi (Alt+Tab, the taskbar)
    HICON FSmallIcon = nullptr;      // the window's own, at FDpi (the caption)
    HWND FFocusedControl = nullptr;  // given the focus again when the window is activated
    UINT FDpi = 0;                   // the scale of the controls' places and font
    int FEdit2Growth = 0;            // pixels that Edit2 and the form have grown beyond stored
    TAccessibleNames FAccessibleNames;
};

// The program from the making of its window to its end: makes Form1 with `createWindow` and runs
// the application's message loop (TApplication::Run). A failure while Form1 is made goes to the
// application's start-up failure display (TApplication::StartupFailed), which ends the program
// with exit status 1. Returns the program's exit status.
int RunForm1(TApplication& application, int showCommand,
             TCreateWindow createWindow = CreateWindowExA);

}  // namespace kestrova
