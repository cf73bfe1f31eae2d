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
