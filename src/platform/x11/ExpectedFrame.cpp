#include "platform/x11/ExpectedFrame.h"

#include "platform/x11/X11.h"

#include <QWidget>

#if __has_include(<xcb/xcb.h>)
#include <QDeadlineTimer>
#include <QThread>
#include <QVariant>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// A window manager answers within a few milliseconds; the wait is bounded for one that never does.
constexpr int kAnswerTimeoutMs = 1000;

xcb_window_t rootOf(xcb_connection_t* connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

bool windowManagerOffers(xcb_connection_t* connection, xcb_atom_t supported, xcb_atom_t request)
{
    const std::vector<xcb_atom_t> offered = x11AtomList(connection, rootOf(connection), supported);
    return std::find(offered.begin(), offered.end(), request) != offered.end();
}

// left, right, top, bottom, once the window manager has written them.
bool readExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents, QMargins& margins)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    const bool found = reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16;
    if (found) {
        const auto* sides = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        margins = QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
    }
    std::free(reply);
    return found;
}

// On a window asked whose answer has not been read yet: the native window asked for, which
// the widget outlives when its native window is made anew.
constexpr char kAskedFor[] = "morvaneFrameAskedFor";

// False where the window manager does not offer the request.
bool ask(xcb_connection_t* connection, xcb_window_t id)
{
    const std::vector<xcb_atom_t> atoms =
        x11Atoms(connection, {"_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS"});
    const xcb_atom_t request = atoms[1];
    const xcb_atom_t extents = atoms[2];
    if (!windowManagerOffers(connection, atoms[0], request))
        return false;
    xcb_delete_property(connection, id, extents);  // a hidden window's frame may have changed since
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, rootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    return true;
}

} // namespace

void askForFrame(QWidget& window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (ask(connection, id))
        window.setProperty(kAskedFor, QVariant::fromValue(quint32(id)));
}

QMargins expectedFrame(QWidget& window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return {};
    const auto id = static_cast<xcb_window_t>(window.winId());
    const bool askedBefore = window.property(kAskedFor) == QVariant::fromValue(quint32(id));
    window.setProperty(kAskedFor, QVariant());
    if (!askedBefore && !ask(connection, id))
        return {};
    const xcb_atom_t extents = x11Atom(connection, "_NET_FRAME_EXTENTS");
    // Asked early, the answer is usually there at the first read; the wait is for a window
    // manager that answers late, or never.
    QMargins margins;
    const QDeadlineTimer deadline(kAnswerTimeoutMs);
    while (!readExtents(connection, id, extents, margins) && !deadline.hasExpired())
        QThread::msleep(1);
    return margins;
}

#else

void askForFrame(QWidget&) {}

QMargins expectedFrame(QWidget&)
{
    return {};
}

#endif
