#include "Zolva/Audio/DSP/Algorithm/PowerDecibels.h"

#include "Support/TestSeed.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>

using Zolva::Audio::DSP::Algorithm::NormalFloatPowerDecibels;
using Zolva::Audio::DSP::Algorithm::PowerDecibels;

namespace {

// Every binary exponent from `lowest` to `highest`, each with the mantissa's ends, the series' switching point and
// two random mantissas, handed to `check` as a value of T (those beyond T's range left out).
template <class T, class Check>
void ForEveryExponent(int lowest, int highest, unsigned seed, Check check)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<T> mantissa(1, 2);
    const T sqrtTwo = std::sqrt(static_cast<T>(2));
    for (int exponent = lowest; exponent <= highest; ++exponent)
    {
        const T mantissas[] = {1,
                               std::nextafter(static_cast<T>(1), static_cast<T>(2)),
                               std::nextafter(sqrtTwo, static_cast<T>(1)),
                               sqrtTwo,
                               std::nextafter(sqrtTwo, static_cast<T>(2)),
                               std::nextafter(static_cast<T>(2), static_cast<T>(1)),
                               mantissa(random),
                               mantissa(random)};
        for (T m : mantissas)
        {
            const T value = std::ldexp(m, exponent);
            if (std::isfinite(value))
                check(value, exponent);
        }
    }
}

} // namespace

// Over the normal doubles: within a billionth of a dB of 10 log10.
TEST(PowerDecibels, StaysWithinABillionthOfADecibelOverTheNormalRange)
{
    const unsigned seed = ZolvaTest::TestSeed(20261217u);
    ForEveryExponent<double>(-1022, 1023, seed, [&](double power, int exponent) {
        ASSERT_NEAR(10.0 * std::log10(power), PowerDecibels(power), 1e-9)
            << "power " << power << " (exponent " << exponent << "), seed " << seed;
    });
    EXPECT_NEAR(10.0 * std::log10(DBL_MAX), PowerDecibels(DBL_MAX), 1e-9);
    EXPECT_EQ(0.0, PowerDecibels(1.0));
    EXPECT_NEAR(-3.0102999566398120, PowerDecibels(0.5), 1e-12);
}

// Over the normal floats, the single-precision form: within a millionth of a dB of 10 log10.
TEST(PowerDecibels, FloatFormStaysWithinAMillionthOfADecibelOverTheNormalFloats)
{
    const unsigned seed = ZolvaTest::TestSeed(20261218u);
    ForEveryExponent<float>(-126, 127, seed, [&](float power, int exponent) {
        ASSERT_NEAR(10.0 * std::log10(static_cast<double>(power)), NormalFloatPowerDecibels(power), 1e-6)
            << "power " << power << " (exponent " << exponent << "), seed " << seed;
    });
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
