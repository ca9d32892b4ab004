#include "X11Client.h"

#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>
#include <cstdlib>

namespace {

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, qstrlen(name), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return result;
}

} // namespace

X11Client::X11Client(const QString& display)
{
    xcb_connection_t* connection = xcb_connect(display.toLatin1().constData(), nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

X11Client::~X11Client()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

void X11Client::watch(quint32 window)
{
    m_watched = window;
    m_sizes.clear();
    const quint32 mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &mask);
    // Once the server has the request, no later change can be missed.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

void X11Client::take(const xcb_generic_event_t* event)
{
    switch (event->response_type & 0x7f) {
    case XCB_CONFIGURE_NOTIFY: {
        const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        if (configure->window == m_watched)
            m_sizes << QSize(configure->width, configure->height);
        break;
    }
    default: break;
    }
}

QList<QSize> X11Client::reportedSizes()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        take(event);
        std::free(event);
    }
    return m_sizes;
}

void X11Client::selectOnRoot(quint32 mask)
{
    // Adds to what this connection hears from the root window, nothing selected before is lost.
    m_rootMask |= mask;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &m_rootMask);
}

QSize X11Client::size(quint32 window) const
{
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
    const QSize result = geometry ? QSize(geometry->width, geometry->height) : QSize();
    std::free(geometry);
    return result;
}

void X11Client::send(quint32 window, const char* type, std::initializer_list<quint32> data) const
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom(m_connection, type);
    std::copy(data.begin(), data.end(), message.data.data32);
    const xcb_window_t to = qstrcmp(type, "WM_PROTOCOLS") == 0 ? window : m_root;
    xcb_send_event(m_connection, 0, to,
                   to == m_root ? XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY : 0,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(m_connection);
}

template <typename Answered>
bool X11Client::waitFor(Answered answered, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            const bool done = answered(event);
            take(event);
            std::free(event);
            if (done)
                return true;
        }
        QThread::msleep(2);
    }
    return false;
}

