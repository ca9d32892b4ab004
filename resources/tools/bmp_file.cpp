#include "bmp_file.h"

#include "dib.h"

namespace artgen {

namespace {

constexpr std::uint32_t fileHeaderSize = 14;

} // namespace

Bytes bmpFile(const IndexedImage& image, const std::vector<Rgb>& palette, int bitsPerPixel)
{
    const auto paletteEntries = static_cast<std::uint32_t>(palette.size());
    const std::uint32_t pixelOffset = fileHeaderSize + dib::infoHeaderSize + 4 * paletteEntries;
    const std::uint32_t imageSize =
        dib::rowStride(image.width, bitsPerPixel) * static_cast<std::uint32_t>(image.height);

    Bytes out;
    out.push_back('B');
    out.push_back('M');
    appendU32(out, pixelOffset + imageSize);
    appendU32(out, 0); // reserved
    appendU32(out, pixelOffset);
    dib::appendInfoHeader(out, {image.width, image.height, bitsPerPixel, imageSize, paletteEntries, paletteEntries});
    dib::appendPalette(out, palette);
    dib::appendPixelRows(out, image, bitsPerPixel);
    return out;
}

} // namespace artgen
