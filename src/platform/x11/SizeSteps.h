#pragma once
// The steps in which an X11 window manager may size a window (WM_NORMAL_HINTS' base size and
// increment), sane whatever the scale.

class QWidget;

// Counts the steps from the window's minimum size, as the ICCCM does where a window gives no base
// size. Call once the native window exists with its minimum size, before it is shown. Does
// nothing where the program does not run on X11.
void stepFromMinimumSize(QWidget& window);
