#include "platform/x11/ExpectedFrame.h"

#include "platform/x11/X11.h"

#include <QWidget>

#if __has_include(<xcb/xcb.h>)
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

bool offersFrameRequest(xcb_connection_t* connection)
{
    return x11Offered(connection, "_NET_REQUEST_FRAME_EXTENTS");
}

} // namespace

void askForFrame(QWidget& window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    if (!offersFrameRequest(connection))
        return; // the frame is learnt once the window is framed
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = x11Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(connection, 0, x11Root(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

// left, right, top, bottom, once the window manager has written them.
std::optional<QMargins> knownFrame(const QWidget& window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window.testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    const xcb_atom_t extents = x11Atom(connection, "_NET_FRAME_EXTENTS");
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(window.winId()), extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    std::optional<QMargins> margins;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto* sides = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        margins = QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
    }
    std::free(reply);
    return margins;
}

namespace {

// A window manager handles what it is asked in the order it is asked, and it passes a configure
// request of a window it does not manage on to the server as it is. So once the window has moved
// through such a request, made after the question for the frame, the window manager has answered
// that question or will not answer it in step with the window's requests: the window would wait
// for that window manager as long to be mapped. A move of one pixel: a request that changes
// nothing draws no report from the server.
class FrameAnswer : public QObject, public QAbstractNativeEventFilter {
public:
    FrameAnswer(QWidget& window, xcb_connection_t* connection, std::function<void(QMargins)> then)
        : QObject(&window),
          m_widget(&window),
          m_window(static_cast<xcb_window_t>(window.winId())),
          m_then(std::move(then)),
          m_extents(x11Atom(connection, "_NET_FRAME_EXTENTS"))
    {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, m_window), nullptr);
        m_movedTo = geometry ? geometry->x + 1 : 1;
        std::free(geometry);
        QCoreApplication::instance()->installNativeEventFilter(this);
        const std::uint32_t x = std::uint32_t(m_movedTo);
        xcb_configure_window(connection, m_window, XCB_CONFIG_WINDOW_X, &x);
        xcb_flush(connection);
    }

    ~FrameAnswer() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t" || !m_then)
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const std::uint8_t type = event->response_type & 0x7f;
        const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        if ((type == XCB_PROPERTY_NOTIFY && property->window == m_window && property->atom == m_extents)
            || (type == XCB_CONFIGURE_NOTIFY && configure->window == m_window && configure->x == m_movedTo)) {
            const QMargins frame = m_widget ? knownFrame(*m_widget).value_or(QMargins()) : QMargins();
            QMetaObject::invokeMethod(
                this, [then = std::exchange(m_then, {}), frame] { then(frame); }, Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> m_widget;
    xcb_window_t m_window;
    std::function<void(QMargins)> m_then;
    xcb_atom_t m_extents;
    int m_movedTo = 0;
};

} // namespace

void whenFrameSaid(QWidget& window, std::function<void(QMargins)> then)
{
    xcb_connection_t* connection = x11Connection();
    const std::optional<QMargins> said = knownFrame(window);
    if (connection && !said && offersFrameRequest(connection)) {
        new FrameAnswer(window, connection, std::move(then));
        return;
    }
    QMetaObject::invokeMethod(
        &window, [then = std::move(then), frame = said.value_or(QMargins())] { then(frame); }, Qt::QueuedConnection);
}

#else

void askForFrame(QWidget&) {}

void whenFrameSaid(QWidget& window, std::function<void(QMargins)> then)
{
    QMetaObject::invokeMethod(
        &window, [then = std::move(then)] { then(QMargins()); }, Qt::QueuedConnection);
}

std::optional<QMargins> knownFrame(const QWidget&)
{
    return std::nullopt;
}

#endif
