// Keeping a top-level window wholly on its screen, under a window manager too.
//
//   TScreenKeeper keeper(Form1);   // watches Form1 from now on
//   Form1.show();                  // once framed where it asked to go: moved inside the screen
//   Form1.resize(640, 80);
//   keeper.KeepOnScreen();         // moved back inside where the new size crosses an edge
//
// A window that fits stays where it is. The window's frame counts: where an X11 window manager
// declares it (DeclaredFrame.h) as the window manager has it, else as Qt knows it. Shown, or moved
// by the program, the window waits for the window manager's frame and for the place it asked for:
// a window manager can report places it had the window at before it takes the latest request,
// and only where it was asked to go is the window kept on the screen. There a frame declared
// later, or changed, keeps it on the screen again, until the user moves it. A maximised or full
// screen window is where the window system puts it and is never moved.
#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

namespace kestrova {

class TScreenKeeper : public QObject {
public:
    // Watches `window` (a top-level window that outlives the keeper) through an event filter, and
    // the frame the window manager declares around it.
    explicit TScreenKeeper(QWidget& window);

    // Moves the window by as little as it takes to put its whole frame inside the available area
    // of its screen; a window that fits stays where it is.
    void KeepOnScreen();

protected:
    // Shown: kept on the screen, and waits for its frame and place. Moved by the program while
    // shown: waits again. Told of a place by the window system, or painted: kept on the screen
    // once it is framed where it asked to go. Maximised, restored or made full screen: waits no
    // more. Lets every event through.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window waits for the window manager's frame and for the place it was asked to go.
    void AwaitPlace();
    // A waiting window, framed and at the place it was asked to go, is kept on the screen there.
    void PlaceOnceFramed();

    // The window manager declared a new frame: a window still waiting is placed in it; one that
    // is still where it was placed is kept on the screen in its new frame.
    void FrameDeclared();

    // Whether the window is at `frame` (its frame's corner) or at `client` (its client area's),
    // as the window manager may take a place for the one or the other.
    bool IsAt(const QPoint& frame, const QPoint& client) const;

    QWidget& FWindow;
    bool FAwaitingFrame = false;  // shown or moved, not yet framed where it was asked to go
    QPoint FRequestedFrame;       // where it was asked to go, as Qt had it then
    QPoint FRequestedClient;
    QPoint FPlacedFrame;  // where it was once it came there, and was kept on the screen
    QPoint FPlacedClient;
};

// Whether the window system places `window`: maximised or full screen.
bool PlacedBySystem(const QWidget& window);

}  // namespace kestrova
