#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "Zolva/Audio/DSP/Streams/NonFiniteSamples.h"

using Zolva::Audio::DSP::ZeroNonFiniteSamples;
using Zolva::Audio::DSP::ZeroNonFiniteSamplesPlain;

namespace {

const int kSpecialGuard = 8;
const float kSpecialGuardValue = -12345.0f;

uint32_t SpecialValueBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

} // namespace

// Each special value on its own (NaNs of both signs and the signalling NaN, both infinities, and the finite edge
// cases: the largest values, the smallest denormal, negative zero) through every check the machine runs and the
// guarded function, against the plain reference, bit for bit, over sizes around the vector widths, placed at the
// start, the middle or the end (or not at all), with guard zones on both sides that must stay untouched.
TEST(NonFiniteSamples, EachSpecialValueOnEveryPathMatchesThePlainReference)
{
    const int sizes[] = {0, 1, 3, 4, 5, 15, 16, 17, 31, 33, 64, 100, 1023, 1024};
    const float specials[] = {std::numeric_limits<float>::quiet_NaN(),
                              -std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::signaling_NaN(),
                              std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(),
                              FLT_MAX,
                              -FLT_MAX,
                              std::numeric_limits<float>::denorm_min(),
                              -0.0f};
    for (int size : sizes)
        for (float special : specials)
            for (int place = 0; place < 4; ++place)
            {
                std::vector<float> fast(size + 2 * kSpecialGuard, kSpecialGuardValue);
                for (int k = 0; k < size; ++k)
                    fast[kSpecialGuard + k] = 0.25f * (k % 7) - 0.5f;
                const int at = place == 0 ? 0 : place == 1 ? size / 2 : size - 1;
                if (size > 0 && place < 3)
                    fast[kSpecialGuard + at] = special;
                std::vector<float> plain = fast;
                const float* samples = fast.data() + kSpecialGuard;
                const bool portableFound = Zolva::Audio::DSP::HasNonFiniteSamplesPortable(samples, size);
                const auto avx2 = Zolva::Audio::DSP::GetHasNonFiniteSamplesAVX2();
                const bool avx2Found = avx2 ? avx2(samples, size) : portableFound;
                const auto avx512 = Zolva::Audio::DSP::GetHasNonFiniteSamplesAVX512();
                const bool avx512Found = avx512 ? avx512(samples, size) : portableFound;
                const bool fastFound = ZeroNonFiniteSamples(fast.data() + kSpecialGuard, size);
                const bool plainFound = ZeroNonFiniteSamplesPlain(plain.data() + kSpecialGuard, size);
                const bool nonFinite = size > 0 && place < 3 && !(special <= FLT_MAX && special >= -FLT_MAX);
                ASSERT_EQ(nonFinite, plainFound) << size << " " << special << " " << place;
                ASSERT_EQ(plainFound, fastFound) << size << " " << special << " " << place;
                ASSERT_EQ(plainFound, portableFound) << size << " " << special << " " << place;
                ASSERT_EQ(plainFound, avx2Found) << size << " " << special << " " << place;
                ASSERT_EQ(plainFound, avx512Found) << size << " " << special << " " << place;
                for (size_t k = 0; k < fast.size(); ++k)
                    ASSERT_EQ(SpecialValueBits(plain[k]), SpecialValueBits(fast[k]))
                        << "first mismatch at " << k << ", size " << size << ", special " << special;
                for (int k = 0; k < kSpecialGuard; ++k)
                {
                    ASSERT_EQ(kSpecialGuardValue, fast[k]);
                    ASSERT_EQ(kSpecialGuardValue, fast[kSpecialGuard + size + k]);
                }
                if (nonFinite)
                {
                    ASSERT_EQ(0u, SpecialValueBits(fast[kSpecialGuard + at]));
                }
            }
}
