#pragma once

#include "byte_buffer.h"
#include "colours.h"
#include "indexed_image.h"

#include <vector>

namespace artgen {

// A complete BMP file: file header, info header, the whole palette, pixels.
Bytes bmpFile(const IndexedImage& image, const std::vector<Rgb>& palette, int bitsPerPixel);

} // namespace artgen
