#pragma once

#include <cstdint>
#include <vector>

namespace artgen {

using Bytes = std::vector<std::uint8_t>;

// The bitmap and icon formats are little-endian throughout.
inline void appendLittleEndian(Bytes& out, std::uint32_t value, int byteCount)
{
    for (int i = 0; i < byteCount; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline void appendU16(Bytes& out, std::uint32_t value)
{
    appendLittleEndian(out, value, 2);
}
inline void appendU32(Bytes& out, std::uint32_t value)
{
    appendLittleEndian(out, value, 4);
}

} // namespace artgen
