#pragma once
// The frame the window manager will put round a window, learnt before the window maps
// (_NET_REQUEST_FRAME_EXTENTS), so that the window can be placed frame included from the start
// instead of being moved once framed.

#include <QMargins>

class QWidget;

// Asks the window manager now, so that it can answer while the window is still being built:
// it takes a few milliseconds to work the frame out. Call once the native window and its
// decoration hints exist; expectedFrame then reads the answer. Optional: a window not asked
// beforehand is asked by expectedFrame.
void askForFrame(QWidget& window);

// Call after the window's hints are written and before it is shown; waits a bounded time for
// the answer. Empty where no window manager answers (another platform, no window manager, one
// that does not offer the request).
QMargins expectedFrame(QWidget& window);
