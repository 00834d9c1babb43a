/*
 * Checks the counterpart for the low end: values at or below a threshold show a fixed off text,
 * and higher ones are formatted as usual. Reading tries the off text first, which gives the
 * threshold, and otherwise takes the leading number. A clone has to carry the off text and the
 * threshold as well as the general settings.
 */
#include "Zolva/DataModel/Objects/ValueTexts/CParamValueToTextWithOffThreshold.h"

#include "Zolva/DataModel/DataModelTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace Zolva::DataModel::Objects;
using ZolvaTest::FromText;
using ZolvaTest::ToText;

TEST(CParamValueToTextWithOffThresholdTest, ShowsTheOffTextAtOrBelowTheThreshold)
{
    const CParamValueToTextWithOffThreshold converter(-60, "%.1f", "Off", false, "{value} dB");
    EXPECT_EQ("Off", ToText(converter, -60));
    EXPECT_EQ("Off", ToText(converter, -80));
    EXPECT_EQ("-59.9 dB", ToText(converter, -59.9));
    EXPECT_EQ("nan dB", ToText(converter, std::numeric_limits<double>::quiet_NaN())); // NaN is formatted
}

TEST(CParamValueToTextWithOffThresholdTest, ReadsTheOffTextAsTheThreshold)
{
    const CParamValueToTextWithOffThreshold converter(-60, "%.1f", "Off", false, "{value} dB");
    EXPECT_EQ(std::make_pair(true, -60.0), FromText(converter, "Off", 0));
    // The number ends at the space, so the unit from the template does no harm when a shown text
    // is read back.
    EXPECT_EQ(std::make_pair(true, -12.5), FromText(converter, "-12.5 dB", -60));
    EXPECT_EQ(std::make_pair(false, -12.5), FromText(converter, "off", -12.5)); // exact comparison
    EXPECT_EQ(std::make_pair(false, -12.5), FromText(converter, nullptr, -12.5));

    // A null off text reads as "": an empty (or null) text then gives the threshold.
    const CParamValueToTextWithOffThreshold silent(-60, "%.1f", nullptr);
    EXPECT_EQ("", ToText(silent, -70));
    EXPECT_EQ(std::make_pair(true, -60.0), FromText(silent, "", -12.5));
}

TEST(CParamValueToTextWithOffThresholdTest, CloneCopiesOffTextAndThreshold)
{
    CParamValueToTextWithOffThreshold converter(-60, "%.1f", "Off", true, "{value}");
    converter.SetDropTrailingZeros(true);
    std::unique_ptr<IParamValueToText> clone(converter.Clone());
    const auto& copy = dynamic_cast<const CParamValueToTextWithOffThreshold&>(*clone);
    EXPECT_STREQ("Off", copy.GetOffText());
    EXPECT_EQ(-60, copy.GetThreshold());
    EXPECT_TRUE(copy.GetDropTrailingZeros());
    EXPECT_EQ("Off", ToText(copy, -61));
    // Needs both copied settings: 2000 scales to "2.0" with the prefix "k", and dropping the zeros
    // leaves "2k".
    EXPECT_EQ("2k", ToText(copy, 2000));
}
