#include "colours.h"

#include <utility>

namespace artgen {

namespace {

constexpr std::pair<std::string_view, Rgb> namedColours[] = {
    {"black", {0, 0, 0}},
    {"maroon", {128, 0, 0}},
    {"green", {0, 128, 0}},
    {"olive", {128, 128, 0}},
    {"navy", {0, 0, 128}},
    {"purple", {128, 0, 128}},
    {"teal", {0, 128, 128}},
    {"gray", {128, 128, 128}},
    {"silver", {192, 192, 192}},
    {"red", {255, 0, 0}},
    {"lime", {0, 255, 0}},
    {"yellow", {255, 255, 0}},
    {"blue", {0, 0, 255}},
    {"fuchsia", {255, 0, 255}},
    {"aqua", {0, 255, 255}},
    {"white", {255, 255, 255}},
    {"backdrop", {238, 238, 248}},
    {"shadow", {184, 184, 196}},
    {"soft-shadow", {214, 214, 226}},
    {"dark-green", {0, 102, 0}},
    {"main-green", {51, 204, 51}},
    {"light-green", {97, 220, 97}},
    {"dark-red", {140, 6, 6}},
    {"main-red", {204, 0, 0}},
    {"bright-red", {222, 17, 17}},
    {"light-red", {255, 102, 102}},
};

} // namespace

std::optional<Rgb> colourByName(std::string_view name)
{
    for (const auto& [colourName, rgb] : namedColours) {
        if (colourName == name)
            return rgb;
    }
    return std::nullopt;
}

} // namespace artgen
