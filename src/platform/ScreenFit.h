#pragma once
// The room a window has on the screen it opens on, for a start on a screen lower than the
// window.

#include <QSize>

#include <functional>

class QWidget;

// The largest client area that fits, together with the frame the window manager announces for
// the window, into the work area of the window's screen; in the screen's own pixels, in which
// the frame is measured and which do not grow or shrink with the window. `then` gets it from the
// event loop once the window manager has said the frame or will not (see whenFrameSaid). Call
// once the window has its decoration hints, before it is shown.
void whenRoomOnScreenKnown(QWidget& window, std::function<void(QSize)> then);
