#pragma once

#include "byte_buffer.h"
#include "colours.h"
#include "indexed_image.h"

#include <vector>

// The device-independent bitmap pieces shared by BMP and ICO files.
namespace artgen::dib {

constexpr std::uint32_t infoHeaderSize = 40;

struct InfoHeader {
    int width;
    int height; // twice the image height in an icon: colour image plus mask
    int bitsPerPixel;
    std::uint32_t imageSize;
    std::uint32_t coloursUsed;
    std::uint32_t coloursImportant;
};

// Rows are padded to whole 32-bit words.
std::uint32_t rowStride(int width, int bitsPerPixel);

void appendInfoHeader(Bytes& out, const InfoHeader& header);
void appendPalette(Bytes& out, const std::vector<Rgb>& palette);
// Bottom row first, each row padded with zero bytes.
void appendPixelRows(Bytes& out, const IndexedImage& image, int bitsPerPixel);

} // namespace artgen::dib
