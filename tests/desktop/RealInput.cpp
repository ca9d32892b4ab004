#include "RealInput.h"

#include "support/Deadline.h"

#include <QDeadlineTimer>

#include <xcb/xtest.h>

#include <cstdlib>

RealInput::RealInput(const QString& display)
{
    xcb_connection_t* connection = xcb_connect(display.toLatin1().constData(), nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    m_root = xcb_setup_roots_iterator(setup).data->root;
    const quint32 mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, m_root, XCB_CW_EVENT_MASK, &mask);
    // What is mapped now, after the request: a later change is reported.
    if (xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, m_root), nullptr)) {
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
            m_windowsAtStart.insert(children[i]);
        std::free(tree);
    }
    m_managedAtStart = managedWindows();
    m_firstKeycode = setup->min_keycode;
    const quint8 count = setup->max_keycode - setup->min_keycode + 1;
    if (xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, m_firstKeycode, count), nullptr)) {
        const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
        for (int code = 0; code < count; ++code)
            m_keysyms << keysyms[code * mapping->keysyms_per_keycode];
        std::free(mapping);
    }
}

RealInput::~RealInput()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

void RealInput::fake(quint8 type, quint8 detail, QPoint at)
{
    ++m_sent;
    xcb_test_fake_input(m_connection, type, detail, XCB_CURRENT_TIME, m_root, static_cast<qint16>(at.x()),
                        static_cast<qint16>(at.y()), 0);
}

// Returns once the server has handled every request sent before.
void RealInput::sync()
{
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

bool RealInput::moveTo(QPoint screen)
{
    fake(XCB_MOTION_NOTIFY, 0, screen);
    // The server takes XTEST motion in its own time: asked until the pointer is there.
    const QDeadlineTimer deadline(deadline::scaled(deadline::kReactionMs));
    while (!deadline.hasExpired()) {
        xcb_query_pointer_reply_t* pointer =
            xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_root), nullptr);
        const bool there = pointer && pointer->root_x == screen.x() && pointer->root_y == screen.y();
        std::free(pointer);
        if (there)
            return true;
    }
    return false;
}

void RealInput::press(int button)
{
    fake(XCB_BUTTON_PRESS, static_cast<quint8>(button));
    sync();
}

void RealInput::release(int button)
{
    fake(XCB_BUTTON_RELEASE, static_cast<quint8>(button));
    sync();
}

quint8 RealInput::keycodeOf(quint32 keysym) const
{
    const qsizetype index = m_keysyms.indexOf(keysym);
    return index < 0 ? 0 : static_cast<quint8>(m_firstKeycode + index);
}

bool RealInput::chord(const QList<quint32>& keysyms)
{
    QList<quint8> keys;
    for (const quint32 keysym : keysyms) {
        const quint8 key = keycodeOf(keysym);
        if (!key)
            return false;
        keys << key;
    }
    for (const quint8 key : keys)
        fake(XCB_KEY_PRESS, key);
    for (auto key = keys.crbegin(); key != keys.crend(); ++key)
        fake(XCB_KEY_RELEASE, *key);
    sync();
    return true;
}

// Not the pixel a drag's image window takes while the drag has no image.
bool RealInput::isMenuSized(xcb_window_t window) const
{
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
    const bool menuSized = geometry && geometry->width > 4 && geometry->height > 4;
    std::free(geometry);
    return menuSized;
}

void RealInput::takeEvents()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        switch (event->response_type & 0x7f) {
        case XCB_MAP_NOTIFY: {
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            if (map->event == m_root && map->override_redirect && !m_windowsAtStart.contains(map->window)
                && isMenuSized(map->window))
                m_popups.insert(map->window);
            break;
        }
        case XCB_UNMAP_NOTIFY: {
            const auto* unmap = reinterpret_cast<const xcb_unmap_notify_event_t*>(event);
            m_popups.remove(unmap->window);
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto* destroy = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
            m_popups.remove(destroy->window);
            break;
        }
        default: break;
        }
        std::free(event);
    }
}

int RealInput::popupsMapped()
{
    sync();
    takeEvents();
    return static_cast<int>(m_popups.size());
}

QList<xcb_window_t> RealInput::rootWindows(const char* property) const
{
    QList<xcb_window_t> windows;
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, qstrlen(property), property), nullptr);
    if (!atom)
        return windows;
    xcb_get_property_reply_t* list = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, m_root, atom->atom, XCB_ATOM_WINDOW, 0, 1024), nullptr);
    std::free(atom);
    if (!list)
        return windows;
    const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(list));
    for (int i = 0; i < xcb_get_property_value_length(list) / 4; ++i)
        windows << ids[i];
    std::free(list);
    return windows;
}

QSet<xcb_window_t> RealInput::managedWindows() const
{
    const QList<xcb_window_t> windows = rootWindows("_NET_CLIENT_LIST");
    return QSet<xcb_window_t>(windows.begin(), windows.end());
}

xcb_window_t RealInput::activeWindow() const
{
    const QList<xcb_window_t> active = rootWindows("_NET_ACTIVE_WINDOW");
    return active.isEmpty() ? xcb_window_t{XCB_NONE} : active.first();
}

int RealInput::windowsManaged()
{
    return static_cast<int>((managedWindows() - m_managedAtStart).size());
}
