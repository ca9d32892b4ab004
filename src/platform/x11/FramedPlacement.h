#pragma once
// The window's place made exact once it is framed: when the window is first shown in its normal
// state (not minimised, maximised or full screen) and the window manager has reported its frame,
// the window is moved, if need be, so that its frame stands where centring puts it, worked out in
// the server's pixels. That covers a window manager that cannot tell the frame in advance or
// tells it late, the rounding of a fractional scale, a window manager that placed the window
// elsewhere, and a window that starts maximised or minimised and is restored for the first time.

class QWidget;

// Call as the window is shown. Does nothing where the program does not run on X11.
void placeOnceFramed(QWidget& window);
