#pragma once

#include "byte_buffer.h"
#include "colours.h"
#include "indexed_image.h"

#include <vector>

namespace artgen {

// A complete PNG file of the square image enlarged to size x size pixels, each the colour of the
// source pixel it falls in (at a whole factor, every source pixel a square; at 1.5, squares of
// one and two pixels a side), so no colour is added: indexed colour with the given palette, the
// smallest bit depth that holds it, deflate in stored blocks (these icons are small; no
// compressor needed).
Bytes pngFile(const IndexedImage& image, const std::vector<Rgb>& palette, int size);

} // namespace artgen
