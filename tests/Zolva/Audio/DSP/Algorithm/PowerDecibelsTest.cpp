#include "Zolva/Audio/DSP/Algorithm/PowerDecibels.h"

#include "Support/TestSeed.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>

using Zolva::Audio::DSP::Algorithm::NormalFloatPowerDecibels;
using Zolva::Audio::DSP::Algorithm::PowerDecibels;

// Every binary exponent of the normal range, each with the mantissa's ends, the series' switching point and random
// mantissas: within a billionth of a dB of 10 log10.
TEST(PowerDecibels, StaysWithinABillionthOfADecibelOverTheNormalRange)
{
    const unsigned seed = ZolvaTest::TestSeed(20261217u);
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    const double sqrtTwo = std::sqrt(2.0);
    for (int exponent = -1022; exponent <= 1023; ++exponent)
    {
        const double scale = std::ldexp(1.0, exponent);
        const double mantissas[] = {1.0,
                                    std::nextafter(1.0, 2.0),
                                    std::nextafter(sqrtTwo, 1.0),
                                    sqrtTwo,
                                    std::nextafter(sqrtTwo, 2.0),
                                    std::nextafter(2.0, 1.0),
                                    mantissa(random),
                                    mantissa(random)};
        for (double m : mantissas)
        {
            const double power = m * scale;
            if (power > DBL_MAX)
                continue;
            ASSERT_NEAR(10.0 * std::log10(power), PowerDecibels(power), 1e-9)
                << "power " << power << " (exponent " << exponent << "), seed " << seed;
        }
    }
    EXPECT_NEAR(10.0 * std::log10(DBL_MAX), PowerDecibels(DBL_MAX), 1e-9);
    EXPECT_EQ(0.0, PowerDecibels(1.0));
    EXPECT_NEAR(-3.0102999566398120, PowerDecibels(0.5), 1e-12);
}

// Every binary exponent of the normal floats, each with the mantissa's ends, the series' switching point and random
// mantissas: within a millionth of a dB of 10 log10.
TEST(PowerDecibels, FloatFormStaysWithinAMillionthOfADecibelOverTheNormalFloats)
{
    const unsigned seed = ZolvaTest::TestSeed(20261218u);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> mantissa(1.0f, 2.0f);
    const float sqrtTwo = std::sqrt(2.0f);
    for (int exponent = -126; exponent <= 127; ++exponent)
    {
        const float mantissas[] = {1.0f,
                                   std::nextafter(1.0f, 2.0f),
                                   std::nextafter(sqrtTwo, 1.0f),
                                   sqrtTwo,
                                   std::nextafter(sqrtTwo, 2.0f),
                                   std::nextafter(2.0f, 1.0f),
                                   mantissa(random),
                                   mantissa(random)};
        for (float m : mantissas)
        {
            const float power = std::ldexp(m, exponent);
            ASSERT_NEAR(10.0 * std::log10(static_cast<double>(power)), NormalFloatPowerDecibels(power), 1e-6)
                << "power " << power << " (exponent " << exponent << "), seed " << seed;
        }
    }
    EXPECT_EQ(0.0, NormalFloatPowerDecibels(1.0f));
    EXPECT_NEAR(-3.0102999566398120, NormalFloatPowerDecibels(0.5f), 1e-12);
}

TEST(PowerDecibels, ArgumentsOutsideTheNormalRangeGiveTheLibraryResults)
{
    const double denormal = std::numeric_limits<double>::denorm_min() * 12345.0;
    for (double power : {denormal, 0.0, -0.0, std::numeric_limits<double>::infinity()})
        EXPECT_EQ(10.0 * std::log10(power), PowerDecibels(power)) << power;
    EXPECT_TRUE(std::isnan(PowerDecibels(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_TRUE(std::isnan(PowerDecibels(-2.0)));
}
