// The main window: Form1 of class TForm1, laid out by Unit1.ui.
//
// Edit1 takes a Unix stamp, Button1 ("->") converts it, Edit2 shows the result, CheckBox1
// ("Source is GMT") says whether the stamp is UTC, to be moved to local time. Label1 ("UNIX")
// and Label2 ("Windows") name the two boxes.
//
//   Edit1 "0", CheckBox1 clear, Button1 pressed   // Edit2 "1/1/70" with the default formats
//
// Button1 is an auto-default button in Unit1.ui: Enter and keypad Enter press it when it has the
// focus, as Space does. It is no default button, so Enter in a box converts nothing.
//
// Edit2 is made wide enough for the widest result the regional formats can give, never narrower
// than stored; the form grows by as much, and Label2 stays centred under Edit2.
#pragma once

#include <QWidget>

#include "CommandLine.h"
#include "ScreenKeeper.h"
#include "ui_Unit1.h"

namespace kestrova {

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    // Opens the window where the command line says, as the user would: "Source is GMT" set for
    // --gmt; then, with a stamp, the stamp put into Edit1 and Button1 pressed (its result in
    // Edit2, or the error box for a text that is not a stamp, the text left in Edit1).
    void OpenAt(const TCommandLine& commandLine);

protected:
    // Shows the focus indicator when the window is shown; widens Edit2 again when the window
    // moves to a screen of another scale, or its font changes; follows Edit2's growth once the
    // window is restored from maximised or full screen. (Keeping the window on its screen as it
    // is shown, moved and framed is FScreenKeeper's.)
    bool event(QEvent* event) override;

private:
    // The convert command: the result replaces Edit2's text, the zone message goes to the
    // message dialog; an EConvertError leaves for the application's error display. Edit1 is
    // never changed.
    void Button1Click();

    // Sets Edit2's width to the widest result of the current regional formats in its own font,
    // or its stored width when that is wider; the form's width and Label2's place follow, the
    // form's once it is neither maximised nor full screen.
    void FitEdit2ToWidestResult();

    // Gives the form, once neither maximised nor full screen, the size it had before it was,
    // grown by as much as Edit2 has grown since.
    void RestoreWidened();

    Ui::TForm1 FUi;
    int FStoredEdit2Width = 0;  // as the stored layout has them
    int FStoredLabel2Left = 0;
    QSize FSizeOnRestore;  // empty unless Edit2 has grown while the form was maximised
    // Keeps the window on its screen where its stored place or its widening would put a part of
    // it off the screen.
    TScreenKeeper FScreenKeeper{*this};
};

}  // namespace kestrova
