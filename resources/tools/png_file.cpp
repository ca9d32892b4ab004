#include "png_file.h"

#include "artwork_error.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace artgen {

namespace {

// PNG is big-endian throughout.
void appendBigEndian32(Bytes& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(const Bytes& data)
{
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void appendChunk(Bytes& out, std::string_view type, const Bytes& data)
{
    appendBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    appendBigEndian32(out, crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored (uncompressed) deflate blocks.
Bytes zlibStored(const Bytes& data)
{
    constexpr std::size_t maxBlock = 0xFFFF;
    Bytes out{0x78, 0x01};
    std::size_t offset = 0;
    do {
        const std::size_t length = std::min(maxBlock, data.size() - offset);
        const bool last = offset + length == data.size();
        out.push_back(last ? 1 : 0);
        appendU16(out, static_cast<std::uint32_t>(length));
        appendU16(out, static_cast<std::uint32_t>(~length & 0xFFFF));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(offset),
                   data.begin() + static_cast<std::ptrdiff_t>(offset + length));
        offset += length;
    } while (offset < data.size());
    appendBigEndian32(out, adler32(data));
    return out;
}

int bitDepthFor(std::size_t colourCount)
{
    for (const int depth : {1, 2, 4, 8})
        if (colourCount <= (1u << depth))
            return depth;
    throw ArtworkError("a PNG palette holds at most 256 colours");
}

// Each row starts with filter type 0 (none); pixels are packed from the high bits down. Every
// pixel takes the colour of the source pixel its place falls in.
Bytes scanlines(const IndexedImage& image, int size, int bitDepth)
{
    const std::size_t rowBytes = (static_cast<std::size_t>(size) * bitDepth + 7) / 8;
    Bytes rows;
    for (int y = 0; y < size; ++y) {
        rows.push_back(0);
        Bytes row(rowBytes, 0);
        for (int x = 0; x < size; ++x) {
            const int bit = x * bitDepth;
            const int shift = 8 - bitDepth - bit % 8;
            row[static_cast<std::size_t>(bit / 8)] |=
                static_cast<std::uint8_t>(image.at(x * image.width / size, y * image.height / size) << shift);
        }
        rows.insert(rows.end(), row.begin(), row.end());
    }
    return rows;
}

} // namespace

Bytes pngFile(const IndexedImage& image, const std::vector<Rgb>& palette, int size)
{
    if (image.width != image.height)
        throw ArtworkError("a theme icon's grid must be square");
    if (size < image.width)
        throw ArtworkError("a PNG is drawn at the grid's size or larger, not smaller");
    const int bitDepth = bitDepthFor(palette.size());

    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

    Bytes header;
    appendBigEndian32(header, static_cast<std::uint32_t>(size));
    appendBigEndian32(header, static_cast<std::uint32_t>(size));
    header.push_back(static_cast<std::uint8_t>(bitDepth));
    header.push_back(3); // indexed colour
    header.push_back(0); // deflate
    header.push_back(0); // adaptive filtering, every row unfiltered here
    header.push_back(0); // not interlaced
    appendChunk(out, "IHDR", header);

    Bytes entries;
    for (const Rgb& colour : palette)
        entries.insert(entries.end(), {colour.red, colour.green, colour.blue});
    appendChunk(out, "PLTE", entries);

    appendChunk(out, "IDAT", zlibStored(scanlines(image, size, bitDepth)));
    appendChunk(out, "IEND", {});
    return out;
}

} // namespace artgen
