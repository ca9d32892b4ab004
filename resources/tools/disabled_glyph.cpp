#include "disabled_glyph.h"

namespace artgen {

namespace {

// Only the darker parts of a glyph carry its outline, so only they are kept
// in the greyed image; light fills would turn it into a blob.
bool isDark(const Rgb& colour)
{
    return 299 * colour.red + 587 * colour.green + 114 * colour.blue <= 128 * 1000;
}

} // namespace

IndexedImage glyphWithDisabledImage(const IndexedImage& normal, const PictureKind& glyphKind)
{
    const auto transparent = static_cast<std::uint8_t>(glyphKind.indexOf("olive"));
    const auto shade = static_cast<std::uint8_t>(glyphKind.indexOf("gray"));
    const auto highlight = static_cast<std::uint8_t>(glyphKind.indexOf("white"));
    const std::vector<Rgb> palette = glyphKind.palette();
    const auto isEngraved = [&](int x, int y) {
        if (x < 0 || y < 0)
            return false;
        const std::uint8_t index = normal.at(x, y);
        return index != transparent && isDark(palette[index]);
    };

    IndexedImage strip(2 * normal.width, normal.height, transparent);
    for (int y = 0; y < normal.height; ++y) {
        for (int x = 0; x < normal.width; ++x) {
            strip.at(x, y) = normal.at(x, y);
            // Engraved look: grey over a white copy moved 1 px down and right.
            std::uint8_t& greyed = strip.at(normal.width + x, y);
            if (isEngraved(x, y))
                greyed = shade;
            else if (isEngraved(x - 1, y - 1))
                greyed = highlight;
        }
    }
    return strip;
}

} // namespace artgen
