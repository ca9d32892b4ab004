#include "platform/x11/FramedPlacement.h"

#include "platform/ScreenCentring.h"
#include "platform/x11/ExpectedFrame.h"
#include "platform/x11/X11.h"

#include <QWidget>

#if __has_include(<xcb/xcb.h>) && __has_include(<qpa/qplatformscreen.h>)
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QScreen>
#include <qpa/qplatformscreen.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::uint32_t kNormalState = 1; // WM_STATE's NormalState (ICCCM 4.1.3.1)
// _NET_MOVERESIZE_WINDOW's first field: the gravity, which of x, y, width and height are given,
// and who asks.
constexpr std::uint32_t kStaticGravity = XCB_GRAVITY_STATIC;
constexpr std::uint32_t kAllFields = 0xf00;
constexpr std::uint32_t kFromApplication = 1u << 12;

class FramedPlacement : public QObject, public QAbstractNativeEventFilter {
public:
    FramedPlacement(QWidget& window, xcb_connection_t* connection)
        : QObject(&window),
          m_widget(&window),
          m_connection(connection),
          m_window(static_cast<xcb_window_t>(window.winId()))
    {
        m_atoms = x11Atoms(connection,
                           {"WM_STATE", "_NET_WM_STATE", "_NET_FRAME_EXTENTS", "_NET_WM_STATE_MAXIMIZED_HORZ",
                            "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_HIDDEN"});
        // The size it is shown at, in the server's pixels as the toolkit turns it into them; the
        // server may already hold another, which a window manager gave it working out the frame.
        m_size = window.size() * window.devicePixelRatioF();
        // Exact before it maps where the frame is already known: the toolkit's place, in its
        // larger pixels, may be a server pixel off, and a window manager that keeps a window
        // taller than the work area with its client area at the area's top refuses it every
        // move once it is framed (icewm).
        const std::optional<QMargins> frame = knownFrame(window);
        if (frame && window.screen() && !m_size.isEmpty())
            moveClientTo(centredClient(m_size, *frame), m_size, false);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~FramedPlacement() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t" || m_done)
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const std::uint8_t type = event->response_type & 0x7f;
        const bool concerns = (type == XCB_PROPERTY_NOTIFY
                               && reinterpret_cast<const xcb_property_notify_event_t*>(event)->window == m_window
                               && std::find(m_atoms.begin(), m_atoms.begin() + 3,
                                            reinterpret_cast<const xcb_property_notify_event_t*>(event)->atom)
                                   != m_atoms.begin() + 3)
            || (type == XCB_CONFIGURE_NOTIFY
                && reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window == m_window)
            || (type == XCB_MAP_NOTIFY && reinterpret_cast<const xcb_map_notify_event_t*>(event)->window == m_window);
        if (concerns)
            placeIfFramed();
        return false;
    }

    void retire()
    {
        m_done = true;
        deleteLater();
    }

private:
    // The window's size where it is shown in its normal state at its own size (a window manager
    // may report a state later than the size it gives with it); nothing otherwise.
    std::optional<QSize> shownNormally() const
    {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, m_window), nullptr);
        const QSize size = geometry ? QSize(geometry->width, geometry->height) : QSize();
        std::free(geometry);
        // Within the pixel the toolkit's rounding of a fractional scale may leave.
        if (std::abs(size.width() - m_size.width()) > 1 || std::abs(size.height() - m_size.height()) > 1)
            return std::nullopt;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, m_window, m_atoms[0], m_atoms[0], 0, 1), nullptr);
        const bool normal = reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4
            && *static_cast<const std::uint32_t*>(xcb_get_property_value(reply)) == kNormalState;
        std::free(reply);
        if (!normal)
            return std::nullopt;
        const std::vector<xcb_atom_t> states = x11AtomList(m_connection, m_window, m_atoms[1]);
        const bool freed = std::any_of(states.begin(), states.end(), [this](xcb_atom_t state) {
            return std::find(m_atoms.begin() + 3, m_atoms.end(), state) != m_atoms.end();
        });
        return freed ? std::nullopt : std::optional(size);
    }

    void placeIfFramed()
    {
        if (!m_widget || !m_widget->screen() || m_size.isEmpty())
            return;
        const std::optional<QSize> size = shownNormally();
        const std::optional<QMargins> frame = size ? knownFrame(*m_widget) : std::nullopt;
        if (!frame)
            return;
        moveClientTo(centredClient(*size, *frame), *size, true);
        retire();
    }

    // Where the client area of that size goes with that frame round it, in the server's pixels.
    QPoint centredClient(QSize size, const QMargins& frame) const
    {
        const QPlatformScreen* screen = m_widget->screen()->handle();
        return centredFrameTopLeft(screen->geometry(), screen->availableGeometry(), size.grownBy(frame))
            + QPoint(frame.left(), frame.top());
    }

    // Through the server, not the toolkit, which would take a minimised window out of that state;
    // the window's gravity is static, so this is the client area's place. Once framed, as the EWMH
    // has a program ask where the window manager offers it: a window manager may hold back a
    // program's own configure requests for a while after its window appears (fluxbox, for a
    // second, from a window its rules start maximised, which restored within that second then
    // stayed where it stood before it was framed). Before, a window manager passes a configure
    // request on as it is and takes no message for a window it does not manage.
    void moveClientTo(QPoint client, QSize size, bool framed)
    {
        xcb_translate_coordinates_reply_t* now = xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, m_window, x11Root(m_connection), 0, 0), nullptr);
        const bool there = now && now->dst_x == client.x() && now->dst_y == client.y();
        std::free(now);
        if (there)
            return;
        if (framed && x11Offered(m_connection, "_NET_MOVERESIZE_WINDOW")) {
            xcb_client_message_event_t message{};
            message.response_type = XCB_CLIENT_MESSAGE;
            message.format = 32;
            message.window = m_window;
            message.type = x11Atom(m_connection, "_NET_MOVERESIZE_WINDOW");
            // Every field given: a window manager that fills in one not given may take the
            // frame's size for the window's (fluxbox does).
            message.data.data32[0] = kStaticGravity | kAllFields | kFromApplication;
            message.data.data32[1] = std::uint32_t(client.x());
            message.data.data32[2] = std::uint32_t(client.y());
            message.data.data32[3] = std::uint32_t(size.width());
            message.data.data32[4] = std::uint32_t(size.height());
            xcb_send_event(m_connection, 0, x11Root(m_connection),
                           XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                           reinterpret_cast<const char*>(&message));
        } else {
            const std::array<std::uint32_t, 2> place{std::uint32_t(client.x()), std::uint32_t(client.y())};
            xcb_configure_window(m_connection, m_window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place.data());
        }
        xcb_flush(m_connection);
    }

    QPointer<QWidget> m_widget;
    xcb_connection_t* m_connection;
    xcb_window_t m_window;
    std::vector<xcb_atom_t> m_atoms;
    QSize m_size;
    bool m_done = false;
};

} // namespace

void placeOnceFramed(QWidget& window)
{
    if (xcb_connection_t* connection = x11Connection()) {
        // Shown again before it was framed: the newest placement counts.
        for (QObject* child : window.children())
            if (auto* earlier = dynamic_cast<FramedPlacement*>(child))
                earlier->retire();
        new FramedPlacement(window, connection);
    }
}

#else

void placeOnceFramed(QWidget&) {}

#endif
