#include "platform/x11/X11.h"

#if __has_include(<xcb/xcb.h>)
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

xcb_connection_t* x11Connection()
{
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t x11Atom(xcb_connection_t* connection, const char* name)
{
    return x11Atoms(connection, {name}).front();
}

std::vector<xcb_atom_t> x11Atoms(xcb_connection_t* connection, std::initializer_list<const char*> names)
{
    std::vector<xcb_intern_atom_cookie_t> cookies;
    cookies.reserve(names.size());
    for (const char* name : names)
        cookies.push_back(xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(qstrlen(name)), name));
    std::vector<xcb_atom_t> atoms;
    atoms.reserve(names.size());
    for (const xcb_intern_atom_cookie_t cookie : cookies) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        atoms.push_back(reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE});
        std::free(reply);
    }
    return atoms;
}

std::vector<xcb_atom_t> x11AtomList(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    constexpr std::uint32_t kMostAtoms = 1024;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, kMostAtoms), nullptr);
    std::vector<xcb_atom_t> atoms;
    if (reply && reply->format == 32) {
        const auto* first = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        atoms.assign(first, first + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return atoms;
}

bool x11Offered(xcb_connection_t* connection, const char* name)
{
    const std::vector<xcb_atom_t> atoms = x11Atoms(connection, {"_NET_SUPPORTED", name});
    const std::vector<xcb_atom_t> offered = x11AtomList(connection, x11Root(connection), atoms[0]);
    return std::find(offered.begin(), offered.end(), atoms[1]) != offered.end();
}

xcb_window_t x11Root(xcb_connection_t* connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}
#endif
