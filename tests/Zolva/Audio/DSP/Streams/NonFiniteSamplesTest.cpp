#include "Zolva/Audio/DSP/Streams/NonFiniteSamples.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "Support/AllocationCounter.h"

using namespace Zolva::Audio::DSP;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInfinity = std::numeric_limits<float>::infinity();
const float kGuard = 12345.0f;
const int kGuardSamples = 8;

uint32_t Bits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// `count` finite samples (denormals, the largest values and a negative zero among them) between guard zones, with
// the given values placed at the given positions (positions past the count are skipped).
std::vector<float> Signal(int count, const std::vector<std::pair<int, float>>& placed)
{
    std::vector<float> samples(static_cast<size_t>(count + 2 * kGuardSamples), kGuard);
    const float finite[] = {0.5f, -0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::max(), 1e-30f, -3.0f};
    for (int k = 0; k < count; ++k)
        samples[static_cast<size_t>(kGuardSamples + k)] = finite[k % 7];
    for (const auto& place : placed)
        if (place.first < count)
            samples[static_cast<size_t>(kGuardSamples + place.first)] = place.second;
    return samples;
}

struct SPath
{
    const char* name;
    HasNonFiniteSamplesFunction check;
};

} // namespace

// Every check the machine runs agrees with the plain reference, and the guarded function changes exactly what the
// reference changes, over sizes around the vector widths and non-finite values at the edges and inside.
TEST(NonFiniteSamples, EveryPathMatchesThePlainReference)
{
    std::vector<SPath> paths = {{"portable", &HasNonFiniteSamplesPortable}};
    if (HasNonFiniteSamplesFunction avx2 = GetHasNonFiniteSamplesAVX2())
        paths.push_back({"avx2", avx2});
    if (HasNonFiniteSamplesFunction avx512 = GetHasNonFiniteSamplesAVX512())
        paths.push_back({"avx512", avx512});
    // Around the widths of one vector and of the four-vector steps, and the tails after each.
    const int sizes[] = {0,  1,  3,  4,   7,   8,   9,   15,  16,  17,   31,  32,  33,
                         47, 63, 64, 65, 79, 100, 127, 128, 129, 512, 1024, 1031};
    const std::vector<std::vector<std::pair<int, float>>> placements = {
        {},
        {{0, kNaN}},
        {{1030, kInfinity}, {511, -kInfinity}, {99, kNaN}, {32, kNaN}, {16, kInfinity}, {8, kNaN}, {7, -kInfinity}},
        {{48, -kInfinity}},
        {{24, kNaN}, {120, kInfinity}},
        {{2, -kNaN}},
    };
    for (int size : sizes)
        for (size_t p = 0; p < placements.size(); ++p)
        {
            // The last element of each size is the one most likely to fall into a tail.
            std::vector<std::pair<int, float>> placed = placements[p];
            if (p == 5 && size > 0)
                placed.push_back({size - 1, kInfinity});
            std::vector<float> reference = Signal(size, placed);
            const bool expected = ZeroNonFiniteSamplesPlain(reference.data() + kGuardSamples, size);
            const std::vector<float> input = Signal(size, placed);
            for (const SPath& path : paths)
                EXPECT_EQ(expected, path.check(input.data() + kGuardSamples, size))
                    << path.name << " size " << size << " placement " << p;
            std::vector<float> guarded = Signal(size, placed);
            EXPECT_EQ(expected, ZeroNonFiniteSamples(guarded.data() + kGuardSamples, size));
            for (size_t k = 0; k < guarded.size(); ++k)
                ASSERT_EQ(Bits(reference[k]), Bits(guarded[k])) << "size " << size << " placement " << p << " at " << k;
            for (int k = 0; k < kGuardSamples; ++k)
                ASSERT_EQ(kGuard, guarded[static_cast<size_t>(k)]);
        }
}

TEST(NonFiniteSamples, NullAndEmptyChangeNothingAndNothingIsAllocated)
{
    EXPECT_FALSE(ZeroNonFiniteSamples(nullptr, 4));
    EXPECT_FALSE(ZeroNonFiniteSamplesPlain(nullptr, 4));
    float one = kNaN;
    EXPECT_FALSE(ZeroNonFiniteSamples(&one, 0));
    EXPECT_FALSE(ZeroNonFiniteSamples(&one, -1));
    std::vector<float> samples(1024, 0.25f);
    samples[700] = kNaN;
    ZeroNonFiniteSamples(samples.data(), 1); // the choice of path happens once, before counting
    int allocations = -1;
    bool replaced = false;
    {
        ZolvaTest::CAllocationCounter counter;
        replaced = ZeroNonFiniteSamples(samples.data(), 1024);
        allocations = counter.GetCount();
    }
    EXPECT_EQ(0, allocations);
    EXPECT_TRUE(replaced);
    EXPECT_EQ(0.0f, samples[700]);
}
