#include "Zolva/Audio/DSP/Streams/NonFiniteSamples.h"

#include <cstdint>
#include <cstring>

namespace Zolva {
namespace Audio {
namespace DSP {

namespace {

// A float is not finite when its exponent bits are all set.
const uint32_t kNonFiniteExponent = 0x7F800000u;

bool IsNonFiniteSample(float sample)
{
    uint32_t bits;
    std::memcpy(&bits, &sample, sizeof(bits));
    return (bits & kNonFiniteExponent) == kNonFiniteExponent;
}

HasNonFiniteSamplesFunction ChooseHasNonFiniteSamples()
{
    if (HasNonFiniteSamplesFunction avx512 = GetHasNonFiniteSamplesAVX512())
        return avx512;
    if (HasNonFiniteSamplesFunction avx2 = GetHasNonFiniteSamplesAVX2())
        return avx2;
    return &HasNonFiniteSamplesPortable;
}

} // namespace

bool HasNonFiniteSamplesPortable(const float* samples, int count)
{
    // Integer operations on the bits only, without a branch, so that the loop runs in vector registers.
    uint32_t found = 0;
    for (int k = 0; k < count; ++k)
    {
        uint32_t bits;
        std::memcpy(&bits, samples + k, sizeof(bits));
        found |= static_cast<uint32_t>((bits & kNonFiniteExponent) == kNonFiniteExponent);
    }
    return found != 0;
}

bool ZeroNonFiniteSamplesPlain(float* samples, int count)
{
    if (!samples)
        return false;
    bool replaced = false;
    for (int k = 0; k < count; ++k)
        if (IsNonFiniteSample(samples[k]))
        {
            samples[k] = 0.0f;
            replaced = true;
        }
    return replaced;
}

bool ZeroNonFiniteSamples(float* samples, int count)
{
    static const HasNonFiniteSamplesFunction s_HasNonFinite = ChooseHasNonFiniteSamples();
    if (!samples || count <= 0 || !s_HasNonFinite(samples, count))
        return false;
    return ZeroNonFiniteSamplesPlain(samples, count);
}

} // namespace DSP
} // namespace Audio
} // namespace Zolva
