/*
 * Runs one set of checks on ParseClassicDouble twice, under the default locale and under the
 * CommaLocaleTest fixture, so that a result depending on the locale's decimal separator fails.
 */
#include "Zolva/Math/Formula/ParseClassicDouble.h"

#include "Support/CommaLocale.h"

#include <gtest/gtest.h>

#include <locale.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

using Zolva::Math::ParseClassicDouble;

namespace {

struct SNumberCase
{
    const char* m_Text;
    // Characters consumed, leading blanks included: "  -2.5" gives 6, "42abc" stops at 2.
    int m_Read;
    double m_Value;
};

const SNumberCase kNumberCases[] = {
    {"1.5", 3, 1.5},
    {".25", 3, 0.25},
    {"007", 3, 7.0},
    {"42abc", 2, 42.0},
    {"1,5", 1, 1.0}, // the comma is no decimal separator
    {"  -2.5", 6, -2.5},
    {"", 0, 0.0},
    {"abc", 0, 0.0},
};

void ExpectCases()
{
    for (const SNumberCase& c : kNumberCases)
    {
        // No case expects -1.0, so a 0.0 shows that the function sets the value even when it reads
        // nothing.
        double value = -1.0;
        EXPECT_EQ(c.m_Read, ParseClassicDouble(c.m_Text, value)) << c.m_Text;
        EXPECT_EQ(c.m_Value, value) << c.m_Text;
    }
    double value = -1.0;
    EXPECT_EQ(0, ParseClassicDouble(nullptr, value));
    EXPECT_EQ(0.0, value);
    // 1e400 is above the largest double, about 1.8e308, yet all 401 characters count as read.
    const std::string huge = "1" + std::string(400, '0');
    EXPECT_EQ(401, ParseClassicDouble(huge.c_str(), value));
    EXPECT_EQ(std::numeric_limits<double>::infinity(), value);
}

TEST(ParseClassicDoubleTest, ReadsWithAPoint)
{
    ExpectCases();
}

class ParseClassicDoubleUnderACommaLocale : public ZolvaTest::CommaLocaleTest
{
};

TEST_F(ParseClassicDoubleUnderACommaLocale, ReadsWithAPoint)
{
    ExpectCases();
}

} // namespace
