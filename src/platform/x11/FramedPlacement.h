#pragma once
// The window's place made exact, in the server's pixels, so that its frame stands where centring
// puts it: before the window maps, where the window manager has already told the frame (a window
// manager may refuse a framed window taller than the work area every later move), and again when
// the window is first shown in its normal state (not minimised, maximised or full screen) with
// the frame the window manager reports, if need be. That covers a window manager that cannot
// tell the frame in advance or tells it late, the rounding of a fractional scale, a window manager
// that placed the window elsewhere, and a window that starts maximised or minimised and is
// restored for the first time.

class QWidget;

// Call as the window is shown, before it maps. Does nothing where the program does not run on X11.
void placeOnceFramed(QWidget& window);
