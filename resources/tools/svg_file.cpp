#include "svg_file.h"

#include <cstdio>

namespace artgen {

namespace {

std::string hexColour(const Rgb& colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

} // namespace

std::string svgFile(const IndexedImage& image, const std::vector<Rgb>& palette)
{
    const std::string width = std::to_string(image.width);
    const std::string height = std::to_string(image.height);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\""
        + width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + ' ' + height
        + "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width;) {
            const std::uint8_t index = image.at(x, y);
            int end = x + 1;
            while (end < image.width && image.at(end, y) == index)
                ++end;
            out += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\""
                + std::to_string(end - x) + "\" height=\"1\" fill=\"" + hexColour(palette.at(index)) + "\"/>\n";
            x = end;
        }
    }
    out += "</svg>\n";
    return out;
}

} // namespace artgen
