#include "Zolva/Audio/PluginHost/VSTHost/Processor/NonFiniteSamples.h"

#include <cstdint>
#include <cstring>

namespace Zolva {
namespace Audio {
namespace VSTHost {

namespace {

// The exponent bits of a float: all set for NaN and the infinities only.
const uint32_t kNonFiniteExponent = 0x7F800000u;

inline bool IsNonFiniteSampleBits(uint32_t bits) { return (bits & kNonFiniteExponent) == kNonFiniteExponent; }

} // namespace

bool ClearNonFiniteSamples(float* data, int count)
{
    if (!data || count < 1)
        return false;
    // A first pass over the bit patterns (which the compiler can vectorise), and the writing pass only when it
    // found something: ordinary blocks cost one read.
    uint32_t found = 0;
    for (int i = 0; i < count; ++i)
    {
        uint32_t bits;
        std::memcpy(&bits, data + i, sizeof(bits));
        found |= static_cast<uint32_t>(IsNonFiniteSampleBits(bits));
    }
    if (!found)
        return false;
    for (int i = 0; i < count; ++i)
    {
        uint32_t bits;
        std::memcpy(&bits, data + i, sizeof(bits));
        if (IsNonFiniteSampleBits(bits))
            data[i] = 0.0f;
    }
    return true;
}

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
