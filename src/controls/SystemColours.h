#pragma once
// The system colours the window was designed with, as its design platform shows them by
// default: the same on every desktop, whatever colour scheme the desktop has. The fixed colours
// of the window's texts (black, navy, green, red) were chosen to stand on these.

#include <QPalette>

QPalette designPalette();
