#pragma once

#include "byte_buffer.h"
#include "colours.h"
#include "indexed_image.h"

#include <vector>

namespace artgen {

// An ICO file holding one 4-bit image whose mask leaves every pixel opaque.
Bytes icoFile(const IndexedImage& image, const std::vector<Rgb>& palette);

} // namespace artgen
