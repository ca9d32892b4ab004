// Turns the artwork grids into the bitmap, icon and resource files the
// program embeds.
//
//   artgen tick|cross|glyph|icon|box-icon GRID OUTPUT
//   artgen icon-png SIZE GRID OUTPUT
//   artgen icon-svg GRID OUTPUT
//   artgen resource-script ICON_FILE OUTPUT
//
// icon-png and icon-svg write the program icon for a desktop's icon theme.

#include "artwork_error.h"
#include "bmp_file.h"
#include "disabled_glyph.h"
#include "grid_reader.h"
#include "ico_file.h"
#include "picture_kind.h"
#include "png_file.h"
#include "resource_script.h"
#include "svg_file.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace artgen;

constexpr const char* usage = "usage: artgen tick|cross|glyph|icon|box-icon GRID OUTPUT\n"
                              "       artgen icon-png SIZE GRID OUTPUT\n"
                              "       artgen icon-svg GRID OUTPUT\n"
                              "       artgen resource-script ICON_FILE OUTPUT\n";

void writeFile(const std::string& path, const std::string& contents)
{
    std::ofstream out(path, std::ios::binary);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    out.close();
    if (!out)
        throw ArtworkError(path + ": cannot write");
}

std::string encodePicture(const PictureKind& kind, const std::string& gridPath)
{
    const IndexedImage image = readGrid(gridPath, kind);
    Bytes encoded;
    switch (kind.format) {
    case OutputFormat::SolutionBitmap: encoded = bmpFile(image, kind.palette(), 8); break;
    case OutputFormat::GlyphBitmap: encoded = bmpFile(glyphWithDisabledImage(image, kind), kind.palette(), 4); break;
    case OutputFormat::ProgramIcon: encoded = icoFile(image, kind.palette()); break;
    case OutputFormat::BoxIcon: encoded = bmpFile(image, kind.palette(), 4); break;
    }
    return {encoded.begin(), encoded.end()};
}

// The icon as a theme shows it: its grid, and a palette of the colours it may use alone.
struct ThemeIcon {
    IndexedImage image;
    std::vector<Rgb> palette;
};

ThemeIcon readThemeIcon(const std::string& gridPath)
{
    const PictureKind& kind = *findPictureKind("icon");
    ThemeIcon icon{readGrid(gridPath, kind), kind.palette()};
    icon.palette.resize(kind.colours.size());
    return icon;
}

int wholeNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        throw ArtworkError("'" + std::string(text) + "' is not a whole number");
    return value;
}

void run(const std::vector<std::string>& arguments)
{
    const std::string& command = arguments.at(0);
    if (command == "icon-png" && arguments.size() == 4) {
        const ThemeIcon icon = readThemeIcon(arguments[2]);
        const Bytes encoded = pngFile(icon.image, icon.palette, wholeNumber(arguments[1]));
        writeFile(arguments[3], {encoded.begin(), encoded.end()});
        return;
    }
    if (arguments.size() != 3)
        throw ArtworkError(usage);
    if (command == "icon-svg") {
        const ThemeIcon icon = readThemeIcon(arguments[1]);
        writeFile(arguments[2], svgFile(icon.image, icon.palette));
        return;
    }
    if (command == "resource-script") {
        writeFile(arguments[2], resourceScript(arguments[1]));
        return;
    }
    const PictureKind* kind = findPictureKind(command);
    if (!kind)
        throw ArtworkError("unknown picture kind '" + command + "'");
    writeFile(arguments[2], encodePicture(*kind, arguments[1]));
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::cerr << usage;
        return 2;
    }
    try {
        run({argv + 1, argv + argc});
    } catch (const ArtworkError& error) {
        std::cerr << "artgen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
