#pragma once
// Starting the toolkit where no display can be opened, or losing the display later, ends the
// program with one clear line and a failure code, instead of the toolkit's abort or a crash.
// Whatever else the toolkit says while starting is passed on once it has started. Where the user
// has chosen no platform, X11 comes before Wayland.

#include <memory>

class QApplication;

std::unique_ptr<QApplication> startToolkit(int& argc, char** argv);

// Whether the toolkit talks to a Wayland compositor (its plugins are named "wayland", "wayland-egl"...).
bool runsOnWayland();
