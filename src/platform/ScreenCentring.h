#pragma once
// Puts a top-level window in the middle of the screen, frame included, before it is shown: the
// window manager says beforehand which frame it will add, so the window is never moved once it
// is framed (a move then races the framing, and would undo a start minimised). Where the screen
// is smaller than the window, the frame's edge goes to the work area's edge.

class QWidget;

// Call from the window's show event, after the toolkit has given it its size and before the
// window maps.
void centreOnScreen(QWidget& window);
