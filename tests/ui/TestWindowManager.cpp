// A window manager for the window's tests, on an X server of their own: it frames each window it
// manages in a frame window of its own and declares the frame (_NET_FRAME_EXTENTS), and it does
// what a real window manager may do but seldom does on cue:
//
// - it frames a window when the window asks, by the property _KESTROVA_TEST_FRAME on itself
//   (left, right, top, bottom, as _NET_FRAME_EXTENTS): before it is mapped, the frame comes with
//   the mapping; once it is shown, the frame comes late, or changes, around a window that stays
//   where it is (nothing but the declaration tells the window of it);
// - before it takes a move the window asks for, it reports the places the window had before the
//   one it has (synthetic configure notifications of older places), then puts it where it
//   asked; while the window holds the property _KESTROVA_TEST_HOLD_MOVES, the move waits until
//   the window takes the property away, so that a test sees the window told of an older place
//   first (Qt keeps only the newest of the notifications waiting in its queue, and passes none
//   on of the place it last had);
// - it moves a window as a user dragging its frame would, when the window asks by the property
//   _KESTROVA_TEST_DRAG on itself (where its client area goes on the root window: x, y);
// - it maximises and restores a window (_NET_WM_STATE), the window filling the screen with
//   what frame it has inside the screen, or the whole screen while it has none.
//
// Once it manages the screen, it names itself on the root window (_NET_SUPPORTING_WM_CHECK), as
// window managers do.
// Usage: kestrova_test_window_manager   (DISPLAY names the X server)
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "XcbReply.h"

namespace {

using kestrova::Owned;

struct TRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

// Left, right, top, bottom, as _NET_FRAME_EXTENTS has them.
struct TExtents {
    uint32_t Left = 0;
    uint32_t Right = 0;
    uint32_t Top = 0;
    uint32_t Bottom = 0;
};

// The frame around a client area.
TRect Around(const TRect& client, const TExtents& extents) {
    return {client.X - int(extents.Left), client.Y - int(extents.Top),
            client.Width + int(extents.Left + extents.Right),
            client.Height + int(extents.Top + extents.Bottom)};
}

// The places a window has had since it was mapped, oldest first, that it reports again before
// it takes a move; a few are enough to be out of date.
constexpr std::size_t PlacesKept = 3;

struct TClient {
    xcb_window_t Frame = XCB_NONE;
    TRect Place;  // the client area, on the root window
    TExtents Extents;
    bool Maximised = false;
    TRect PlaceBeforeMaximised;
    std::vector<TRect> EarlierPlaces;
    std::optional<TRect> Held;  // the last move asked for while the window holds its moves
};

class TWindowManager {
public:
    explicit TWindowManager(xcb_connection_t* connection)
        : FConnection(connection),
          FScreen(xcb_setup_roots_iterator(xcb_get_setup(connection)).data) {}

    // Takes the screen over (no other window manager may run) and says so.
    bool Start();
    void Run();

private:
    xcb_atom_t Atom(std::string_view name);
    void SetCardinals(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                      const std::vector<uint32_t>& values);
    TRect Geometry(xcb_window_t window);
    bool HasStaticGravity(xcb_window_t window);
    bool RequestedExtents(xcb_window_t window, TExtents& extents);

    void Manage(xcb_window_t window);
    void Forget(xcb_window_t window);
    void Lay(xcb_window_t window, TClient& client);
    void Report(xcb_window_t window, const TRect& place);
    void MoveTo(xcb_window_t window, TClient& client, const TRect& place);
    void Reframe(xcb_window_t window, TClient& client);
    void SetMaximised(xcb_window_t window, TClient& client, bool maximised);
    bool HoldsMoves(xcb_window_t window);

    void OnConfigureRequest(const xcb_configure_request_event_t& event);
    void OnPropertyNotify(const xcb_property_notify_event_t& event);
    void OnClientMessage(const xcb_client_message_event_t& event);

