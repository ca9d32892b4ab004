#pragma once
// Keeps a top-level window at the client size it was created with on a Wayland compositor while
// the compositor has not maximised it (or made it full screen): a drag of the border that the
// toolkit's title bar hands to the compositor, or the compositor's own resizing, proposes a size
// that the window does not take.
//
// The window's maximum size cannot say this to the compositor: the toolkit bounds the size of a
// maximised window by it too, before the window learns that it is maximised, and a compositor
// that then finds the window smaller than the maximised size it gave ends the connection.

class QWidget;

// Call once the native window exists and before it is shown. Does nothing where the program
// does not run on Wayland.
void holdClientSizeOnWayland(QWidget& window);
