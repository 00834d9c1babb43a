/*
 * Checks a converter that shows a fixed off text once a value reaches a ceiling and formats lower
 * values as usual. Reading the off text gives the ceiling back; other text is read as a number.
 */
#include "Zolva/DataModel/Objects/ValueTexts/CParamValueToTextWithOffCeiling.h"

#include "Zolva/DataModel/DataModelTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace Zolva::DataModel::Objects;
using ZolvaTest::FromText;
using ZolvaTest::ToText;

TEST(CParamValueToTextWithOffCeilingTest, ShowsTheOffTextAtOrAboveTheCeilingAndForNaN)
{
    const CParamValueToTextWithOffCeiling converter(20000, "%.0f", "Bypass", true, "{value}Hz");
    EXPECT_EQ("Bypass", ToText(converter, 20000));
    EXPECT_EQ("Bypass", ToText(converter, 25000));
    EXPECT_EQ("Bypass", ToText(converter, std::numeric_limits<double>::quiet_NaN()));
    // Only the value decides, not its printed form: 19999 is below the ceiling although it scales
    // to 19.999 and prints as "20k".
    EXPECT_EQ("20kHz", ToText(converter, 19999));
    EXPECT_EQ("440Hz", ToText(converter, 440));
}

TEST(CParamValueToTextWithOffCeilingTest, ReadsTheOffTextAsTheCeiling)
{
    const CParamValueToTextWithOffCeiling converter(20000, "%.0f", "Bypass");
    EXPECT_EQ(std::make_pair(true, 20000.0), FromText(converter, "Bypass", 0));
    EXPECT_EQ(std::make_pair(true, 440.0), FromText(converter, "440", 20000));
    // The off text is compared exactly; "bypass" is no number either, so reading fails and 440
    // stays.
    EXPECT_EQ(std::make_pair(false, 440.0), FromText(converter, "bypass", 440));
}

TEST(CParamValueToTextWithOffCeilingTest, CloneCopiesOffTextAndCeiling)
{
    const CParamValueToTextWithOffCeiling converter(1, "%.2f", "Max", false, "<{value}>");
    std::unique_ptr<IParamValueToText> clone(converter.Clone());
    const auto& copy = dynamic_cast<const CParamValueToTextWithOffCeiling&>(*clone);
    EXPECT_STREQ("Max", copy.GetOffText());
    EXPECT_EQ(1, copy.GetCeiling());
    EXPECT_EQ("Max", ToText(copy, 1));
    EXPECT_EQ("<0.50>", ToText(copy, 0.5));
}
