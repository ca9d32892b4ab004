#pragma once

#include "byte_buffer.hpp"
#include "colours.hpp"
#include "indexed_image.hpp"

#include <vector>

namespace artgen {

// An ICO file holding one 4-bit image whose mask leaves every pixel opaque.
Bytes icoFile(const IndexedImage& image, const std::vector<Rgb>& palette);

} // namespace artgen
