#pragma once

#include "byte_buffer.h"
#include "colours.h"
#include "indexed_image.h"

#include <vector>

namespace artgen {

// A complete PNG file of the image enlarged by a whole factor, every source pixel a
// scale x scale square: indexed colour with the given palette, the smallest bit depth that
// holds it, deflate in stored blocks (these icons are small; no compressor needed).
Bytes pngFile(const IndexedImage& image, const std::vector<Rgb>& palette, int scale);

} // namespace artgen
