#pragma once

#include "byte_buffer.hpp"
#include "colours.hpp"
#include "indexed_image.hpp"

#include <vector>

namespace artgen {

// A complete BMP file: file header, info header, the whole palette, pixels.
Bytes bmpFile(const IndexedImage& image, const std::vector<Rgb>& palette, int bitsPerPixel);

} // namespace artgen
