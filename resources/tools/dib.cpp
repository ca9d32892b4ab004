#include "dib.h"

namespace artgen::dib {

std::uint32_t rowStride(int width, int bitsPerPixel)
{
    const auto bits = static_cast<std::uint32_t>(width * bitsPerPixel);
    return (bits + 31) / 32 * 4;
}

void appendInfoHeader(Bytes& out, const InfoHeader& header)
{
    appendU32(out, infoHeaderSize);
    appendU32(out, static_cast<std::uint32_t>(header.width));
    appendU32(out, static_cast<std::uint32_t>(header.height));
    appendU16(out, 1); // planes
    appendU16(out, static_cast<std::uint32_t>(header.bitsPerPixel));
    appendU32(out, 0); // no compression
    appendU32(out, header.imageSize);
    appendU32(out, 0); // horizontal resolution
    appendU32(out, 0); // vertical resolution
    appendU32(out, header.coloursUsed);
    appendU32(out, header.coloursImportant);
}

void appendPalette(Bytes& out, const std::vector<Rgb>& palette)
{
    for (const Rgb& colour : palette) {
        out.push_back(colour.blue);
        out.push_back(colour.green);
        out.push_back(colour.red);
        out.push_back(0);
    }
}

void appendPixelRows(Bytes& out, const IndexedImage& image, int bitsPerPixel)
{
    const int pixelsPerByte = 8 / bitsPerPixel;
    const std::uint32_t stride = rowStride(image.width, bitsPerPixel);
    for (int y = image.height - 1; y >= 0; --y) {
        Bytes row(stride, 0);
        for (int x = 0; x < image.width; ++x) {
            // The leftmost pixel sits in the most significant bits of its byte.
            const int shift = (pixelsPerByte - 1 - x % pixelsPerByte) * bitsPerPixel;
            row[static_cast<std::size_t>(x / pixelsPerByte)] |= static_cast<std::uint8_t>(image.at(x, y) << shift);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
}

} // namespace artgen::dib
