#include "picture_kind.h"

#include <algorithm>
#include <array>

namespace artgen {

namespace {

const std::vector<std::string_view> standardColours{
    "black",  "maroon", "green", "olive",  "navy", "purple",  "teal", "gray",
    "silver", "red",    "lime",  "yellow", "blue", "fuchsia", "aqua", "white",
};

const std::array<PictureKind, 5> pictureKinds{{
    {"tick",
     28,
     28,
     OutputFormat::SolutionBitmap,
     {"backdrop", "soft-shadow", "shadow", "dark-green", "main-green", "light-green"},
     256},
    {"cross",
     28,
     28,
     OutputFormat::SolutionBitmap,
     {"backdrop", "soft-shadow", "shadow", "dark-red", "main-red", "bright-red", "light-red"},
     256},
    {"glyph", 18, 18, OutputFormat::GlyphBitmap, standardColours, 16},
    {"icon", 32, 32, OutputFormat::ProgramIcon, {"navy", "teal", "white"}, 16},
    {"box-icon", 32, 32, OutputFormat::BoxIcon, standardColours, 16},
}};

} // namespace

int PictureKind::indexOf(std::string_view colourName) const
{
    const auto found = std::find(colours.begin(), colours.end(), colourName);
    return found == colours.end() ? -1 : static_cast<int>(found - colours.begin());
}

std::vector<Rgb> PictureKind::palette() const
{
    std::vector<Rgb> entries(static_cast<std::size_t>(paletteSize), Rgb{0, 0, 0});
    std::transform(colours.begin(), colours.end(), entries.begin(),
                   [](std::string_view name) { return *colourByName(name); });
    return entries;
}

const PictureKind* findPictureKind(std::string_view name)
{
    const auto found = std::find_if(pictureKinds.begin(), pictureKinds.end(),
                                    [name](const PictureKind& kind) { return kind.name == name; });
    return found == pictureKinds.end() ? nullptr : &*found;
}

} // namespace artgen
