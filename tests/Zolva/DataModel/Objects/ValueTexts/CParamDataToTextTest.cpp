/*
 * Checks the converter that fills a template's keys in braces with the data of a parameter
 * descriptor, set through SetParamInfo. Bounds, default and {value} use the converter's own number
 * format, while {text_value} goes through the descriptor's converter. Reading a text back does not
 * involve the template: the descriptor's converter is asked first, then the parameter's type.
 */
#include "Zolva/DataModel/Objects/ValueTexts/CParamDataToText.h"

#include "Zolva/DataModel/DataModelTestSupport.h"
#include "Zolva/DataModel/Objects/ValueTexts/CParamValueToTextWithOffThreshold.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zolva::DataModel::Objects;
using ZolvaTest::CCountingListener;
using ZolvaTest::FromText;
using ZolvaTest::ToText;

namespace {

struct SKeyCase
{
    const char* m_Template;
    const char* m_Expected; // for the value 12.5
};

} // namespace

TEST(CParamDataToTextTest, PrintsTheDescriptorData)
{
    CParamDataToText converter("%.0f", false, "{name}: {min}..{max} {unit}");
    converter.SetParamInfo(CParamInfo(2, -40, 40, 0, "Gain", "dB", "Output gain"));
    EXPECT_EQ("Gain: -40..40 dB", ToText(converter, 3));
    // The template has no key for the value, so another value gives the same text.
    EXPECT_EQ("Gain: -40..40 dB", ToText(converter, -17));
}

TEST(CParamDataToTextTest, ReplacesEveryKey)
{
    CParamDataToText converter("%.1f", false, "{value}");
    // The two formats differ in their decimals, which shows who printed a number: "12.5" is the
    // converter's own, "12.50" the descriptor's.
    converter.SetParamInfo(CParamInfo(2, -40, 40, -6, "Gain", "dB", "Output gain",
                                      new CParamValueToTextWithOffThreshold(-40, "%.2f", "Off")));
    // Unknown keys stay as they are and case counts, so {Value} is not {value}. In "{{name}" the
    // first brace is plain text and the key starts at the second.
    const SKeyCase cases[] = {
        {"{value}", "12.5"},
        {"{unit}", "dB"},
        {"{min}", "-40.0"},
        {"{max}", "40.0"},
        {"{default}", "-6.0"},
        {"{comment}", "Output gain"},
        {"{name}", "Gain"},
        {"{text_value} {unit}", "12.50 dB"}, // the descriptor's own converter formats the value
        {"{other} {Value}", "{other} {Value}"},
        {"{{name}", "{name}"},
    };
    for (const SKeyCase& c : cases)
    {
        converter.SetTextTemplate(c.m_Template);
        EXPECT_EQ(c.m_Expected, ToText(converter, 12.5)) << c.m_Template;
    }
    converter.SetTextTemplate("{text_value}");
    // -50 lies below the threshold of -40, so the descriptor's converter gives its off text
    // instead of a number.
    EXPECT_EQ("Off", ToText(converter, -50));
}

TEST(CParamDataToTextTest, NullOrEmptyUnitPrintsNothing)
{
    CParamDataToText converter("%.0f", false, "[{unit}]");
    EXPECT_EQ("[]", ToText(converter, 1)); // the empty descriptor
    converter.SetParamInfo(CParamInfo(2, 0, 1, 0, nullptr, nullptr, nullptr));
    EXPECT_EQ("[]", ToText(converter, 1));
    converter.SetTextTemplate("[{name}|{comment}]");
    EXPECT_EQ("[|]", ToText(converter, 1));
}

TEST(CParamDataToTextTest, EmptyDescriptorBeforeSetParamInfo)
{
    const CParamDataToText converter("%.0f", false, "{name}{min}..{max}{unit}={text_value}");
    // Until a descriptor is set, the texts are empty and both bounds are 0. {text_value} still
    // works and prints two decimals, regardless of the "%.0f" used for the bounds.
    EXPECT_EQ("0..0=2.50", ToText(converter, 2.5));
}

TEST(CParamDataToTextTest, TextToValueTriesTheDescriptorConverterThenItsType)
{
    CParamDataToText converter("%.0f", false, "{value}");
    converter.SetParamInfo(CParamInfo(2, -40, 40, 0, "Gain", "dB", nullptr,
                                      new CParamValueToTextWithOffThreshold(-40, "%.2f", "Off")));
    // "Off" reads back as the threshold itself. The starting value passed last differs from the
    // expected one, so a conversion that wrote nothing would show.
    EXPECT_EQ(std::make_pair(true, -40.0), FromText(converter, "Off", 0));
    EXPECT_EQ(std::make_pair(true, -3.5), FromText(converter, "-3.5", -40));

    // A converter that understands nothing: the value type decides.
    class CMute : public IParamValueToText
    {
    public:
        // The parentheses zero the single char, which makes it a terminated empty text.
        void ValueToText(double, char*& text) const override { text = new char[1](); }
        bool TextToValue(const char*, double&) const override { return false; }
        IParamValueToText* Clone() const override { return new CMute; }
    };
    converter.SetParamInfo(CParamInfo(0, 0, 1, 0, "Bypass", nullptr, nullptr, new CMute));
    // Type 0 understands "yes" as 1. For "maybe" the type fails too, and the value passed in
    // stays.
    EXPECT_EQ(std::make_pair(true, 1.0), FromText(converter, "yes", -3.5));
    EXPECT_EQ(std::make_pair(false, 1.0), FromText(converter, "maybe", 1));
}

TEST(CParamDataToTextTest, SetParamInfoNotifiesOnce)
{
    CParamDataToText converter;
    CCountingListener listener(converter.GetEventProvider());
    converter.SetParamInfo(CParamInfo(2, 0, 1, 0, "Mix", "%", nullptr));
    // One notification for the whole descriptor, not one for each of its fields.
    EXPECT_EQ(1, listener.Count());
    EXPECT_STREQ("Mix", converter.GetParamInfo().GetName());
}

TEST(CParamDataToTextTest, CloneCopiesFormattingButNotTheDescriptor)
{
    CParamDataToText converter("%.1f", true, "{name}={value}");
    converter.SetParamInfo(CParamInfo(2, 0, 1, 0, "Mix", "%", nullptr));
    std::unique_ptr<IParamValueToText> clone(converter.Clone());
    const auto& copy = dynamic_cast<const CParamDataToText&>(*clone);
    EXPECT_STREQ("%.1f", copy.GetNumberFormat());
    EXPECT_TRUE(copy.GetUseUnitPrefixes());
    EXPECT_STREQ("", copy.GetParamInfo().GetName());
    // The clone starts with an empty descriptor, hence no name before the sign. The copied prefix
    // setting turns 1500 into 1.5 with a k.
    EXPECT_EQ("=1.5k", ToText(copy, 1500));
}
