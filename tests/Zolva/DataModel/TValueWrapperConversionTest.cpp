/*
 * Checks the conversions between a double and the type a wrapped value really has, in both
 * directions. ToSetValue narrows a double to an integer, bool or float and has to give a defined
 * result for NaN, infinities and numbers out of range. ToValue widens numbers and enumerators back
 * to double, and text passes through both ways as the same pointer.
 */
#include "Zolva/DataModel/TValueWrapperConversion.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

using Zolva::DataModel::TValueWrapperConversion;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The values skip 1, so a conversion that used an enumerator's position instead of its value would
// give 1 for StyleThird, not 2.
enum EStyle
{
    StyleFirst = 0,
    StyleThird = 2
};

enum class EWide : unsigned int
{
    // Above INT_MAX: read as a signed 32-bit integer it would come out as -294967296.
    Big = 4000000000u
};

enum ESigned
{
    SignedNone = -1,
    SignedFirst = 0
};

} // namespace

// Fractions are dropped towards zero, numbers out of range stop at the nearest limit, and NaN
// gives 0. A plain cast is undefined for the last two groups. The cases at the edge, such as
// 2147483647.9, are beyond the limit only by their fraction, so truncating already brings them to
// INT_MAX.
TEST(TValueWrapperConversionTest, ToSetValue_IntTruncatesAndStaysInRange)
{
    struct SCase
    {
        double m_Value;
        int m_Expected;
    };
    const SCase cases[] = {
        {15.9, 15},       {-0.5, 0},        {2.9, 2},         {-2.9, -2},      {0.0, 0},
        {kNaN, 0},        {kInf, INT_MAX},  {-kInf, INT_MIN}, {1e10, INT_MAX}, {-1e10, INT_MIN},
        {2147483647.9, INT_MAX}, {-2147483648.9, INT_MIN}, {-2147483647.5, -2147483647},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_Value);
        EXPECT_EQ(c.m_Expected, TValueWrapperConversion<int>::ToSetValue<int>(c.m_Value));
    }
}

TEST(TValueWrapperConversionTest, ToSetValue_OtherIntegerTypesStayInTheirRange)
{
    EXPECT_EQ(0u, TValueWrapperConversion<unsigned>::ToSetValue<unsigned>(-5.0));
    EXPECT_EQ(UINT_MAX, TValueWrapperConversion<unsigned>::ToSetValue<unsigned>(1e20));
    // 9.3e18 lies just above 2^63, about 9.22e18. INT64_MAX itself has no exact double and rounds
    // up to 2^63, which makes this limit easy to get wrong.
    EXPECT_EQ(INT64_MAX, TValueWrapperConversion<int64_t>::ToSetValue<int64_t>(9.3e18));
    EXPECT_EQ(INT64_MIN, TValueWrapperConversion<int64_t>::ToSetValue<int64_t>(-kInf));
    EXPECT_EQ(int64_t(1) << 62, TValueWrapperConversion<int64_t>::ToSetValue<int64_t>(std::ldexp(1.0, 62)));
    // Clamped to the type's own range. Narrowing through int would keep only the low byte and give
    // -44.
    EXPECT_EQ(-128, TValueWrapperConversion<signed char>::ToSetValue<signed char>(-300.0));
}

// NaN counts as false here, although C++ itself converts NaN to true. 0.2 would be lost by
// truncating to an integer first, and 1e-300 by going through float.
TEST(TValueWrapperConversionTest, ToSetValue_BoolIsTrueForAnyNonZeroNumber)
{
    struct SCase
    {
        double m_Value;
        bool m_Expected;
    };
    const SCase cases[] = {{0.0, false}, {-0.0, false}, {kNaN, false}, {0.2, true},
                           {-1.0, true}, {kInf, true},  {1e-300, true}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_Value);
        EXPECT_EQ(c.m_Expected, TValueWrapperConversion<bool>::ToSetValue<bool>(c.m_Value));
    }
}

TEST(TValueWrapperConversionTest, ToSetValue_FloatRoundsToTheNearestFloat)
{
    // The midpoint between FLT_MAX, which is 2^128 - 2^104, and 2^128. From here on rounding to
    // nearest gives infinity; a step of 2^80 closer to zero still gives FLT_MAX.
    const double halfway = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    struct SCase
    {
        double m_Value;
        float m_Expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const SCase cases[] = {
        {0.1, 0.1f},
        {-2.5, -2.5f},
        {static_cast<double>(FLT_MAX), FLT_MAX},
        {halfway - std::ldexp(1.0, 80), FLT_MAX},
        {halfway, inf},
        {-halfway + std::ldexp(1.0, 80), -FLT_MAX},
        {1e300, inf},
        {-1e300, -inf},
        {kInf, inf},
        {1e-300, 0.0f},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_Value);
        EXPECT_EQ(c.m_Expected, TValueWrapperConversion<float>::ToSetValue<float>(c.m_Value));
    }
    // Kept out of the table because NaN never equals itself, so EXPECT_EQ would fail.
    EXPECT_TRUE(std::isnan(TValueWrapperConversion<float>::ToSetValue<float>(kNaN)));
}

TEST(TValueWrapperConversionTest, ToValue_WidensNumbersAndEnumerators)
{
    EXPECT_EQ(1.0, TValueWrapperConversion<bool>::ToValue(true));
    EXPECT_EQ(0.0, TValueWrapperConversion<bool>::ToValue(false));
    EXPECT_EQ(-7.0, TValueWrapperConversion<int>::ToValue(-7));
    // Widening is exact, so the result is the double nearest to nothing but 0.1f itself, which
    // differs from the double 0.1.
    EXPECT_EQ(static_cast<double>(0.1f), TValueWrapperConversion<float>::ToValue(0.1f));
    EXPECT_EQ(2.0, TValueWrapperConversion<EStyle>::ToValue(StyleThird));
    EXPECT_EQ(0.0, TValueWrapperConversion<EStyle>::ToValue(StyleFirst));
    EXPECT_EQ(4000000000.0, TValueWrapperConversion<EWide>::ToValue(EWide::Big));
    // Enumerators are read as unsigned 32-bit integers, so a negative one comes out large.
    EXPECT_EQ(4294967295.0, TValueWrapperConversion<ESigned>::ToValue(SignedNone));
    EXPECT_EQ(0.0, TValueWrapperConversion<ESigned>::ToValue(SignedFirst));
    const char* text = "abc";
    // On const char* this compares addresses: the very pointer has to come back, not a copy of the
    // text.
    EXPECT_EQ(text, TValueWrapperConversion<const char*>::ToValue(text));
    EXPECT_EQ(text, TValueWrapperConversion<const char*>::ToSetValue<const char*>(text));
}
