#pragma once
// Keeps a top-level window at the client size it was created with while the desktop has not
// maximised it (or made it full screen), whatever resized it: a drag of the frame, the window
// menu, another program. Each time the X server reports another size, the window asks for its
// own back; the reports are read before the toolkit merges them, and compared with the size the
// window must have, not with the size the toolkit last believed.

class QWidget;

// Call once the native window exists at its design size, before anything may have changed that
// (before the window manager is asked for the frame, before the window is shown). Does nothing
// where the program does not run on X11.
void holdClientSize(QWidget& window);
