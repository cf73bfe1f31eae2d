/*
 * Reads the frame that an X11 window manager declares around a window, and watches for changes to
 * it. Reading and watching both use Qt's own xcb connection; without one, the reading returns
 * nothing and the watcher installs no filter. The watcher passes no margins to its callback, which
 * has to call DeclaredFrameMargins() for the new ones.
 */
#include "DeclaredFrame.h"

#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWidget>

#include <cmath>
#include <cstdint>
#include <memory>

namespace kestrova {
namespace {

// Null without an application object or on another platform than X11. The connection stays Qt's:
// callers must not close it.
xcb_connection_t* X11Connection() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t InternFrameExtentsAtom(xcb_connection_t* connection) {
    static const char Name[] = "_NET_FRAME_EXTENTS";
    // xcb leaves its replies to the caller to free with std::free. The length passed leaves out
    // the terminating null: 18 of the array's 19 bytes.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof Name - 1, Name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The program talks to one X server all its life.
xcb_atom_t FrameExtentsAtom(xcb_connection_t* connection) {
    static const xcb_atom_t Atom = InternFrameExtentsAtom(connection);
    return Atom;
}

}  // namespace

std::optional<QMargins> DeclaredFrameMargins(const QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    // Unlike winId(), internalWinId() creates no native window; it is 0 until there is one.
    const WId id = window.internalWinId();
    if (!connection || !id || !window.isVisible()) {
        return std::nullopt;
    }
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        connection, 0, xcb_window_t(id), FrameExtentsAtom(connection), XCB_ATOM_CARDINAL, 0, 4);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    // Four 32-bit values make 16 bytes. A property that is unset or of another type fails this
    // test.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16) {
        return std::nullopt;
    }
    // Left, right, top, bottom.
    const auto* extents = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    const qreal scale = window.devicePixelRatioF();
    const auto side = [scale](uint32_t pixels) { return int(std::ceil(pixels / scale)); };
    // The property's order differs from QMargins' left, top, right, bottom, hence the indices 0,
    // 2, 1, 3. At a scale of 1.5, a side of 20 pixels gives 13.33, so 14.
    return QMargins(side(extents[0]), side(extents[2]), side(extents[1]), side(extents[3]));
}

// Looks for the property notifications of the frame's declaration on the window.
class TDeclaredFrameWatcher::Filter : public QAbstractNativeEventFilter {
public:
    Filter(QObject& context, QWidget& window, std::function<void()> changed, xcb_atom_t atom)
        : FContext(context), FWindow(window), FChanged(std::move(changed)), FAtom(atom) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit only marks an event sent by another client, so it is masked off.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
            return false;
        }
        const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
        if (notify->atom == FAtom && notify->window == FWindow.internalWinId()) {
            // Queued, so that `changed` runs after Qt has handled this event, and not at all if
            // the watcher is destroyed first.
            QMetaObject::invokeMethod(&FContext, FChanged, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QObject& FContext;
    QWidget& FWindow;
    std::function<void()> FChanged;
    xcb_atom_t FAtom;
};

TDeclaredFrameWatcher::TDeclaredFrameWatcher(QWidget& window, std::function<void()> changed)
    : QObject(&window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) {
        return;
    }
    // The filter is no QObject and has no parent: the destructor deletes it.
    FFilter = new Filter(*this, window, std::move(changed), FrameExtentsAtom(connection));
    qApp->installNativeEventFilter(FFilter);
}

TDeclaredFrameWatcher::~TDeclaredFrameWatcher() {
    if (FFilter) {
        qApp->removeNativeEventFilter(FFilter);
        delete FFilter;
    }
}

}  // namespace kestrova
