#include "ico_file.h"

#include "dib.h"

namespace artgen {

namespace {

constexpr int bitsPerPixel = 4;
constexpr std::uint32_t directorySize = 6;
constexpr std::uint32_t entrySize = 16;

} // namespace

Bytes icoFile(const IndexedImage& image, const std::vector<Rgb>& palette)
{
    const auto height = static_cast<std::uint32_t>(image.height);
    const std::uint32_t colourBytes = dib::rowStride(image.width, bitsPerPixel) * height;
    const std::uint32_t maskBytes = dib::rowStride(image.width, 1) * height;
    const std::uint32_t imageBytes =
        dib::infoHeaderSize + 4 * static_cast<std::uint32_t>(palette.size()) + colourBytes + maskBytes;

    Bytes out;
    appendU16(out, 0); // reserved
    appendU16(out, 1); // type: icon
    appendU16(out, 1); // image count

    out.push_back(static_cast<std::uint8_t>(image.width));
    out.push_back(static_cast<std::uint8_t>(image.height));
    out.push_back(1 << bitsPerPixel); // colour count
    out.push_back(0); // reserved
    appendU16(out, 1); // planes
    appendU16(out, bitsPerPixel);
    appendU32(out, imageBytes);
    appendU32(out, directorySize + entrySize);

    dib::appendInfoHeader(out, {image.width, 2 * image.height, bitsPerPixel, colourBytes + maskBytes, 0, 0});
    dib::appendPalette(out, palette);
    dib::appendPixelRows(out, image, bitsPerPixel);
    out.insert(out.end(), maskBytes, 0);
    return out;
}

} // namespace artgen
