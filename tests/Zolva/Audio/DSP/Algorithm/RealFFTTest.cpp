/*
 * Checks the in-place real transform against closed forms, a slow reference and its own inverse,
 * and then its variants against the portable path. A direction of +1 goes forward and -1 back,
 * without scaling by the length, so a round trip multiplies the input by n / 2. The caller owns
 * the work areas, and their first two integers tell which tables are built: 0 in the first asks
 * for a build, and a quarter of the length is stored afterwards. Most tests therefore go through
 * WorkAreas, which sizes these areas tightly and puts guards behind them.
 */
#include "Zolva/Audio/DSP/Algorithm/RealFFT.h"

#include "Zolva/Audio/DSP/Algorithm/ReferenceDFT.h"
#include "Zolva/Audio/DSP/Algorithm/SplitRadixFFT.h"
#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

using Zolva::Audio::DSP::Algorithm::RealFFT;
using namespace ZolvaTest;

namespace {

// The seed of the randomised tests: gtest's --gtest_random_seed=N replays a run, 0 (the default) uses a fixed seed.
unsigned TestSeed()
{
    const int seed = ::testing::UnitTest::GetInstance()->random_seed();
    return seed ? static_cast<unsigned>(seed) : 20250117u;
}

std::vector<double> RandomSamples(int n, std::mt19937& random)
{
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<double> x(n);
    for (double& v : x)
        v = uniform(random);
    return x;
}

// Work areas of the smallest sizes the routine may rely on (2 + sqrt(n/2) ints, n/2 doubles), followed by guard
// values that must stay untouched; the integers start with 0 (tables not built).
struct WorkAreas
{
    static constexpr int kGuard = 4;
    // Odd values that a table of cosines, sines or offsets would not hold by chance, so a write
    // past the end is noticed.
    static constexpr double kTableGuard = -12345.678;
    static constexpr int kIntegerGuard = -777;

    // For n 8 this gives 2 + sqrt(4) = 4 integers and 4 doubles. The parts in use start with guard
    // values too, apart from the two zeros, so a transform that skipped the build would compute
    // with nonsense.
    explicit WorkAreas(int n)
        : integerCount(2 + static_cast<int>(std::ceil(std::sqrt(n / 2.0)))), tableCount(std::max(n / 2, 1)),
          integers(integerCount + kGuard, kIntegerGuard), table(tableCount + kGuard, kTableGuard)
    {
        integers[0] = 0;
        integers[1] = 0;
    }

    // The index of the first guard value that changed, or -1.
    int FirstTouchedGuard() const
    {
        // The guards begin right behind the counted part of each vector, and one index checks both
        // vectors at once.
        for (int i = 0; i < kGuard; ++i)
            if (integers[integerCount + i] != kIntegerGuard || table[tableCount + i] != kTableGuard)
                return i;
        return -1;
    }

