#pragma once
// Whether the toolkit talks to a Wayland compositor (its plugins are named "wayland",
// "wayland-egl"...).

bool runsOnWayland();
