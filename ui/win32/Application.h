// The application object of the Windows program: its title, its error display, its answers to
// the command line, the message dialog, and the message loop.
//
//   TApplication Application(instance);
//   TForm1 Form1(Application);
//   return Application.Run(Form1.Handle(), showCommand);
#pragma once

#include <windows.h>

#include <exception>
#include <string>
#include <string_view>

namespace kestrova {

class TApplication {
public:
    // Takes the title from the program's file name (ApplicationTitle()).
    explicit TApplication(HINSTANCE instance);

    HINSTANCE Instance() const noexcept { return FInstance; }
    const std::string& Title() const noexcept { return FTitle; }

    // The error display: a message box owned by `owner`, captioned with the title, with the
    // error icon and an OK button, showing ErrorDisplayText() of the error's message: the
    // user's text that an EConvertError quotes in an isolate when it could reorder the words
    // around it (CanReorderAround()), and its middle left out where the whole would not fit
    // TErrorBoxBound (any other error: ErrorBoxText() of its message). Returns when it is
    // closed.
    void ShowException(const std::exception& error, HWND owner) const;

    // The start-up failure display: `error`, what could not be made and why, in the error
    // display, owned by no window. Returns the exit status that ends the program for it, 1.
    int StartupFailed(const std::exception& error) const;

    // An answer to the user that is no error (the command line's help, the version): a message
    // box owned by no window, captioned with the title, with the information icon and an OK
    // button, showing `text` as plain text. Returns when it is closed.
    void ShowInformation(std::string_view text) const;

    // The message dialog: modal to `owner`, captioned with the title, no icon, `message` as
    // plain text word-wrapped no wider than half the work area (a longer word broken) and cut
    // at the work area's height, one OK button that is the default and the cancel button,
    // centred on the screen and kept inside the work area. Returns when it is closed.
    void MessageDialog(std::string_view message, HWND owner) const;

    // Shows `mainForm` as the launcher asks (maximised or minimised for SW_SHOWMAXIMIZED and
    // SW_SHOWMINNOACTIVE, else normal) and runs the message loop until the window is
    // destroyed. Returns the program's exit code.
    int Run(HWND mainForm, int showCommand);

    // Told by a form as its window is destroyed: the main form's end ends the message loop that
    // Run() runs. Any other window, or one destroyed outside Run(), ends nothing.
    void FormDestroyed(HWND form) const;

private:
    HINSTANCE FInstance;
    std::string FTitle;
    HWND FMainForm = nullptr;  // while Run() runs
};

// Returns the ShowWindow command for the main form when the launcher asked for `showCommand`.
int MainFormShowCommand(int showCommand) noexcept;

}  // namespace kestrova
