#pragma once

#include <cstdint>
#include <vector>

namespace artgen {

// Palette indices, row 0 at the top.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indices;

    IndexedImage(int w, int h, std::uint8_t fill) : width(w), height(h), indices(static_cast<std::size_t>(w * h), fill)
    {
    }

    std::uint8_t at(int x, int y) const { return indices[static_cast<std::size_t>(y * width + x)]; }
    std::uint8_t& at(int x, int y) { return indices[static_cast<std::size_t>(y * width + x)]; }
};

} // namespace artgen
