#pragma once

#include <QMargins>
#include <QObject>

#include <functional>
#include <optional>

class QWidget;

namespace kestrova {

// The frame an X11 window manager declares around a top-level window (_NET_FRAME_EXTENTS),
// read from the X server itself. Qt reads a window's frame once for each configure
// notification, which can come before the window manager has finished the frame; the
// declaration is the window manager's own word. Elsewhere than on X11 there is none.
//
// The X server counts the frame in its own pixels; the margins are the window's in Qt's
// device-independent pixels, the X server's divided by the window's scale, each rounded up: at a
// scale of 2, a side of one pixel is half of Qt's, where Qt puts the client area rounded to its
// next whole pixel, so that the frame around Qt's client area is never taken narrower than it is.
//   left 1, right 1, top 20, bottom 5 at scale 1   // QMargins(1, 20, 1, 5)
//   the same at scale 2                            // QMargins(1, 10, 1, 3)
std::optional<QMargins> DeclaredFrameMargins(const QWidget& window);

// Calls `changed` (from the event loop) each time the window manager declares a new frame
// around `window`, for as long as the watcher lives. Does nothing elsewhere than on X11.
class TDeclaredFrameWatcher : public QObject {
public:
    TDeclaredFrameWatcher(QWidget& window, std::function<void()> changed);
    ~TDeclaredFrameWatcher() override;

private:
    class Filter;
    Filter* FFilter = nullptr;
};

}  // namespace kestrova
