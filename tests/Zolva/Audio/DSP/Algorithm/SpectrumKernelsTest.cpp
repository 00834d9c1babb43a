/*
 * Checks each set of spectrum kernels the running processor offers against plain scalar loops,
 * comparing window, power and level arrays bit by bit and the loudest power by value. The Plain
 * functions define the expected rounding, comparison and NaN behaviour. For each variant and span,
 * one random generator supplies the inputs, both forms work on identically filled buffers, and
 * FirstMismatch compares whole buffers so that elements around the span act as guards. Powers and
 * held levels are updated in place, so each form needs its own copy of the starting values.
 */
#include "Zolva/Audio/DSP/Algorithm/SpectrumKernels.h"

#include "Zolva/Audio/DSP/Algorithm/PowerDecibels.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using namespace Zolva::Audio::DSP::Algorithm;

namespace {

// The loops as the analyser wrote them element by element: the yardstick of every variant.
void PlainWindow(double* frame, const double* window, const float* x, int count)
{
    for (int i = 0; i < count; ++i)
        frame[i] = window[i] * static_cast<double>(x[i]);
}

// Bin j reads the pair spectrum[2j], spectrum[2j + 1] and updates powers[j] in place, so the old
// power is an input as well as the place of the result.
void PlainPowers(float* powers, const double* spectrum, int first, int end, double scale, float attack,
                 float release)
{
    for (int j = first; j < end; ++j)
    {
        // The sum is formed in double and rounded to float before scaling. A variant that skips
        // this rounding, or fuses a multiplication with the addition, can differ in the last bit.
        const float squared = static_cast<float>(spectrum[2 * j] * spectrum[2 * j] +
                                                 spectrum[2 * j + 1] * spectrum[2 * j + 1]);
        const double target = static_cast<double>(squared) * scale;
        const double previous = static_cast<double>(powers[j]);
        // The coefficient is the share of the old distance that remains: from 1 towards a target
        // of 0, a release of 0.97 leaves 0.97, while an attack of 0 lands on the target at once.
        const double coefficient = target >= previous ? attack : release;
        const float power = static_cast<float>(target + (previous - target) * coefficient);
        // Results below the smallest normal float become zero, so a long release ends at 0 instead
        // of lingering in subnormal values.
        powers[j] = std::fabs(power) < FLT_MIN ? 0.0f : power;
    }
}

float PlainLoudest(const float* powers, int count)
{
    // Starting at zero makes an empty span return 0, and a NaN never replaces the maximum because
    // its comparison is false.
    float loudest = 0.0f;
    for (int i = 0; i < count; ++i)
        if (powers[i] > loudest)
            loudest = powers[i];
    return loudest;
}

void PlainLevels(const float* powers, int count, double threshold, double floorDb, double decay, double* instant,
                 double* held)
{
    for (int i = 0; i < count; ++i)
    {
        const double level =
            static_cast<double>(powers[i]) >= threshold ? NormalFloatPowerDecibels(powers[i]) : floorDb;
        // The held level drops by decay unless the new level is higher: from -150 with a decay of
        // 0.125, a level of -200 leaves -150.125 and a level of -20 gives -20.
        const double falling = held[i] - decay;
        held[i] = falling > level ? falling : level;
        instant[i] = level;
    }
}

// The index of the first value whose bits differ (guard values included), or -1; a size mismatch reads as 0.
template <class T>
long FirstMismatch(const std::vector<T>& a, const std::vector<T>& b)
{
    if (a.size() != b.size())
        return 0;
    // Comparing bytes tells 0.0 from -0.0, which == would accept as equal.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i], &b[i], sizeof(T)) != 0)
            return static_cast<long>(i);
    return -1;
}

// Powers over the range the analyser meets: zeros, the smallest normal floats, quiet and loud bins.
std::vector<float> Powers(int count, std::mt19937& random)
{
    std::uniform_real_distribution<float> exponent(-40.0f, 2.0f);
    std::vector<float> powers(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        // One draw in eight gives zero and one in eight gives 1 to 7 times FLT_MIN; the others
        // spread evenly over the exponent, so quiet bins are as common as loud ones.
        const unsigned kind = random() % 8;
        powers[static_cast<size_t>(i)] = kind == 0 ? 0.0f : kind == 1 ? FLT_MIN * (1.0f + (random() % 7))
                                                                      : std::pow(10.0f, exponent(random));
    }
    return powers;
}

// The sizes and starts of the table: empty, shorter than a vector, whole and partial vectors, unaligned starts.
struct Span
{
    // Elements skipped before the span, which shifts the data pointers and leaves guards in front.
    int offset;
    int count;
};

const Span kSpans[] = {{0, 0}, {0, 1}, {1, 3}, {0, 7}, {3, 8}, {0, 15}, {1, 16}, {0, 17},
                       {5, 31}, {0, 64}, {7, 100}, {0, 1022}, {1, 1023}, {0, 4097}};

} // namespace

