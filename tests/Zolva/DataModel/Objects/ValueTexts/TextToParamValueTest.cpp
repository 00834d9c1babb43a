#include "Zolva/DataModel/Objects/ValueTexts/TextToParamValue.h"

#include <gtest/gtest.h>

#include <climits>

using Zolva::DataModel::Objects::TextToParamValue;

namespace {

struct SParseCase
{
    const char* m_Text;
    int m_Type;
    bool m_Understood;
    double m_Expected; // the value after the call, which starts at 42
};

} // namespace

TEST(TextToParamValueTest, ReadsByValueType)
{
    const SParseCase cases[] = {
        // Booleans and triggers: an integer, else a truth word (exact, case-sensitive).
        {"1", 0, true, 1},
        {"yes", 0, true, 1},
        {"true", 3, true, 1},
        {"no", 0, true, 0},
        {"false", 0, true, 0},
        {"Yes", 0, false, 42},
        {"0.7", 0, true, 0}, // integer reading stops at the point
        {" 5", 3, true, 5},
        {"yes ", 0, false, 42},
        // Integers.
        {"-7", 1, true, -7},
        {"12abc", 1, true, 12},
        {"2.9", 1, true, 2},
        {"99999999999", 1, true, INT_MAX},
        {"-99999999999", 1, true, INT_MIN},
        {"yes", 1, false, 42},
        {"", 1, false, 42},
        // Reals, also for every other type.
        {"1.5k", 2, true, 1.5},
        {"  -2.25", 2, true, -2.25},
        {"1e3", 2, true, 1000},
        {"abc", 2, false, 42},
        {"", 2, false, 42},
        {"   ", 2, false, 42},
        {"-", 2, false, 42},
        {"0.5", 7, true, 0.5},
        {"0.5", -1, true, 0.5},
        // NaN and infinities are refused.
        {"nan", 2, false, 42},
        {"NAN", 2, false, 42},
        {"inf", 2, false, 42},
        {"-infinity", 2, false, 42},
        {"1e999", 2, false, 42},
    };
    for (const SParseCase& c : cases)
    {
        double value = 42;
        EXPECT_EQ(c.m_Understood, TextToParamValue(c.m_Text, value, c.m_Type))
            << "'" << c.m_Text << "' type " << c.m_Type;
        EXPECT_EQ(c.m_Expected, value) << "'" << c.m_Text << "' type " << c.m_Type;
    }
}

TEST(TextToParamValueTest, NullTextFails)
{
    for (int type = -1; type <= 4; ++type)
    {
        double value = 42;
        EXPECT_FALSE(TextToParamValue(nullptr, value, type));
        EXPECT_EQ(42, value);
    }
}
