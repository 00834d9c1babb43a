#pragma once

#include <cstdint>

namespace Zolva {
namespace Audio {
namespace Plugin {

// The 16-byte class identifier of a plug-in product, one per edition, handed out by value.
struct CPluginClassID
{
    uint8_t bytes[16];

    bool operator==(const CPluginClassID& other) const
    {
        for (int i = 0; i < 16; ++i)
            if (bytes[i] != other.bytes[i])
                return false;
        return true;
    }
    bool operator!=(const CPluginClassID& other) const { return !(*this == other); }
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
