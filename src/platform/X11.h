#pragma once
// The X server connection behind the toolkit, for what the toolkit does not say to the desktop
// itself. Only where the toolkit was built with X11 support and runs on an X server.

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>

// Null on any other platform (offscreen, Wayland).
xcb_connection_t* x11Connection();

xcb_atom_t x11Atom(xcb_connection_t* connection, const char* name);
#endif
