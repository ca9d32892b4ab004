#pragma once
// Loads the cursors a window's controls show (the text fields' I-beam) while the window manager
// is still mapping the window, so that the toolkit has them when the pointer first enters a
// control. Loading one from the cursor theme reads and parses the theme's files; done on the
// pointer's first entry, which comes with the map, it holds up the window's activation, and
// with it the caret and the focus frame.

class QWidget;

// Call right after the window's show request. Does nothing once the window is viewable (no
// window manager, or it has already mapped it), where a cursor set for a moment under the
// pointer could show, nor where the program does not run on X11. The window keeps the cursor
// it had.
void preloadControlCursors(QWidget& window);
