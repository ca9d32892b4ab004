#pragma once
// Puts a top-level window in the middle of its screen, frame included. Where the screen's work
// area (the screen less the panels' struts) is too small for the window, the frame's top or left
// edge goes to the work area's edge, so that the title bar stays on the screen. The window is
// placed before it is shown with the frame the window manager has told in advance; once it is
// framed and shown in its normal state, its place is made exact with the frame the window manager
// reports, in the server's pixels (see FramedPlacement).

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Call from the window's show event, after the toolkit has given it its size and before the
// window maps.
void centreOnScreen(QWidget& window);

// Where a frame of that size goes on a screen with that work area, in whatever pixels all three
// are given in.
QPoint centredFrameTopLeft(const QRect& screen, const QRect& workArea, QSize frame);
