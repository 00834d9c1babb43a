#pragma once

#include <cstdint>

namespace Zolva {
namespace Audio {
namespace AUHost {

// The identity of an Audio Unit: component type, subtype and manufacturer, each a four-character code (first
// character in the highest byte). All three zero: no component.
struct AUComponentId
{
    uint32_t type = 0;
    uint32_t subType = 0;
    uint32_t manufacturer = 0;

    bool IsNone() const { return type == 0 && subType == 0 && manufacturer == 0; }
    bool operator==(const AUComponentId& other) const
    {
        return type == other.type && subType == other.subType && manufacturer == other.manufacturer;
    }
    bool operator!=(const AUComponentId& other) const { return !(*this == other); }
};

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
