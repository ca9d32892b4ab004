#pragma once

#include "colours.h"
#include "indexed_image.h"

#include <string>
#include <vector>

namespace artgen {

// A scalable image of the pixel grid: one rectangle for each run of equal pixels in a row,
// drawn with crisp edges, so that at any size it shows the same squares and colours.
std::string svgFile(const IndexedImage& image, const std::vector<Rgb>& palette);

} // namespace artgen
