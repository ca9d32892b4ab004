#pragma once
// The order in which the program meets the toolkit and the desktop: at the start, for each
// top-level window, and at the end. Each room below talks to one thing and knows nothing of the
// order: x11/ the X server and its window manager, wayland/ the compositor, posix/ the process's
// signals, windows/ Windows' windows; ToolkitStart the toolkit's own start, ScreenCentring its
// screens.

#include <memory>

class QApplication;
class QWidget;

// First, before anything else of the toolkit's: the toolkit, and the display's loss watched from
// then on.
std::unique_ptr<QApplication> startPlatform(int& argc, char** argv);

// A top-level window once its native window exists, before it is first shown: the border and
// the names the desktop frames it by when it maps, the question for that frame, and its size
// held on X11 and on Wayland.
void setUpNativeWindow(QWidget& window);

// From the window's first show event: after the toolkit has given it its size, before it maps.
void placeBeforeMapping(QWidget& window);

// Right after each map request of the window, while the window manager maps it.
void whileMapping(QWidget& window);

// Last, once every window is gone. `toolkit` is empty where the program did not start it.
void endPlatform(std::unique_ptr<QApplication> toolkit);
