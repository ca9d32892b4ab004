#include "platform/x11/ClientSizeHold.h"

#include "platform/x11/X11.h"

#include <QWidget>

#if __has_include(<xcb/xcb.h>)
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <xcb/xinput.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// A window manager that paces a resize with _NET_WM_SYNC_REQUEST puts its own size back each
// time the window has painted, so the window and it would trade sizes for as long as the drag
// lasts. A window that never changes its size has nothing to pace: it leaves the protocol.
void leaveResizePacing(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t protocols, xcb_atom_t syncRequest)
{
    std::vector<xcb_atom_t> kept = x11AtomList(connection, window, protocols);
    const auto taken = std::remove(kept.begin(), kept.end(), syncRequest);
    if (taken == kept.end())
        return;
    kept.erase(taken, kept.end());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, protocols, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(kept.size()), kept.data());
}

// The end of every drag and every key press, also while the window manager holds the pointer or
// the keyboard (XInput 2.1 and later deliver raw events whatever grabs are active; the toolkit
// has announced 2.2 or later on the connection). Window managers that ignore or refuse a size
// request while their own move or resize runs (xfwm4, metacity) send nothing when it ends; its
// end is when the window asks again. Returns the extension's major opcode, 0 without it.
std::uint8_t selectRawReleases(xcb_connection_t* connection)
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_input_id);
    if (!extension || !extension->present)
        return 0;
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t bits;
    } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
           XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE};
    // The master devices' own entry: the toolkit's selection on the root window is for all
    // devices, which this leaves as it is.
    xcb_input_xi_select_events(connection, x11Root(connection), 1, &mask.head);
    return extension->major_opcode;
}

class ClientSizeHold : public QObject, public QAbstractNativeEventFilter {
public:
    ClientSizeHold(QWidget& window, xcb_connection_t* connection)
        : QObject(&window), m_connection(connection), m_window(static_cast<xcb_window_t>(window.winId()))
    {
        // Asked for together, answered in one round trip.
        const xcb_get_geometry_cookie_t geometryAsked = xcb_get_geometry(connection, m_window);
        const std::vector<xcb_atom_t> atoms =
            x11Atoms(connection,
                     {"_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_MAXIMIZED_VERT",
                      "_NET_WM_STATE_FULLSCREEN", "WM_PROTOCOLS", "_NET_WM_SYNC_REQUEST"});
        m_netWmState = atoms[0];
        m_maximizedHorizontally = atoms[1];
        m_maximizedVertically = atoms[2];
        m_fullScreen = atoms[3];
        // In the server's pixels, as created: no scaling of the toolkit's can round it.
        xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, geometryAsked, nullptr);
        if (geometry) {
            m_width = geometry->width;
            m_height = geometry->height;
        }
        std::free(geometry);
        leaveResizePacing(connection, m_window, atoms[4], atoms[5]);
        m_input = selectRawReleases(connection);
        xcb_flush(connection);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~ClientSizeHold() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t" || m_width == 0)
            return false;
        // The server's reports and the window manager's sent copies alike: of a burst the
        // toolkit passes on only the last, which may be either.
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_CONFIGURE_NOTIFY: {
            const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            if (configure->window == m_window && configure->event == m_window)
                answer(configure->width, configure->height, (event->response_type & 0x80) != 0);
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            // Restored: a window manager may report the size before it takes the state away.
            const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (property->window == m_window && property->atom == m_netWmState)
                askAgain();
            break;
        }
        case XCB_GE_GENERIC: {
            const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
            if (m_input && generic->extension == m_input
                && (generic->event_type == XCB_INPUT_RAW_BUTTON_RELEASE
                    || generic->event_type == XCB_INPUT_RAW_KEY_RELEASE))
                askAgain();
            break;
        }
        default: break;
        }
        return false; // the toolkit follows whatever the server reports
    }

private:
    struct FreeAxes {
        bool width = false;
        bool height = false;
    };

    // Read from the server, not from the toolkit, which may learn the state after the size.
    FreeAxes freeAxes() const
    {
        FreeAxes free;
        for (const xcb_atom_t state : x11AtomList(m_connection, m_window, m_netWmState)) {
            free.width = free.width || state == m_maximizedHorizontally || state == m_fullScreen;
            free.height = free.height || state == m_maximizedVertically || state == m_fullScreen;
        }
        return free;
    }

    // The size as the server has it now, answered as a report of it; the window manager is
    // asked afresh, whatever it refused before.
    void askAgain()
    {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, m_window), nullptr);
        if (!geometry)
            return;
        const std::uint16_t width = geometry->width;
        const std::uint16_t height = geometry->height;
        std::free(geometry);
        m_refusals = 0;
        m_askedFrom = {};
        answer(width, height, false);
    }

    void answer(std::uint16_t reportedWidth, std::uint16_t reportedHeight, bool sent)
    {
        const FreeAxes free = freeAxes();
        const std::uint16_t width = free.width ? reportedWidth : m_width;
        const std::uint16_t height = free.height ? reportedHeight : m_height;
        if (width == reportedWidth && height == reportedHeight) {
            m_refusals = 0;
            return;
        }
        // A window manager that keeps its size answers a request with a sent copy of the size
        // unchanged; after a few of those the window lets it be, so that the two of them do
        // not ask each other for ever. A real change from the server always gets an answer.
        const bool refused = sent && reportedWidth == m_askedFrom[0] && reportedHeight == m_askedFrom[1];
        m_refusals = refused ? m_refusals + 1 : 0;
        if (m_refusals > kMostRefusals)
            return;
        m_askedFrom = {reportedWidth, reportedHeight};
        const std::array<std::uint32_t, 2> size{width, height};
        xcb_configure_window(m_connection, m_window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size.data());
        xcb_flush(m_connection);
    }

    static constexpr int kMostRefusals = 3;

    xcb_connection_t* m_connection;
    xcb_window_t m_window;
    xcb_atom_t m_netWmState = XCB_ATOM_NONE;
    xcb_atom_t m_maximizedHorizontally = XCB_ATOM_NONE;
    xcb_atom_t m_maximizedVertically = XCB_ATOM_NONE;
    xcb_atom_t m_fullScreen = XCB_ATOM_NONE;
    std::uint16_t m_width = 0;
    std::uint16_t m_height = 0;
    std::array<std::uint16_t, 2> m_askedFrom{};
    std::uint8_t m_input = 0;
    int m_refusals = 0;
};

} // namespace

void holdClientSize(QWidget& window)
{
    if (xcb_connection_t* connection = x11Connection())
        new ClientSizeHold(window, connection);
}

#else

void holdClientSize(QWidget&) {}

#endif
