#pragma once
// The room a window has on the screen it opens on, for a start on a screen lower than the
// window.

#include <QSize>

class QWidget;

// The largest client area that fits, together with the frame the window manager announces for
// the window, into the work area of the window's screen; in the screen's own pixels, in which
// the frame is measured and which do not grow or shrink with the window. Call once the window
// has its decoration hints, before it is shown.
QSize roomOnScreen(QWidget& window);