    xcb_connection_t* FConnection;
    xcb_screen_t* FScreen;
    std::map<xcb_window_t, TClient> FClients;
    std::map<std::string, xcb_atom_t, std::less<>> FAtoms;
};

xcb_atom_t TWindowManager::Atom(std::string_view name) {
    const auto known = FAtoms.find(name);
    if (known != FAtoms.end()) {
        return known->second;
    }
    const auto reply = Owned(xcb_intern_atom_reply(
        FConnection, xcb_intern_atom(FConnection, 0, uint16_t(name.size()), name.data()), nullptr));
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    FAtoms.emplace(name, atom);
    return atom;
}

void TWindowManager::SetCardinals(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                  const std::vector<uint32_t>& values) {
    xcb_change_property(FConnection, XCB_PROP_MODE_REPLACE, window, property, type, 32,
                        uint32_t(values.size()), values.data());
}

TRect TWindowManager::Geometry(xcb_window_t window) {
    const auto reply =
        Owned(xcb_get_geometry_reply(FConnection, xcb_get_geometry(FConnection, window), nullptr));
    return reply ? TRect{reply->x, reply->y, reply->width, reply->height} : TRect{};
}

// Whether the window asks to be placed by its client area (StaticGravity in WM_NORMAL_HINTS)
// rather than by its frame's corner (NorthWestGravity, the default).
bool TWindowManager::HasStaticGravity(xcb_window_t window) {
    constexpr uint32_t GravityGiven = 1u << 9;  // PWinGravity
    constexpr uint32_t StaticGravity = 10;
    const auto reply = Owned(xcb_get_property_reply(
        FConnection,
        xcb_get_property(FConnection, 0, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_ANY, 0, 18),
        nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 18 * 4) {
        return false;
    }
    const auto* hints = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return (hints[0] & GravityGiven) && hints[17] == StaticGravity;
}

// The frame the window asks for, if it asks for one.
bool TWindowManager::RequestedExtents(xcb_window_t window, TExtents& extents) {
    const auto reply = Owned(xcb_get_property_reply(
        FConnection,
        xcb_get_property(FConnection, 0, window, Atom("_KESTROVA_TEST_FRAME"), XCB_ATOM_CARDINAL, 0,
                         4),
        nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16) {
        return false;
    }
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    extents = {values[0], values[1], values[2], values[3]};
    return true;
}

bool TWindowManager::Start() {
    const uint32_t rootEvents[] = {XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT |
                                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    const auto error = Owned(xcb_request_check(
        FConnection, xcb_change_window_attributes_checked(FConnection, FScreen->root,
                                                          XCB_CW_EVENT_MASK, rootEvents)));
    if (error) {
        std::fputs("kestrova_test_window_manager: another window manager runs\n", stderr);
        return false;
    }
    // What Qt looks for before it relies on a window manager's declarations.
    const xcb_window_t check = xcb_generate_id(FConnection);
    xcb_create_window(FConnection, XCB_COPY_FROM_PARENT, check, FScreen->root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    static constexpr std::string_view Name = "Kestrova test window manager";
    xcb_change_property(FConnection, XCB_PROP_MODE_REPLACE, check, Atom("_NET_WM_NAME"),
                        Atom("UTF8_STRING"), 8, uint32_t(Name.size()), Name.data());
    SetCardinals(check, Atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, {check});
    SetCardinals(FScreen->root, Atom("_NET_SUPPORTED"), XCB_ATOM_ATOM,
                 {Atom("_NET_SUPPORTING_WM_CHECK"), Atom("_NET_WM_NAME"),
                  Atom("_NET_FRAME_EXTENTS"), Atom("_NET_WM_STATE"),
                  Atom("_NET_WM_STATE_MAXIMIZED_VERT"), Atom("_NET_WM_STATE_MAXIMIZED_HORZ")});
    SetCardinals(FScreen->root, Atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, {check});
    xcb_flush(FConnection);
    return true;
}

// Tells the window where its client area is on the root window, as ICCCM asks of a window
// manager that moves a window without the X server telling it.
void TWindowManager::Report(xcb_window_t window, const TRect& place) {
    xcb_configure_notify_event_t notify{};
    notify.response_type = XCB_CONFIGURE_NOTIFY;
    notify.event = window;
    notify.window = window;
    notify.x = int16_t(place.X);
    notify.y = int16_t(place.Y);
    notify.width = uint16_t(place.Width);
    notify.height = uint16_t(place.Height);
    xcb_send_event(FConnection, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&notify));
}

// Puts the frame and the client area where the client's place and extents say.
void TWindowManager::Lay(xcb_window_t window, TClient& client) {
    const TRect frame = Around(client.Place, client.Extents);
    const uint32_t frameValues[] = {uint32_t(frame.X), uint32_t(frame.Y), uint32_t(frame.Width),
                                    uint32_t(frame.Height)};
    xcb_configure_window(FConnection, client.Frame,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         frameValues);
    const uint32_t clientValues[] = {client.Extents.Left, client.Extents.Top,
                                     uint32_t(client.Place.Width), uint32_t(client.Place.Height),
                                     0};
    xcb_configure_window(FConnection, window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT | XCB_CONFIG_WINDOW_BORDER_WIDTH,
                         clientValues);
}

void TWindowManager::Manage(xcb_window_t window) {
    TClient client;
    client.Place = Geometry(window);
    // A frame asked for before the window is mapped comes with the mapping, placed as the
    // window's gravity says: by its client area, or by the frame's corner.
    const bool framed = RequestedExtents(window, client.Extents);
    if (framed && !HasStaticGravity(window)) {
        client.Place.X += int(client.Extents.Left);
        client.Place.Y += int(client.Extents.Top);
    }
    client.Frame = xcb_generate_id(FConnection);
    const TRect frame = Around(client.Place, client.Extents);
    const uint32_t frameAttributes[] = {
        FScreen->black_pixel,
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    xcb_create_window(FConnection, XCB_COPY_FROM_PARENT, client.Frame, FScreen->root,
                      int16_t(frame.X), int16_t(frame.Y), uint16_t(frame.Width),
                      uint16_t(frame.Height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, frameAttributes);
    const uint32_t clientEvents[] = {XCB_EVENT_MASK_PROPERTY_CHANGE};
    xcb_change_window_attributes(FConnection, window, XCB_CW_EVENT_MASK, clientEvents);
    xcb_change_save_set(FConnection, XCB_SET_MODE_INSERT, window);
    xcb_reparent_window(FConnection, window, client.Frame, int16_t(client.Extents.Left),
                        int16_t(client.Extents.Top));
    if (framed) {
        SetCardinals(
            window, Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL,
            {client.Extents.Left, client.Extents.Right, client.Extents.Top, client.Extents.Bottom});
    }
    const xcb_atom_t wmState = Atom("WM_STATE");
    SetCardinals(window, wmState, wmState, {1, XCB_NONE});  // NormalState
    xcb_map_window(FConnection, window);
    xcb_map_window(FConnection, client.Frame);
    Report(window, client.Place);
    FClients[window] = client;
}

// The window withdrawn or gone: its frame goes, the window itself back to the root window.
void TWindowManager::Forget(xcb_window_t window) {
    const auto found = FClients.find(window);
    if (found == FClients.end()) {
        return;
    }
    const TClient& client = found->second;
    xcb_reparent_window(FConnection, window, FScreen->root, int16_t(client.Place.X),
                        int16_t(client.Place.Y));
    xcb_change_save_set(FConnection, XCB_SET_MODE_DELETE, window);
    xcb_delete_property(FConnection, window, Atom("_NET_FRAME_EXTENTS"));
    xcb_delete_property(FConnection, window, Atom("WM_STATE"));
    xcb_destroy_window(FConnection, client.Frame);
    FClients.erase(found);
}

void TWindowManager::MoveTo(xcb_window_t window, TClient& client, const TRect& place) {
    client.EarlierPlaces.push_back(client.Place);
    if (client.EarlierPlaces.size() > PlacesKept) {
        client.EarlierPlaces.erase(client.EarlierPlaces.begin());
    }
    client.Place = place;
    Lay(window, client);
    Report(window, client.Place);
}

// A new frame around a window that stays where it is; the declaration follows the frame.
void TWindowManager::Reframe(xcb_window_t window, TClient& client) {
    Lay(window, client);
    SetCardinals(
        window, Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL,
        {client.Extents.Left, client.Extents.Right, client.Extents.Top, client.Extents.Bottom});
}

void TWindowManager::SetMaximised(xcb_window_t window, TClient& client, bool maximised) {
    if (maximised == client.Maximised) {
        return;
    }
    client.Maximised = maximised;
    std::vector<uint32_t> states;
    TRect place = client.PlaceBeforeMaximised;
    if (maximised) {
        states = {Atom("_NET_WM_STATE_MAXIMIZED_VERT"), Atom("_NET_WM_STATE_MAXIMIZED_HORZ")};
        client.PlaceBeforeMaximised = client.Place;
        const TExtents& e = client.Extents;
        place = {int(e.Left), int(e.Top), FScreen->width_in_pixels - int(e.Left + e.Right),
                 FScreen->height_in_pixels - int(e.Top + e.Bottom)};
    }
    const xcb_atom_t netWmState = Atom("_NET_WM_STATE");
    SetCardinals(window, netWmState, XCB_ATOM_ATOM, states);
    MoveTo(window, client, place);
}

void TWindowManager::OnConfigureRequest(const xcb_configure_request_event_t& event) {
    const auto found = FClients.find(event.window);
    if (found == FClients.end()) {
        // Not mapped yet: as asked.
        std::vector<uint32_t> values;
        const std::array<std::pair<uint16_t, int>, 5> fields = {{
            {XCB_CONFIG_WINDOW_X, event.x},
            {XCB_CONFIG_WINDOW_Y, event.y},
            {XCB_CONFIG_WINDOW_WIDTH, event.width},
            {XCB_CONFIG_WINDOW_HEIGHT, event.height},
            {XCB_CONFIG_WINDOW_BORDER_WIDTH, event.border_width},
        }};
        uint16_t mask = 0;
        for (const auto& [flag, value] : fields) {
            if (event.value_mask & flag) {
                mask |= flag;
                values.push_back(uint32_t(value));
            }
        }
        xcb_configure_window(FConnection, event.window, mask, values.data());
        return;
    }
    TClient& client = found->second;
    TRect place = client.Place;
    const bool byFrame = !HasStaticGravity(event.window);
    if (event.value_mask & XCB_CONFIG_WINDOW_X) {
        place.X = event.x + (byFrame ? int(client.Extents.Left) : 0);
    }
    if (event.value_mask & XCB_CONFIG_WINDOW_Y) {
        place.Y = event.y + (byFrame ? int(client.Extents.Top) : 0);
    }
    if (event.value_mask & XCB_CONFIG_WINDOW_WIDTH) {
        place.Width = event.width;
    }
    if (event.value_mask & XCB_CONFIG_WINDOW_HEIGHT) {
        place.Height = event.height;
    }
    // Out of date first: where the window was before, the oldest place first.
    for (const TRect& earlier : client.EarlierPlaces) {
        Report(event.window, earlier);
    }
    if (HoldsMoves(event.window)) {
        client.Held = place;
    } else {
        MoveTo(event.window, client, place);
    }
}

bool TWindowManager::HoldsMoves(xcb_window_t window) {
    const auto reply = Owned(xcb_get_property_reply(
        FConnection,
        xcb_get_property(FConnection, 0, window, Atom("_KESTROVA_TEST_HOLD_MOVES"),
                         XCB_ATOM_CARDINAL, 0, 1),
        nullptr));
    return reply && xcb_get_property_value_length(reply.get()) > 0;
}

void TWindowManager::OnPropertyNotify(const xcb_property_notify_event_t& event) {
    const auto found = FClients.find(event.window);
    if (found == FClients.end()) {
        return;
    }
    TClient& client = found->second;
    if (event.atom == Atom("_KESTROVA_TEST_FRAME") &&
        RequestedExtents(event.window, client.Extents)) {
        Reframe(event.window, client);
    }
    if (event.atom == Atom("_KESTROVA_TEST_HOLD_MOVES") && client.Held &&
        !HoldsMoves(event.window)) {
        MoveTo(event.window, client, *client.Held);
        client.Held.reset();
    }
    if (event.atom == Atom("_KESTROVA_TEST_DRAG")) {
        const auto reply = Owned(xcb_get_property_reply(
            FConnection,
            xcb_get_property(FConnection, 0, event.window, event.atom, XCB_ATOM_CARDINAL, 0, 2),
            nullptr));
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 8) {
            const auto* point = static_cast<const int32_t*>(xcb_get_property_value(reply.get()));
            MoveTo(event.window, client,
                   {point[0], point[1], client.Place.Width, client.Place.Height});
        }
    }
}

// _NET_WM_STATE requests: maximised both ways, or not.
void TWindowManager::OnClientMessage(const xcb_client_message_event_t& event) {
    const auto found = FClients.find(event.window);
    if (found == FClients.end() || event.type != Atom("_NET_WM_STATE") || event.format != 32) {
        return;
    }
    const uint32_t* data = event.data.data32;
    const xcb_atom_t vertical = Atom("_NET_WM_STATE_MAXIMIZED_VERT");
    const xcb_atom_t horizontal = Atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    const bool aboutMaximising = data[1] == vertical || data[1] == horizontal ||
                                 data[2] == vertical || data[2] == horizontal;
    if (!aboutMaximising) {
        return;
    }
    constexpr uint32_t Remove = 0, Add = 1;
    const bool maximised =
        data[0] == Add || (data[0] != Remove && !found->second.Maximised);  // else toggle
    SetMaximised(event.window, found->second, maximised);
}

void TWindowManager::Run() {
    while (const auto event = Owned(xcb_wait_for_event(FConnection))) {
        switch (event->response_type & 0x7f) {
            case XCB_MAP_REQUEST: {
                const auto* map = reinterpret_cast<const xcb_map_request_event_t*>(event.get());
                if (!FClients.contains(map->window)) {
                    Manage(map->window);
                }
                break;
            }
            case XCB_CONFIGURE_REQUEST:
                OnConfigureRequest(
                    *reinterpret_cast<const xcb_configure_request_event_t*>(event.get()));
                break;
            case XCB_PROPERTY_NOTIFY:
                OnPropertyNotify(
                    *reinterpret_cast<const xcb_property_notify_event_t*>(event.get()));
                break;
            case XCB_CLIENT_MESSAGE:
                OnClientMessage(*reinterpret_cast<const xcb_client_message_event_t*>(event.get()));
                break;
            case XCB_UNMAP_NOTIFY: {
                const auto* unmap = reinterpret_cast<const xcb_unmap_notify_event_t*>(event.get());
                Forget(unmap->window);
                break;
            }
            case XCB_DESTROY_NOTIFY: {
                const auto* gone = reinterpret_cast<const xcb_destroy_notify_event_t*>(event.get());
                Forget(gone->window);
                break;
            }
            default:
                break;
        }
        xcb_flush(FConnection);
    }
}

}  // namespace

int main() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fputs("kestrova_test_window_manager: cannot open the display\n", stderr);
        return 1;
    }
    TWindowManager manager(connection);
    if (!manager.Start()) {
        return 1;
    }
    manager.Run();
    xcb_disconnect(connection);
    return 0;
}
