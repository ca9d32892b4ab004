#pragma once
// The X server connection behind the toolkit, for what the toolkit does not say to the desktop
// itself. Only where the toolkit was built with X11 support and runs on an X server.

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>

#include <initializer_list>
#include <vector>

// Null on any other platform (offscreen, Wayland).
xcb_connection_t* x11Connection();

xcb_atom_t x11Atom(xcb_connection_t* connection, const char* name);
// Several at once, in the order named: one round trip for all of them.
std::vector<xcb_atom_t> x11Atoms(xcb_connection_t* connection, std::initializer_list<const char*> names);

// A window's property that holds a list of atoms (WM_PROTOCOLS, _NET_WM_STATE, _NET_SUPPORTED):
// empty where it is not set.
std::vector<xcb_atom_t> x11AtomList(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property);

// Whether the window manager names that request or property among those it supports
// (_NET_SUPPORTED on the root window).
bool x11Offered(xcb_connection_t* connection, const char* name);

xcb_window_t x11Root(xcb_connection_t* connection);
#endif
