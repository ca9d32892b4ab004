#pragma once
// Images the build has already unpacked into ready pixels, used in place from the program's
// resources (written by pixels/to_pixels.cpp): nothing is decoded at start-up.

#include <QImage>

// A null image where the resource is missing or not in that form.
QImage pixelsFromResource(const char* path);
