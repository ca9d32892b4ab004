#pragma once

#include "colours.h"

#include <string_view>
#include <vector>

namespace artgen {

enum class OutputFormat {
    SolutionBitmap, // complete 8-bit BMP file
    GlyphBitmap, // 4-bit BMP, normal and disabled image side by side
    ProgramIcon, // ICO file with one 4-bit image
    BoxIcon, // 4-bit BMP, one image
};

// What a grid of one kind must look like and how it is written out.
struct PictureKind {
    std::string_view name;
    int width;
    int height;
    OutputFormat format;
    // Palette order; these are also the only colours the picture may use.
    std::vector<std::string_view> colours;
    // Entries beyond the picture's colours are written as zero (black).
    int paletteSize;

    // Palette index of a colour of this kind, or -1.
    int indexOf(std::string_view colourName) const;
    std::vector<Rgb> palette() const;
};

// nullptr for an unknown kind name.
const PictureKind* findPictureKind(std::string_view name);

} // namespace artgen
