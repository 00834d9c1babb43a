#include "Zolva/Math/Formula/ParseClassicDouble.h"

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
        double value = -1.0;
        EXPECT_EQ(c.m_Read, ParseClassicDouble(c.m_Text, value)) << c.m_Text;
        EXPECT_EQ(c.m_Value, value) << c.m_Text;
    }
    double value = -1.0;
    EXPECT_EQ(0, ParseClassicDouble(nullptr, value));
    EXPECT_EQ(0.0, value);
    const std::string huge = "1" + std::string(400, '0');
    EXPECT_EQ(401, ParseClassicDouble(huge.c_str(), value));
    EXPECT_EQ(std::numeric_limits<double>::infinity(), value);
}

TEST(ParseClassicDoubleTest, ReadsWithAPoint)
{
    ExpectCases();
}

TEST(ParseClassicDoubleTest, ReadsWithAPointUnderACommaLocale)
{
    locale_t comma = static_cast<locale_t>(0);
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8", "fr_FR"})
        if ((comma = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(0))) != static_cast<locale_t>(0))
            break;
    if (!comma)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    const locale_t previous = uselocale(comma);
    char printed[16];
    std::snprintf(printed, sizeof(printed), "%.1f", 1.5);
    EXPECT_STREQ("1,5", printed); // the comma locale is in force
    ExpectCases();
    uselocale(previous);
    freelocale(comma);
}

} // namespace