bool X11Client::programCaughtUp(quint32 window, int timeoutMs)
{
    // The program's answer goes to the root window, to whoever selected its structure events.
    selectOnRoot(XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    const xcb_atom_t ping = atom(m_connection, "_NET_WM_PING");
    const quint32 stamp = ++m_pings;
    send(window, "WM_PROTOCOLS", {ping, stamp, window});
    return waitFor(
        [&](const xcb_generic_event_t* event) {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            return (event->response_type & 0x7f) == XCB_CLIENT_MESSAGE && message->data.data32[0] == ping
                && message->data.data32[1] == stamp && message->data.data32[2] == window;
        },
        timeoutMs);
}

bool X11Client::windowManagerCaughtUp(int timeoutMs)
{
    // A window of ours that nobody manages: every window manager carries out a change of its
    // size as asked, in the order of what reached it, and the server reports it to us. (Not every
    // window manager answers _NET_REQUEST_FRAME_EXTENTS.)
    const xcb_window_t probe = xcb_generate_id(m_connection);
    const quint32 probeMask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, probe, m_root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &probeMask);
    // openbox announces itself before it reads its events, and leaves a request that comes
    // meanwhile unanswered: it is asked again, for another width, until it answers.
    constexpr qint64 kAskAgainMs = 250;
    const QDeadlineTimer deadline(timeoutMs);
    bool answered = false;
    for (quint32 width = 2; !answered && !deadline.hasExpired(); ++width) {
        xcb_configure_window(m_connection, probe, XCB_CONFIG_WINDOW_WIDTH, &width);
        xcb_flush(m_connection);
        answered = waitFor(
            [&](const xcb_generic_event_t* event) {
                const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
                return (event->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY && configure->window == probe
                    && configure->width == width;
            },
            static_cast<int>(std::min(kAskAgainMs, deadline.remainingTime())));
    }
    xcb_destroy_window(m_connection, probe);
    xcb_flush(m_connection);
    return answered;
}

bool X11Client::caughtUp(quint32 window, int timeoutMs)
{
    return programCaughtUp(window, timeoutMs) && windowManagerCaughtUp(timeoutMs);
}

bool X11Client::drawnAfterWindowManager(quint32 window, int timeoutMs)
{
    // The window manager first: its grabs are then released, and the focus and sizes it gave
    // are on their way to the program. The program's first answer shows it has handled those;
    // the repainting it scheduled meanwhile runs before it reads the second question.
    return windowManagerCaughtUp(timeoutMs) && programCaughtUp(window, timeoutMs) && programCaughtUp(window, timeoutMs);
}

void X11Client::addGrip(int rootX, int rootY)
{
    constexpr int kSide = 16;
    m_grip = xcb_generate_id(m_connection);
    const quint32 values[] = {1, XCB_EVENT_MASK_BUTTON_PRESS}; // override-redirect: no frame
    xcb_create_window(m_connection, 0, m_grip, m_root, static_cast<qint16>(rootX - kSide / 2),
                      static_cast<qint16>(rootY - kSide / 2), kSide, kSide, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    xcb_map_window(m_connection, m_grip);
    // Mapped before the press comes.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

bool X11Client::resizeFromGrip(quint32 window, int timeoutMs)
{
    xcb_button_press_event_t press{};
    const bool pressed = waitFor(
        [&](const xcb_generic_event_t* event) {
            const auto* button = reinterpret_cast<const xcb_button_press_event_t*>(event);
            if ((event->response_type & 0x7f) != XCB_BUTTON_PRESS || button->event != m_grip)
                return false;
            press = *button;
            return true;
        },
        timeoutMs);
    if (pressed)
        xcb_ungrab_pointer(m_connection, press.time);
    xcb_destroy_window(m_connection, m_grip);
    m_grip = 0;
    xcb_flush(m_connection);
    if (!pressed)
        return false;
    enum : quint32 { BottomRight = 4, FromApplication = 1 };
    send(window, "_NET_WM_MOVERESIZE",
         {static_cast<quint32>(press.root_x), static_cast<quint32>(press.root_y), BottomRight, press.detail,
          FromApplication});
    return true;
}

void X11Client::addBottomPanel(int screenWidth, int screenHeight, int height)
{
    const xcb_window_t panel = xcb_generate_id(m_connection);
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, panel, m_root, 0, static_cast<qint16>(screenHeight - height),
                      static_cast<quint16>(screenWidth), static_cast<quint16>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t dock = atom(m_connection, "_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, panel, atom(m_connection, "_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, 1, &dock);
    // Left, right, top, bottom; then the start and end of each along its edge.
    const quint32 strut[12] = {0, 0, 0, quint32(height), 0, 0, 0, 0, 0, 0, 0, quint32(screenWidth - 1)};
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, panel, atom(m_connection, "_NET_WM_STRUT_PARTIAL"),
                        XCB_ATOM_CARDINAL, 32, 12, strut);
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, panel, atom(m_connection, "_NET_WM_STRUT"),
                        XCB_ATOM_CARDINAL, 32, 4, strut);
    // Where it was put (USPosition, USSize): window managers place a window without, and may
    // centre it.
    const quint32 hints[18] = {1 | 2, 0, quint32(screenHeight - height), quint32(screenWidth), quint32(height)};
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, panel, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS,
                        32, 18, hints);
    xcb_map_window(m_connection, panel);
    xcb_flush(m_connection);
}

bool X11Client::inputGrabbed() const
{
    xcb_grab_keyboard_reply_t* keyboard = xcb_grab_keyboard_reply(
        m_connection,
        xcb_grab_keyboard(m_connection, 0, m_root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
        nullptr);
    bool taken = keyboard && keyboard->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
    if (keyboard && keyboard->status == XCB_GRAB_STATUS_SUCCESS)
        xcb_ungrab_keyboard(m_connection, XCB_CURRENT_TIME);
    std::free(keyboard);
    if (!taken) {
        xcb_grab_pointer_reply_t* pointer =
            xcb_grab_pointer_reply(m_connection,
                                   xcb_grab_pointer(m_connection, 0, m_root, 0, XCB_GRAB_MODE_ASYNC,
                                                    XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
                                   nullptr);
        taken = pointer && pointer->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
        if (pointer && pointer->status == XCB_GRAB_STATUS_SUCCESS)
            xcb_ungrab_pointer(m_connection, XCB_CURRENT_TIME);
        std::free(pointer);
    }
    xcb_flush(m_connection);
    return taken;
}
