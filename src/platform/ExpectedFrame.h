#pragma once
// The frame the window manager will put round a window, learnt before the window maps
// (_NET_REQUEST_FRAME_EXTENTS), so that the window can be placed frame included from the start
// instead of being moved once framed.

#include <QMargins>

class QWidget;

// Call after the window's hints are written and before it is shown. Empty where no window
// manager answers (another platform, no window manager, one that does not offer the request).
QMargins expectedFrame(QWidget& window);
