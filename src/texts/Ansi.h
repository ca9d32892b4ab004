#pragma once
// Windows-1252 text constants, converted from UTF-8 source at compile time, so that an umlaut
// is one character and a text's length is what the user counts.

#include <array>
#include <cstddef>
#include <string_view>

// Unicode code points of the bytes 0x80..0x9F; the five bytes Windows leaves undefined map to
// the C1 control of the same value, as Windows itself does. The configure-time check of the
// school settings reads this table too: keep it one braced list of hexadecimal values.
inline constexpr std::array<char16_t, 32> kCp1252HighHalf = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Holds at most N bytes (the UTF-8 source is never shorter than its Windows-1252 form).
template <std::size_t N>
struct AnsiLiteral {
    std::array<char, N> bytes{};
    std::size_t length = 0;

    constexpr std::string_view view() const { return {bytes.data(), length}; }
    constexpr operator std::string_view() const { return view(); }
    constexpr std::size_t size() const { return length; }
};

namespace ansi_detail {

consteval char encode(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<char>(codePoint);
    for (std::size_t i = 0; i < kCp1252HighHalf.size(); ++i)
        if (kCp1252HighHalf[i] == codePoint)
            return static_cast<char>(0x80 + i);
    throw "character has no Windows-1252 form"; // reached only at compile time: a build error
}

} // namespace ansi_detail

// ansi(u8"Schüler") is "Sch\xFCler": 7 characters.
template <std::size_t N>
consteval AnsiLiteral<N> ansi(const char8_t (&utf8)[N])
{
    AnsiLiteral<N> out;
    for (std::size_t i = 0; i + 1 < N;) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t codePoint = extra == 0 ? lead : lead & (0x3F >> extra);
        for (std::size_t k = 1; k <= extra; ++k)
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.bytes[out.length++] = ansi_detail::encode(codePoint);
        i += extra + 1;
    }
    return out;
}