// Every variant this processor runs gives the bits of the plain loops over a table of sizes and starts, and writes
// nothing outside its span; the widest one is what the analyser runs.
TEST(SpectrumKernels, EveryVariant_MatchesThePlainLoopsBitForBit)
{
    ASSERT_GE(GetSpectrumKernelsCount(), 1);
#if defined(__x86_64__)
    // One variant for each instruction set this processor runs: none of them was built empty.
    EXPECT_EQ(1 + (__builtin_cpu_supports("avx2") ? 1 : 0) + (__builtin_cpu_supports("avx512f") ? 1 : 0),
              GetSpectrumKernelsCount());
#endif
    // The last index must be the very object the default getter returns; the indexes just outside
    // the range must give null.
    EXPECT_EQ(GetSpectrumKernelsVariant(GetSpectrumKernelsCount() - 1), &GetSpectrumKernels());
    EXPECT_EQ(nullptr, GetSpectrumKernelsVariant(GetSpectrumKernelsCount()));
    EXPECT_EQ(nullptr, GetSpectrumKernelsVariant(-1));
    std::mt19937 random(20261217u);
    for (int v = 0; v < GetSpectrumKernelsCount(); ++v)
    {
        const CSpectrumKernels& kernels = *GetSpectrumKernelsVariant(v);
        for (const Span& span : kSpans)
        {
            SCOPED_TRACE(testing::Message() << kernels.name << ", offset " << span.offset << ", count "
                                            << span.count);
            // Nine elements follow the span: offset 7 and count 100 give 116 elements, with guards
            // at 0 to 6 and 107 to 115.
            const int size = span.offset + span.count + 9;

            std::vector<float> x(static_cast<size_t>(size));
            std::vector<double> window(static_cast<size_t>(size));
            std::uniform_real_distribution<float> sample(-1.5f, 1.5f);
            for (int i = 0; i < size; ++i)
            {
                // 1e-41f is subnormal as a float but normal once widened to double, so a kernel
                // that treats such inputs as zero fails here.
                x[static_cast<size_t>(i)] = i % 11 == 3 ? 1e-41f : sample(random);
                window[static_cast<size_t>(i)] = 0.5 - 0.5 * std::cos(0.01 * i);
            }
            // The products stay within ±1.5, so -7.5 cannot be mistaken for a written result.
            std::vector<double> expected(static_cast<size_t>(size), -7.5), actual = expected;
            PlainWindow(expected.data() + span.offset, window.data() + span.offset, x.data() + span.offset,
                        span.count);
            kernels.window(actual.data() + span.offset, window.data() + span.offset, x.data() + span.offset,
                           span.count);
            EXPECT_EQ(-1, FirstMismatch(expected, actual)) << "window";

            // A spectrum of loud, quiet and silent bins, and powers to follow from, rising and falling.
            std::vector<double> spectrum(2 * static_cast<size_t>(size));
            // Both parts of a bin share one class: bins 0, 5, 10 are silent, and others divisible
            // by 3 are scaled by 1e-19, whose scaled power falls below FLT_MIN and exercises the
            // flush to zero.
            std::uniform_real_distribution<double> part(-1.0, 1.0);
            for (size_t i = 0; i < spectrum.size(); ++i)
                spectrum[i] = (i / 2) % 5 == 0 ? 0.0 : part(random) * ((i / 2) % 3 == 0 ? 1e-19 : 300.0);
            for (const float attack : {0.0f, 0.25f})
            {
                std::vector<float> plain = Powers(size, random), fast = plain;
                const double scale = 4.0 / (2048.0 * 2048.0);
                PlainPowers(plain.data(), spectrum.data(), span.offset, span.offset + span.count, scale, attack,
                            0.97f);
                // Unlike the other kernels, this one takes unshifted arrays and absolute bin
                // bounds, since first also selects the spectrum pair.
                kernels.powers(fast.data(), spectrum.data(), span.offset, span.offset + span.count, scale, attack,
                               0.97f);
                EXPECT_EQ(-1, FirstMismatch(plain, fast)) << "powers, attack " << attack;
            }

            std::vector<float> powers = Powers(size, random);
            EXPECT_EQ(PlainLoudest(powers.data() + span.offset, span.count),
                      kernels.loudest(powers.data() + span.offset, span.count));
            // Not-a-number values are passed over, as the plain loop does.
            if (span.count > 2)
            {
                // The middle of the span is always inside it: offset 1 and count 3 put the NaN at
                // index 2.
                powers[static_cast<size_t>(span.offset + span.count / 2)] = std::numeric_limits<float>::quiet_NaN();
                EXPECT_EQ(PlainLoudest(powers.data() + span.offset, span.count),
                          kernels.loudest(powers.data() + span.offset, span.count));
            }
            // Fresh powers remove the NaN before the level checks.
            powers = Powers(size, random);

            // The lowest threshold lets every normal power through and sends zeros to the floor;
            // 0.3 sends most bins there.
            for (const double threshold : {FLT_MIN * 0.5, 1e-12, 0.3})
            {
                // Held levels start between -150 and 10, above the floor of -200, so bins at the
                // floor test the decay while louder ones can replace the held value.
                std::vector<double> instant(static_cast<size_t>(size), 3.5), held(static_cast<size_t>(size));
                for (int i = 0; i < size; ++i)
                    held[static_cast<size_t>(i)] = -150.0 + (i % 17) * 10.0;
                std::vector<double> fastInstant = instant, fastHeld = held;
                PlainLevels(powers.data() + span.offset, span.count, threshold, -200.0, 0.125,
                            instant.data() + span.offset, held.data() + span.offset);
                kernels.levels(powers.data() + span.offset, span.count, threshold, -200.0, 0.125,
                               fastInstant.data() + span.offset, fastHeld.data() + span.offset);
                EXPECT_EQ(-1, FirstMismatch(instant, fastInstant)) << "levels, threshold " << threshold;
                EXPECT_EQ(-1, FirstMismatch(held, fastHeld)) << "held levels, threshold " << threshold;
            }
        }
    }
}
