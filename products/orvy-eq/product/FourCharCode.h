#pragma once

#include <cstdint>

namespace PluginsFilters {

// A four-character code packed big-endian into 32 bits, the first character in the top byte:
// FourCharCode("vqrx") == 0x76717278.
constexpr uint32_t FourCharCode(const char (&text)[5])
{
    return (uint32_t(uint8_t(text[0])) << 24) | (uint32_t(uint8_t(text[1])) << 16) |
           (uint32_t(uint8_t(text[2])) << 8) | uint32_t(uint8_t(text[3]));
}

} // namespace PluginsFilters
