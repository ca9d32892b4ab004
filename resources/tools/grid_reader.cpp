#include "grid_reader.h"

#include "artwork_error.h"

#include <fstream>
#include <map>
#include <string>

namespace artgen {

namespace {

bool isLegendLine(const std::string& line)
{
    return line.size() >= 5 && line[1] == ' ' && line[2] == '=' && line[3] == ' ';
}

std::string withoutTrailingSpace(std::string line)
{
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
        line.pop_back();
    return line;
}

} // namespace

IndexedImage readGrid(const std::filesystem::path& file, const PictureKind& kind)
{
    std::ifstream in(file);
    if (!in)
        throw ArtworkError(file.string() + ": cannot open");

    const auto fault = [&file](int lineNumber, const std::string& what) {
        return ArtworkError(file.string() + ":" + std::to_string(lineNumber) + ": " + what);
    };
    const std::string kindName(kind.name);

    std::map<char, std::uint8_t> legend;
    IndexedImage image(kind.width, kind.height, 0);
    int rowCount = 0;
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        line = withoutTrailingSpace(line);
        if (line.empty() || line.front() == '#')
            continue;

        if (isLegendLine(line)) {
            if (rowCount > 0)
                throw fault(lineNumber, "legend entry after the first row");
            const char symbol = line.front();
            const std::string colourName = line.substr(4);
            if (!colourByName(colourName))
                throw fault(lineNumber, "unknown colour '" + colourName + "'");
            const int index = kind.indexOf(colourName);
            if (index < 0)
                throw fault(lineNumber, "colour '" + colourName + "' is not allowed in a " + kindName + " picture");
            if (!legend.emplace(symbol, static_cast<std::uint8_t>(index)).second)
                throw fault(lineNumber, std::string("character '") + symbol + "' is defined twice");
            continue;
        }

        if (rowCount == kind.height)
            throw fault(lineNumber,
                        "more than " + std::to_string(kind.height) + " rows, a " + kindName + " picture has "
                            + std::to_string(kind.height));
        if (static_cast<int>(line.size()) != kind.width)
            throw fault(lineNumber,
                        std::to_string(line.size()) + " pixels in the row, a " + kindName + " picture is "
                            + std::to_string(kind.width) + " wide");
        for (int x = 0; x < kind.width; ++x) {
            const char symbol = line[static_cast<std::size_t>(x)];
            const auto entry = legend.find(symbol);
            if (entry == legend.end())
                throw fault(lineNumber, std::string("character '") + symbol + "' is not in the legend");
            image.at(x, rowCount) = entry->second;
        }
        ++rowCount;
    }

    if (rowCount != kind.height)
        throw ArtworkError(file.string() + ": " + std::to_string(rowCount) + " rows, a " + kindName + " picture has "
                           + std::to_string(kind.height));
    return image;
}

} // namespace artgen
