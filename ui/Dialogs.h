// The two dialogs of the application: the error box and the message dialog. Both show their
// text as plain text, are modal and transient for the window they are given (the main form),
// stay inside the screen's available area and open centred on the screen where the window
// system lets a program place its windows.
//
//   TErrorBox box("kestrova", &Form1);
//   box.SetMessage("'abc' is not a valid integer value", {1, 3});
//   box.text();   // "\u200e'\u2068abc\u2069' is not a valid integer value."
//   box.exec();
//
//   TMessageForm dialog("kestrova", "The operating system cannot determine ...", &Form1);
//   dialog.exec();  // one line, an OK button under it
#pragma once

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QString>

#include <string_view>

#include "StampReading.h"

namespace kestrova {

// The title bar of both dialogs asked for: the caption and a close button, no minimise or
// maximise button. The hint to customise makes Qt ask for these flags alone rather than its
// defaults for a dialog. Whoever draws the title bar decides: an X11 window manager reads them
// in its own way, and Qt's own title bar on Wayland, drawn where the compositor draws none,
// reads no flags and always has all three buttons (docs/architecture.md).
inline constexpr Qt::WindowFlags DialogFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                               Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// The error display's box: the critical icon, `caption`, one OK button.
class TErrorBox : public QMessageBox {
    Q_OBJECT

public:
    // The most lines of text the box shows; a longer message loses the middle of the user's
    // text.
    static constexpr int MaxLines = 6;

    TErrorBox(const QString& caption, QWidget* parent);

    // Shows ErrorDisplayText() of `message`, whose bytes `quoted` are the user's text: the
    // user's text isolated, and elided in its middle when the whole would not Fit(); the
    // sentence begins with a left-to-right mark, so that it reads left to right whatever the
    // user's text holds.
    void SetMessage(std::string_view message, TTextSpan quoted);

    // Whether the box shows `text` whole: wrapped at the width the box gives its text (half the
    // screen, at most 500 pixels, as QMessageBox does), no word is wider than that and the box
    // is no taller than with MaxLines lines (nor than three quarters of the screen).
    bool Fits(const QString& text);

protected:
    // Centres the box on the screen once QMessageBox has given it its size.
    void showEvent(QShowEvent* event) override;
};

// The message dialog: `caption`, no icon, `text` on one line when it fits in half the screen and
// word-wrapped at half the screen otherwise (scrolled where it is taller than the screen), one
// "OK" button that is both default and escape.
// A dialog border with a close button and neither minimise nor maximise.
class TMessageForm : public QDialog {
    Q_OBJECT

public:
    TMessageForm(const QString& caption, const QString& text, QWidget* parent);

private:
    // Where the dialog would be taller than the screen's available area, shows the wrapped
    // `label` in a scroll area just low enough for the dialog to fit.
    void ScrollTextTallerThanTheScreen(QLabel& label);
};

// Moves the window `dialog` so that its frame is centred on the available area of its screen.
void CentreOnScreen(QWidget& dialog);

}  // namespace kestrova
