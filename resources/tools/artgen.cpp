// Turns the artwork grids into the bitmap, icon and resource files the
// program embeds.
//
//   artgen tick|cross|glyph|icon GRID OUTPUT
//   artgen resource-script ICON_FILE OUTPUT

#include "artwork_error.h"
#include "bmp_file.h"
#include "disabled_glyph.h"
#include "grid_reader.h"
#include "ico_file.h"
#include "picture_kind.h"
#include "resource_script.h"

#include <fstream>
#include <iostream>
#include <string>

namespace {

using namespace artgen;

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
    case OutputFormat::SolutionBitmap:
        encoded = bmpFile(image, kind.palette(), 8);
        break;
    case OutputFormat::GlyphBitmap:
        encoded = bmpFile(glyphWithDisabledImage(image, kind), kind.palette(), 4);
        break;
    case OutputFormat::ProgramIcon:
        encoded = icoFile(image, kind.palette());
        break;
    }
    return {encoded.begin(), encoded.end()};
}

void run(const std::string& command, const std::string& input, const std::string& output)
{
    if (command == "resource-script") {
        writeFile(output, resourceScript(input));
        return;
    }
    const PictureKind* kind = findPictureKind(command);
    if (!kind)
        throw ArtworkError("unknown picture kind '" + command + "'");
    writeFile(output, encodePicture(*kind, input));
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::cerr << "usage: artgen tick|cross|glyph|icon GRID OUTPUT\n"
                     "       artgen resource-script ICON_FILE OUTPUT\n";
        return 2;
    }
    try {
        run(argv[1], argv[2], argv[3]);
    } catch (const ArtworkError& error) {
        std::cerr << "artgen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
