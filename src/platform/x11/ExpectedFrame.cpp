#include "platform/x11/ExpectedFrame.h"

#include "platform/x11/X11.h"

#include <QWidget>

#if __has_include(<xcb/xcb.h>)
#include <QDeadlineTimer>

#include <poll.h>

#include <cstdint>
#include <cstdlib>

namespace {

// A window manager answers within a few milliseconds; the wait is bounded for one that never does.
constexpr int kAnswerTimeoutMs = 1000;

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
        return;  // the frame is learnt once the window is framed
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

QMargins awaitFrame(const QWidget& window)
{
    if (const std::optional<QMargins> said = knownFrame(window))
        return *said;
    xcb_connection_t* connection = x11Connection();
    if (!connection || !offersFrameRequest(connection))
        return {};
    // A connection of its own hears the property change without taking the toolkit's events.
    xcb_connection_t* listener = xcb_connect(qgetenv("DISPLAY").constData(), nullptr);
    const auto id = static_cast<xcb_window_t>(window.winId());
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    if (!xcb_connection_has_error(listener)) {
        const xcb_atom_t extents = x11Atom(listener, "_NET_FRAME_EXTENTS");
        xcb_change_window_attributes(listener, id, XCB_CW_EVENT_MASK, &mask);
        std::free(xcb_get_input_focus_reply(listener, xcb_get_input_focus(listener), nullptr));
        const QDeadlineTimer deadline(kAnswerTimeoutMs);
        bool answered = knownFrame(window).has_value();
        while (!answered && !deadline.hasExpired()) {
            pollfd socket{xcb_get_file_descriptor(listener), POLLIN, 0};
            if (poll(&socket, 1, int(deadline.remainingTime())) <= 0)
                break;
            while (xcb_generic_event_t* event = xcb_poll_for_event(listener)) {
                const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                answered = answered || ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                                        property->window == id && property->atom == extents);
                std::free(event);
            }
            if (xcb_connection_has_error(listener))
                break;
        }
    }
    xcb_disconnect(listener);
    return knownFrame(window).value_or(QMargins());
}

#else

void askForFrame(QWidget&) {}

QMargins awaitFrame(const QWidget&)
{
    return {};
}

std::optional<QMargins> knownFrame(const QWidget&)
{
    return std::nullopt;
}

#endif
