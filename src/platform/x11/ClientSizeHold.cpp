#include "platform/x11/ClientSizeHold.h"

#include "platform/x11/X11.h"

#include <QWidget>

#if __has_include(<xcb/xcb.h>)
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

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

class ClientSizeHold : public QObject, public QAbstractNativeEventFilter {
public:
    ClientSizeHold(QWidget& window, xcb_connection_t* connection)
        : QObject(&window), m_connection(connection), m_window(static_cast<xcb_window_t>(window.winId()))
    {
        // Asked for together, answered in one round trip.
        const xcb_get_geometry_cookie_t geometryAsked = xcb_get_geometry(connection, m_window);
        const std::vector<xcb_atom_t> atoms =
            x11Atoms(connection, {"_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_MAXIMIZED_VERT",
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
        if ((event->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY)
            return false;
        const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        if (configure->window == m_window && configure->event == m_window)
            answer(*configure, (event->response_type & 0x80) != 0);
        return false;  // the toolkit follows whatever the server reports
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

    void answer(const xcb_configure_notify_event_t& configure, bool sent)
    {
        const FreeAxes free = freeAxes();
        const std::uint16_t width = free.width ? configure.width : m_width;
        const std::uint16_t height = free.height ? configure.height : m_height;
        if (width == configure.width && height == configure.height) {
            m_refusals = 0;
            return;
        }
        // A window manager that keeps its size answers a request with a sent copy of the size
        // unchanged; after a few of those the window lets it be, so that the two of them do
        // not ask each other for ever. A real change from the server always gets an answer.
        const bool refused = sent && configure.width == m_askedFrom[0] && configure.height == m_askedFrom[1];
        m_refusals = refused ? m_refusals + 1 : 0;
        if (m_refusals > kMostRefusals)
            return;
        m_askedFrom = {configure.width, configure.height};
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
