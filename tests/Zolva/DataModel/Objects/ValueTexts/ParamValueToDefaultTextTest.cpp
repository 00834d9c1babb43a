/*
 * Checks the default text of a value, whose format depends on a type number: in the table, types
 * 0, 1 and 3 print no decimals and the others print two.
 */
#include "Zolva/DataModel/Objects/ValueTexts/ParamValueToDefaultText.h"

#include <gtest/gtest.h>

#include <string>

using Zolva::DataModel::Objects::ParamValueToDefaultText;

namespace {

struct SDefaultTextCase
{
    double m_Value;
    int m_Type;
    // Null means that only the length of the text is checked.
    const char* m_Expected;
};

} // namespace

TEST(ParamValueToDefaultTextTest, PrintsWithTheTypeFormat)
{
    const SDefaultTextCase cases[] = {
        {1234.567, 1, "1235"},
        {1234.567, 2, "1234.57"},
        {1, 0, "1"},
        {0.4, 3, "0"},
        {-0.125, 7, "-0.12"},
        {2.5, -1, "2.50"},
        {1e300, 2, nullptr}, // the longest texts fit whole
    };
    for (const SDefaultTextCase& c : cases)
    {
        char* text = nullptr;
        ParamValueToDefaultText(c.m_Value, text, c.m_Type);
        // Stops the test before a null text is read; the array is the caller's to free.
        ASSERT_NE(nullptr, text);
        if (c.m_Expected)
            EXPECT_STREQ(c.m_Expected, text) << c.m_Value << " type " << c.m_Type;
        else
            EXPECT_EQ(304u, std::string(text).size()); // 301 digits, the point and two decimals
        delete[] text;
    }
}