    // The two counts must stay declared before the vectors: members are initialised in this order,
    // and the vectors' sizes are computed from them.
    int integerCount;
    int tableCount;
    std::vector<int> integers;
    std::vector<double> table;
};

// The largest |actual - expected| relative to the largest |expected|, with the index of that difference.
struct Deviation
{
    double relative = 0.0;
    // Stays -1 until a first element has been compared.
    int index = -1;
};

// Works in long double, so that a reference more precise than double is not rounded before the
// subtraction.
template <class T>
Deviation CompareWith(const std::vector<double>& actual, const std::vector<T>& expected)
{
    long double largest = 0.0L;
    for (const T& e : expected)
        largest = std::max(largest, std::fabs(static_cast<long double>(e)));
    Deviation deviation;
    for (size_t i = 0; i < actual.size(); ++i)
    {
        const long double difference = std::fabs(static_cast<long double>(actual[i]) - expected[i]);
        // For an expected signal of zeros there is nothing to divide by, and the plain difference
        // is used.
        const double relative = static_cast<double>(largest > 0 ? difference / largest : difference);
        // The index test takes in the first element even if it matches exactly, so equal data give
        // index 0 and not -1. Ties keep the earlier index.
        if (relative > deviation.relative || deviation.index < 0)
        {
            deviation.relative = relative;
            deviation.index = static_cast<int>(i);
        }
    }
    return deviation;
}

std::vector<int> PowersOfTwo(int from, int to)
{
    std::vector<int> sizes;
    for (int n = from; n <= to; n *= 2)
        sizes.push_back(n);
    return sizes;
}

// The forward transform of `input` against the reference spectrum.
Deviation ForwardDeviation(const std::vector<double>& input, WorkAreas& work)
{
    // The transform overwrites its data, and the input is still needed for the reference.
    std::vector<double> data = input;
    RealFFT(static_cast<int>(input.size()), +1, data.data(), work.integers.data(), work.table.data());
    return CompareWith(data, ReferencePackedSpectrum(input));
}

// The forward then inverse transform of `input` against n/2 times the input.
Deviation RoundTripDeviation(const std::vector<double>& input, WorkAreas& work)
{
    const int n = static_cast<int>(input.size());
    std::vector<double> data = input;
    RealFFT(n, +1, data.data(), work.integers.data(), work.table.data());
    // Uses the tables that the forward call has just built or found in the same work areas.
    RealFFT(n, -1, data.data(), work.integers.data(), work.table.data());
    std::vector<double> expected(n);
    for (int j = 0; j < n; ++j)
        expected[j] = input[j] * (n / 2);
    return CompareWith(data, expected);
}

TEST(RealFFT, ShortestLengths_MatchTheirClosedForms)
{
    struct Case
    {
        int direction;
        std::vector<double> input;
        std::vector<double> expected;
    };
    // Two values go forward to (x0 + x1, x0 - x1) and back to half of that: 3 and 5 give 8 and -2,
    // or 4 and -1. At this length the round trip factor n / 2 is 1.
    const Case cases[] = {
        {+1, {3.0, 5.0}, {8.0, -2.0}},
        {-1, {3.0, 5.0}, {4.0, -1.0}},
        // (x0 + x1 + x2 + x3, x0 - x1 + x2 - x3, x0 - x2, x1 - x3)
        {+1, {1.0, 2.0, 4.0, 8.0}, {15.0, -5.0, -3.0, -6.0}},
        // The inverse of that spectrum is twice the input.
        {-1, {15.0, -5.0, -3.0, -6.0}, {2.0, 4.0, 8.0, 16.0}},
    };
    for (const Case& c : cases)
    {
        const int n = static_cast<int>(c.input.size());
        WorkAreas work(n);
        std::vector<double> data = c.input;
        RealFFT(n, c.direction, data.data(), work.integers.data(), work.table.data());
        // Compared exactly, as these small whole numbers and halves have no rounding in binary.
        EXPECT_EQ(c.expected, data) << "n " << n << ", direction " << c.direction;
    }
}

TEST(RealFFT, CosineAndSine_LandInTheirBinWithThePackedSign)
{
    const double amplitude = 0.75;
    for (int n : {8, 16, 64, 1024})
        for (int k : {1, 3, n / 4, n / 2 - 1})
        {
            WorkAreas work(n);
            std::vector<double> cosine(n), sine(n);
            for (int j = 0; j < n; ++j)
            {
                // The product is reduced modulo n before the division, so the angle stays below
                // one turn and keeps its precision. For n 1024, k 511 and j 1023 it is 522753,
                // which becomes 513. The wide type keeps the product from overflowing.
                const double angle = 2.0 * kReferencePi * ((static_cast<long long>(j) * k) % n) / n;
                cosine[j] = amplitude * std::cos(angle);
                sine[j] = amplitude * std::sin(angle);
            }
            RealFFT(n, +1, cosine.data(), work.integers.data(), work.table.data());
            RealFFT(n, +1, sine.data(), work.integers.data(), work.table.data());
            // A tone of amplitude a sums to a * n / 2 in its bin; 0.75 at n 8 gives 3.
            const double peak = amplitude * n / 2;
            const double tolerance = 1e-12 * peak;
            for (int i = 0; i < n; ++i)
            {
                // Bin k has its real part at 2k and its imaginary part at 2k + 1. The sine's peak
                // is expected with a plus sign, which fixes the sign convention of the forward
                // direction.
                EXPECT_NEAR(i == 2 * k ? peak : 0.0, cosine[i], tolerance) << "cosine n " << n << " k " << k << " at " << i;
                EXPECT_NEAR(i == 2 * k + 1 ? peak : 0.0, sine[i], tolerance) << "sine n " << n << " k " << k << " at " << i;
            }
        }
}

TEST(RealFFT, EveryLength_AgreesWithTheReferenceBothWays)
{
    const unsigned seed = TestSeed();
    std::mt19937 random(seed);
    for (int n : PowersOfTwo(2, 65536))
    {
        // Fresh work areas for each length, so the forward call has to build the tables for
        // exactly this n, and the inverse then uses them.
        WorkAreas work(n);
        const Deviation forward = ForwardDeviation(RandomSamples(n, random), work);
        EXPECT_LE(forward.relative, 1e-12) << "forward, n " << n << ", first worst index " << forward.index << ", seed "
                                           << seed;

        // A random packed spectrum through the inverse.
        const std::vector<double> spectrum = RandomSamples(n, random);
        std::vector<double> data = spectrum;
        RealFFT(n, -1, data.data(), work.integers.data(), work.table.data());
        const Deviation inverse = CompareWith(data, ReferencePackedInverse(spectrum));
        EXPECT_LE(inverse.relative, 1e-12) << "inverse, n " << n << ", first worst index " << inverse.index << ", seed "
                                           << seed;

        EXPECT_EQ(-1, work.FirstTouchedGuard()) << "n " << n;
        // From 4 values on, both integers hold a quarter of the length, for instance 256 after n
        // 1024. The length 2 is left out of this rule.
        if (n >= 4)
        {
            EXPECT_EQ(n / 4, work.integers[0]) << n;
            EXPECT_EQ(n / 4, work.integers[1]) << n;
        }
    }
}

TEST(RealFFT, ForwardThenInverse_ReturnsHalfTheLengthTimesTheInput)
{
    // The offset gives this test other samples than its neighbours while one seed still replays
    // them all.
    const unsigned seed = TestSeed() + 1;
    std::mt19937 random(seed);
    for (int n : PowersOfTwo(2, 65536))
    {
        WorkAreas work(n);
        const Deviation deviation = RoundTripDeviation(RandomSamples(n, random), work);
        EXPECT_LE(deviation.relative, 1e-12) << "n " << n << ", worst index " << deviation.index << ", seed " << seed;
    }
}

// A table built for a long transform serves every shorter one without a rebuild; a longer transform rebuilds it, and
// work integer 0 set to 0 forces a rebuild over whatever the table holds.
TEST(RealFFT, TableProtocol_LongTablesServeShortTransformsAndZeroForcesRebuild)
{
    const unsigned seed = TestSeed() + 2;
    std::mt19937 random(seed);
    // Sized for the longest transform used below: 2 + 46 integers and 2048 doubles.
    WorkAreas work(4096);
    // Runs a forward transform and a round trip over the shared work areas, so the state left by
    // one step is what the next one meets.
    auto check = [&](int n, const char* step) {
        EXPECT_LE(ForwardDeviation(RandomSamples(n, random), work).relative, 1e-12) << step << ", n " << n << ", seed " << seed;
        EXPECT_LE(RoundTripDeviation(RandomSamples(n, random), work).relative, 1e-12)
            << step << ", n " << n << ", seed " << seed;
    };

    check(256, "first build");
    EXPECT_EQ(64, work.integers[0]);
    EXPECT_EQ(64, work.integers[1]);
    // A transform of 256 values uses 256 / 2 = 128 table entries. They are saved here to prove
    // later that shorter transforms leave them alone.
    const std::vector<double> tableFor256(work.table.begin(), work.table.begin() + 128);

    for (int n : {2, 4, 8, 16, 32, 64, 128})
    {
        check(n, "shorter");
        EXPECT_EQ(64, work.integers[0]) << n;
        EXPECT_EQ(64, work.integers[1]) << n;
    }
    EXPECT_TRUE(std::equal(tableFor256.begin(), tableFor256.end(), work.table.begin())) << "shorter transforms wrote";

    // The stored 64 is less than the 1024 needed, so the tables are built again without any reset
    // by the caller.
    check(4096, "longer");
    EXPECT_EQ(1024, work.integers[0]);
    EXPECT_EQ(1024, work.integers[1]);
    check(512, "shorter after the longer one");
    EXPECT_EQ(1024, work.integers[0]);

    // Both fills stop at the counted sizes and spare the guards. They replace the tables with
    // values that would ruin any transform that still read them.
    std::fill(work.table.begin(), work.table.begin() + work.tableCount, 3.0);
    std::fill(work.integers.begin() + 2, work.integers.begin() + work.integerCount, 5);
    // Integer 1 keeps its old 1024 on purpose. The rebuild must set both integers to 1024 / 4 =
    // 256, less than before, so the tables now fit the present length and not the longest one
    // seen.
    work.integers[0] = 0;
    check(1024, "forced rebuild");
    EXPECT_EQ(256, work.integers[0]);
    EXPECT_EQ(256, work.integers[1]);
    EXPECT_EQ(-1, work.FirstTouchedGuard());
}

// Every variant this processor runs gives the same bits as the portable path, also with tables built for a longer
// transform (the second pass), and none writes outside the data; RealFFT runs the last variant.
TEST(RealFFT, EveryVariant_MatchesThePortablePathBitForBit)
{
    using namespace Zolva::Audio::DSP::Algorithm::SplitRadixFFT;
    const unsigned seed = TestSeed() + 3;
    std::mt19937 random(seed);
    const int guard = 8;
    const double guardValue = -9.75;
    ASSERT_GE(GetVariantCount(), 1);
    const char* name = nullptr;
    // Variant 0 is the portable path itself, the yardstick for the others.
    ASSERT_EQ(&PortableRealFFT, GetVariant(0, &name));
    for (int variant = 0; variant < GetVariantCount(); ++variant)
    {
        const TransformFunction transform = GetVariant(variant, &name);
        std::printf("variant %d: %s\n", variant, name);
        // The two sides have separate work areas, so a variant relies on tables from its own calls
        // and not on those of the portable path. Both are sized for the longest length and kept
        // over the two passes.
        WorkAreas fastWork(65536), portableWork(65536);
        // The first pass goes upwards and rebuilds the tables as the lengths grow. The second
        // starts again at 2 with the tables for 65536 in place.
        for (int pass = 0; pass < 2; ++pass)
            for (int n : PowersOfTwo(2, 65536))
                for (int direction : {+1, -1})
                {
                    std::vector<double> fast = RandomSamples(n + 2 * guard, random);
                    // The guards are part of the buffers that are compared, and all copies are
                    // made after they are set.
                    std::fill(fast.begin(), fast.begin() + guard, guardValue);
                    std::fill(fast.end() - guard, fast.end(), guardValue);
                    std::vector<double> portable = fast;
                    std::vector<double> dispatched = fast;
                    transform(n, direction, fast.data() + guard, fastWork.integers.data(), fastWork.table.data());
                    PortableRealFFT(n, direction, portable.data() + guard, portableWork.integers.data(),
                                    portableWork.table.data());
                    // Comparing bytes tells 0.0 from -0.0, which == would not. The message
                    // subtracts the guard, so a negative index or one from n on means a write
                    // outside the data.
                    const auto mismatch =
                        std::mismatch(fast.begin(), fast.end(), portable.begin(),
                                      [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; });
                    ASSERT_TRUE(mismatch.first == fast.end())
                        << name << ", n " << n << ", direction " << direction << ", pass " << pass
                        << ", first mismatch at data index " << (mismatch.first - fast.begin()) - guard << ": "
                        << *mismatch.first << " vs " << *mismatch.second << ", seed " << seed;
                    // RealFFT is tried once for each length and direction, against the last
                    // variant, and gets work areas of its own so that it builds its tables itself.
                    if (variant == GetVariantCount() - 1 && pass == 0)
                    {
                        WorkAreas work(n);
                        RealFFT(n, direction, dispatched.data() + guard, work.integers.data(), work.table.data());
                        EXPECT_EQ(0, std::memcmp(fast.data(), dispatched.data(), fast.size() * sizeof(double)))
                            << "RealFFT, n " << n;
                    }
                }
        EXPECT_EQ(-1, fastWork.FirstTouchedGuard()) << name;
    }
}

// The reordering after the complex stage moves the value at index i to the index with i's bits reversed, for every
// length up to 2^16 (by 4 x 4 blocks from 16 values on, the block that is its own reverse included), and touches
// nothing outside the m values.
TEST(RealFFT, BitReverse_MovesEveryValueToItsReversedIndex)
{
    using Zolva::Audio::DSP::Algorithm::SplitRadixFFT::BitReverse;
    for (int m = 1; m <= 65536; m *= 2)
    {
        // The base-2 logarithm of m; it is 0 for m 1, where the single value stays in place.
        int bits = 0;
        while ((1 << bits) < m)
            ++bits;
        // The m complex values belong to a real transform of 2m values, so the work areas are
        // sized for that length.
        WorkAreas work(2 * m);
        // Two guard doubles on either side of the 2m doubles of data.
        std::vector<double> data(2 * m + 4, -3.5);
        for (int i = 0; i < m; ++i)
        {
            // The two parts of a value are i and -i, so a swap that moves one part without the
            // other is caught as well.
            data[2 + 2 * i] = i;
            data[2 + 2 * i + 1] = -i;
        }
        // The offsets the table protocol builds are what the reordering may read.
        std::vector<double> scratch(2 * m, 0.0);
        // The zeros are transformed just for the tables; the result in scratch is not looked at.
        RealFFT(2 * m, +1, scratch.data(), work.integers.data(), work.table.data());
        BitReverse(data.data() + 2, m, work.integers.data());
        int wrong = 0;
        // Gives up after five wrong values, as one mistake could otherwise report thousands.
        for (int i = 0; i < m && wrong < 5; ++i)
        {
            // With m 8 the index 1 is 001 and reverses to 100, which is 4. Reversing twice gives
            // the index back, so the place i must hold the value that started at its reversed
            // index.
            int reversed = 0;
            for (int b = 0; b < bits; ++b)
                reversed |= ((i >> b) & 1) << (bits - 1 - b);
            if (data[2 + 2 * i] != reversed || data[2 + 2 * i + 1] != -reversed)
            {
                ADD_FAILURE() << "m " << m << ": index " << i << " holds " << data[2 + 2 * i] << ", expected " << reversed;
                ++wrong;
            }
        }
        EXPECT_EQ(-3.5, data[0]) << m;
        EXPECT_EQ(-3.5, data[1]) << m;
        EXPECT_EQ(-3.5, data[2 * m + 2]) << m;
        EXPECT_EQ(-3.5, data[2 * m + 3]) << m;
    }
}

TEST(RealFFT, BuildingAndTransforming_AllocateNothing)
{
    const int n = 8192;
    WorkAreas work(n);
    std::vector<double> data(n, 0.25);
    // Starts after the work areas and data exist. The first call builds the tables and the second
    // finds them ready, so both cases are counted.
    CAllocationCounter counter;
    RealFFT(n, +1, data.data(), work.integers.data(), work.table.data());
    RealFFT(n, -1, data.data(), work.integers.data(), work.table.data());
    EXPECT_EQ(0, counter.GetCount());
}

} // namespace
