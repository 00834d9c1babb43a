/*
 * Checks the scan for NaN and infinite samples, and the clearing that writes zero over them,
 * against a plain reference on the same generated buffers. Each case fills a buffer with ordinary
 * values, may plant one special value, scans it while it is still unchanged, then clears one copy
 * with the fast path and one with the reference. The return values and the resulting bits, guard
 * zones included, must agree.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "Zolva/Audio/PluginHost/VSTHost/Processor/NonFiniteSamples.h"
#include "Zolva/Audio/PluginHost/VSTHost/Processor/NonFiniteScan.h"

using Zolva::Audio::VSTHost::ClearNonFiniteSamples;
using Zolva::Audio::VSTHost::ClearNonFiniteSamplesPlain;

namespace {

const int kNonFiniteGuard = 8;
const float kNonFiniteGuardValue = -12345.0f;

// Compares by bits because float comparison would hide the differences that matter here: a NaN
// never equals itself, and -0.0f equals 0.0f.
uint32_t NonFiniteTestBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

} // namespace

// Every scan this processor runs (portable, AVX2), and the clearing built on the chosen one, against the plain
// reference, bit for bit, over sizes around the vector widths, with one
// special value at the start, the middle or the end and guard zones on both sides that must stay untouched.
TEST(NonFiniteSamples, FastPathMatchesThePlainReference)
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
                // The samples start eight floats in and are followed by eight more guards, so size
                // 5 gives a vector of 21 floats.
                std::vector<float> fast(size + 2 * kNonFiniteGuard, kNonFiniteGuardValue);
                for (int k = 0; k < size; ++k)
                    fast[kNonFiniteGuard + k] = 0.25f * (k % 7) - 0.5f;
                // For size 5 the places 0, 1 and 2 give index 0, 2 and 4. Place 3 plants nothing
                // and serves as the all-finite case. With size 0 the index can be -1, so the size
                // check below must come before its use.
                const int at = place == 0 ? 0 : place == 1 ? size / 2 : size - 1;
                if (size > 0 && place < 3)
                    fast[kNonFiniteGuard + at] = special;
                // Copied before any clearing, so both versions start from identical bits.
                std::vector<float> plain = fast;
                const float* samples = fast.data() + kNonFiniteGuard;
                // Both scans have to run before the clearing below, which changes the buffer they
                // read.
                const bool portableFound = Zolva::Audio::VSTHost::HasNonFiniteSamplesPortable(samples, size);
                const auto avx2 = Zolva::Audio::VSTHost::GetAVX2NonFiniteScan();
                // On a processor without AVX2 the portable result stands in, and the AVX2
                // assertion then repeats the portable one.
                const bool avx2Runs = avx2 && __builtin_cpu_supports("avx2");
                const bool avx2Found = avx2Runs ? avx2(samples, size) : portableFound;
                const bool fastFound = ClearNonFiniteSamples(fast.data() + kNonFiniteGuard, size);
                const bool plainFound = ClearNonFiniteSamplesPlain(plain.data() + kNonFiniteGuard, size);
                // Any comparison with NaN is false, so the negated range test counts NaN as
                // non-finite along with both infinities. FLT_MAX, the denormal and -0.0f stay
                // inside the range and must survive unchanged.
                const bool nonFinite = size > 0 && place < 3 && !(special <= FLT_MAX && special >= -FLT_MAX);
                ASSERT_EQ(nonFinite, plainFound) << size << " " << special << " " << place;
                ASSERT_EQ(plainFound, fastFound) << size << " " << special << " " << place;
                ASSERT_EQ(plainFound, portableFound) << size << " " << special << " " << place;
                ASSERT_EQ(plainFound, avx2Found) << size << " " << special << " " << place;
                for (size_t k = 0; k < fast.size(); ++k)
                    ASSERT_EQ(NonFiniteTestBits(plain[k]), NonFiniteTestBits(fast[k]))
                        << "first mismatch at " << k << ", size " << size << ", special " << special;
                for (int k = 0; k < kNonFiniteGuard; ++k)
                {
                    ASSERT_EQ(kNonFiniteGuardValue, fast[k]);
                    ASSERT_EQ(kNonFiniteGuardValue, fast[kNonFiniteGuard + size + k]);
                }
                if (nonFinite)
                {
                    // All bits zero means positive zero; a result of -0.0f would fail here.
                    ASSERT_EQ(0u, NonFiniteTestBits(fast[kNonFiniteGuard + at]));
                }
            }
    // A null buffer is answered with false even when the count is not zero.
    EXPECT_FALSE(ClearNonFiniteSamples(nullptr, 4));
    EXPECT_FALSE(ClearNonFiniteSamplesPlain(nullptr, 4));
}
