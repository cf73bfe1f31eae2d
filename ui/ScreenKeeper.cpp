#include "ScreenKeeper.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <optional>

#include "DeclaredFrame.h"

namespace kestrova {
namespace {

// The window's frame where the window manager has it: around the client area as the window
// manager declares it where it does (Qt's own figure may predate the frame), else as Qt knows it.
QRect FramePlace(const QWidget& window) {
    const std::optional<QMargins> declared = DeclaredFrameMargins(window);
    return declared ? window.geometry().marginsAdded(*declared) : window.frameGeometry();
}

// Whether the window manager's frame of `window` is known: larger than the client area, and
// around it. While it reparents the window, the frame can read as a pixel at the client area's
// corner, which is no frame.
bool FrameKnown(const QWidget& window) {
    const QRect frame = FramePlace(window);
    return frame != window.geometry() && frame.contains(window.geometry());
}

}  // namespace

bool PlacedBySystem(const QWidget& window) {
    return window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

TScreenKeeper::TScreenKeeper(QWidget& window) : FWindow(window) {
    FWindow.installEventFilter(this);
    // An X11 window manager can finish the frame after Qt last looked at it.
    new TDeclaredFrameWatcher(FWindow, [this] { FrameDeclared(); });
}

bool TScreenKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &FWindow) {
        return false;
    }
    switch (event->type()) {
        // The window's frame, known once it is shown, may take it past the screen's edge.
        case QEvent::Show:
            KeepOnScreen();
            AwaitPlace();
            break;
        // Told of a place by the window system, it may be framed where it asked to go; moved by
        // the program while shown, the window manager has yet to frame it, or to put it there.
        case QEvent::Move:
            if (event->spontaneous()) {
                PlaceOnceFramed();
            } else if (FWindow.isVisible()) {
                AwaitPlace();
            }
            break;
        case QEvent::Paint:
            PlaceOnceFramed();
            break;
        case QEvent::WindowStateChange:
            FAwaitingFrame = false;
            break;
        default:
            break;
    }
    return false;
}

void TScreenKeeper::AwaitPlace() {
    FAwaitingFrame = true;
    FRequestedFrame = FWindow.pos();
    FRequestedClient = FWindow.geometry().topLeft();
}

void TScreenKeeper::PlaceOnceFramed() {
    if (!FAwaitingFrame || PlacedBySystem(FWindow) || !FrameKnown(FWindow)) {
        return;
    }
    // A window manager can report places it had the window at before it takes the latest
    // request; only where it was asked to go does the window stay.
    if (IsAt(FRequestedFrame, FRequestedClient)) {
        FAwaitingFrame = false;
        FPlacedFrame = FramePlace(FWindow).topLeft();
        FPlacedClient = FWindow.geometry().topLeft();
        KeepOnScreen();
    }
}

void TScreenKeeper::FrameDeclared() {
    if (FAwaitingFrame) {
        PlaceOnceFramed();
        return;
    }
    // A window the user has moved since, or that the window system places, stays where it is.
    if (FWindow.isVisible() && !PlacedBySystem(FWindow) && IsAt(FPlacedFrame, FPlacedClient)) {
        KeepOnScreen();
    }
}

bool TScreenKeeper::IsAt(const QPoint& frame, const QPoint& client) const {
    return FramePlace(FWindow).topLeft() == frame || FWindow.geometry().topLeft() == client;
}

void TScreenKeeper::KeepOnScreen() {
    const QScreen* shownOn = FWindow.screen();
    if (!shownOn) {
        return;
    }
    const QRect area = shownOn->availableGeometry();
    const QRect placed = FramePlace(FWindow);
    QRect frame = placed;
    frame.moveRight(std::min(frame.right(), area.right()));
    frame.moveBottom(std::min(frame.bottom(), area.bottom()));
    frame.moveLeft(std::max(frame.left(), area.left()));
    frame.moveTop(std::max(frame.top(), area.top()));
    // Moved by as much as the frame must move: pos() and move() share Qt's idea of the frame,
    // whether or not it is the window manager's.
    if (frame.topLeft() != placed.topLeft()) {
        FWindow.move(FWindow.pos() + frame.topLeft() - placed.topLeft());
    }
}

}  // namespace kestrova
