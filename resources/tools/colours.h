#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace artgen {

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Every colour a grid legend may name: the 16 standard colours and the
// shades of the two solution pictures.
std::optional<Rgb> colourByName(std::string_view name);

} // namespace artgen
