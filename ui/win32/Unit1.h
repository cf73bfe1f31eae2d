// The main window, Form1: the stamp in Edit1, Button1 converts, the result in Edit2, CheckBox1
// says whether the stamp is UTC. Made from its stored layout (Unit1.layout). Enter on the
// focused Button1 converts, the focus ring shows from the start, and screen readers read Edit1
// as "UNIX", Edit2 as "Windows" and Button1 as "Convert".
//
// Its rooms: the window and the dispatch of its messages (FormWindow.h), the controls and
// their names for screen readers (FormControls.h), the places, font and size at the screen's
// DPI (FormScaling.h) and the window's icons (WindowIcons.h); here, what the form does.
//
//   TForm1 Form1(Application);   // creates the window, not yet shown
//   Form1.Button1Click(Form1.Button1);   // what a press of the button does
//   return RunForm1(Application, showCommand, opening);   // the program's life, from WinMain
#pragma once

#include <windows.h>

#include "Application.h"
#include "CommandLine.h"
#include "FormControls.h"
#include "FormLayout.h"
#include "FormScaling.h"
#include "FormWindow.h"
#include "WindowIcons.h"

namespace kestrova {

class TForm1 final : public TFormWindow {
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

    // The convert command: ConvertStamp() of Edit1's text and CheckBox1's state; the result text
    // replaces Edit2's (read right to left when it begins right to left), the zone message
    // goes to the message dialog. Throws EConvertError for a stamp that is not a number,
    // leaving Edit2 as it was.
    void Button1Click(HWND Sender);

    // Opens the form at `opening`: its stamp into Edit1, CheckBox1 ticked for a UTC stamp, and
    // a click of Button1 posted, converting as the button does once the message loop runs (an
    // error box for a text that is not a stamp, the text left in Edit1). Without a stamp,
    // nothing changes.
    void OpenAt(const TOpening& opening);

    HWND Label1 = nullptr;
    HWND Label2 = nullptr;
    HWND Button1 = nullptr;
    HWND Edit1 = nullptr;
    HWND Edit2 = nullptr;
    HWND CheckBox1 = nullptr;

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleCommand(WPARAM wParam, LPARAM lParam);
    void Build(TCreateWindow createWindow);
    void BindComponents();
    void Discard() noexcept;
    void ChangeDpi(UINT dpi, const RECT& suggested);

    const TApplication& FApplication;
    TFormLayout FLayout;
    UINT FTaskbarCreated;
    TFormControls FControls;
    TFormScaling FScaling;
    TWindowIcons FIcons;
    HWND FFocusedControl = nullptr;  // given the focus again when the window is activated
};

// The program from the making of its window to its end: makes Form1 with `createWindow`, opens
// it at `opening` (TForm1::OpenAt) and runs the application's message loop
// (TApplication::Run). A failure while Form1 is made goes to the application's start-up failure
// display (TApplication::StartupFailed), which ends the program with exit status 1. Returns the
// program's exit status.
int RunForm1(TApplication& application, int showCommand, const TOpening& opening = {},
             TCreateWindow createWindow = CreateWindowExA);

}  // namespace kestrova
