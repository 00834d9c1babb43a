/*
 * Checks the adapters that present a VST2 plug-in's parameters to the host: descriptors, value
 * changes, capture and the conversion between value and text. In the fixture, m_pSetup holds what
 * the test plug-in answers and stores, and m_pRecord the calls it received, so a test sees both
 * sides of an adapter. Names and counts are read when the adapters are built and have to be set
 * before Create. Changes run both ways: SetValue goes from the adapter to the plug-in, while
 * Control makes the plug-in call the host, which updates the adapters and fires their events.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "Zolva/Audio/PluginHost/VSTHost/Support/CVSTEventCounter.h"
#include "Zolva/DataModel/DataModelTestSupport.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/VSTTestHost.h"
#include "Zolva/Audio/PluginHost/VSTHost/Parameters/CVSTHostParamsAdapter.h"

using Zolva::Audio::VSTHost::CVSTHostParamAdapter;
using Zolva::Audio::VSTHost::CVSTHostParamsAdapter;
using ZolvaTest::CVSTEventCounter;
using ZolvaTest::ToText;

namespace {

class VSTParamsFixture : public ZolvaTest::VSTPluginFixture
{
protected:
    // Goes through the processor, so Create must have run and the index must belong to an existing
    // parameter.
    CVSTHostParamAdapter& Parameter(int index) { return m_pProcessor->GetParamsAdapter().GetAdapter(index); }
};

} // namespace

TEST_F(VSTParamsFixture, OneAdapterPerParameterWithNamesUnitsAndTheFixedDescriptor)
{
    m_pSetup->numParams = 3;
    std::strcpy(m_pSetup->paramNames[2], "A rather long parameter name");
    Create();
    CVSTHostParamsAdapter& parameters = m_pProcessor->GetParamsAdapter();
    ASSERT_EQ(3, parameters.GetCount());
    // The processor's general parameter list is the adapter object itself and not a copy, so both
    // views share one state.
    EXPECT_EQ(&parameters, &m_pProcessor->GetParameters());
    const char* names[] = {"Gain", "Mix", "A rather long parameter name"};
    const char* units[] = {"dB", "%", ""};
    for (int i = 0; i < 3; ++i)
    {
        const Zolva::DataModel::Objects::IConstParamInfo& info = parameters.GetItem(i).GetInfo();
        EXPECT_STREQ(names[i], info.GetName()) << i;
        EXPECT_STREQ(units[i], info.GetUnit()) << i;
        EXPECT_STREQ("", info.GetComment()) << i;
        EXPECT_EQ(2, info.GetType()) << i;
        EXPECT_EQ(0.0, info.GetMin()) << i;
        EXPECT_EQ(0.0, info.GetDefaultValue()) << i;
        EXPECT_EQ(1.0, info.GetMax()) << i;
        // The descriptor is its own text converter: the cast finds the converter interface of the
        // same object, so the returned pointer is valid as long as the descriptor is.
        EXPECT_EQ(dynamic_cast<const Zolva::DataModel::Objects::IParamValueToText*>(&info), info.GetValueToText());
        ASSERT_NE(nullptr, info.GetPositionMapper());
        // Values already lie between 0 and 1, so the mapper passes them through: 0.25 stays 0.25.
        EXPECT_DOUBLE_EQ(0.25, info.GetPositionMapper()->ValueToPosition(0.25)) << i;
        EXPECT_EQ(i, Parameter(i).GetIndex());
    }
    // Names and units were asked once each, at construction.
    EXPECT_EQ(3, m_pRecord->CountStartingWith("dispatch 8 "));
    EXPECT_EQ(3, m_pRecord->CountStartingWith("dispatch 6 "));
    // The adapter keeps its own copy of the name, so a later renaming in the plug-in does not
    // show.
    std::strcpy(m_pSetup->paramNames[0], "Renamed");
    EXPECT_STREQ("Gain", parameters.GetItem(0).GetInfo().GetName());
}

TEST_F(VSTParamsFixture, ParameterCountsOutsideTheRangeAreRefused)
{
    struct Case
    {
        VstInt32 count;
        bool refused;
        int adapters;
    };
    // A count of 0 and a refused count both give no adapters; IsRefused is what tells them apart.
    const Case cases[] = {{0, false, 0}, {-1, true, 0}, {100001, true, 0}};
    for (const Case& c : cases)
    {
        // The record holds a count and no function pointers, so the constructor must judge the
        // count before it calls the plug-in: a call through the null dispatcher would crash.
        AEffect effect = {};
        effect.numParams = c.count;
        CVSTHostParamsAdapter parameters(&effect, nullptr);
        EXPECT_EQ(c.refused, parameters.IsRefused()) << c.count;
        EXPECT_EQ(c.adapters, parameters.GetCount()) << c.count;
    }
    // No instance at all gives an empty list and is not a refusal.
    CVSTHostParamsAdapter none(nullptr, nullptr);
    EXPECT_EQ(0, none.GetCount());
    EXPECT_FALSE(none.IsRefused());
}

TEST_F(VSTParamsFixture, SetValue_EqualValueCallsAndFiresNothing_OtherValueSetsAndFiresOnce)
{
    m_pSetup->paramValues[0] = 0.5f;
    Create();
    CVSTEventCounter changed(Parameter(0).GetValueChangedEvent());
    // Building the adapters has already put calls into the record, so it is emptied before
    // anything is counted.
    m_pRecord->Clear();

    // 0.5 has an exact float form, so it compares equal to the 0.5f that the plug-in holds.
    Parameter(0).SetValue(0.5);
    EXPECT_EQ(0, m_pRecord->CountStartingWith("setParameter"));
    EXPECT_EQ(0, changed.m_Count);

    Parameter(0).SetValue(0.25);
    EXPECT_EQ(1, m_pRecord->CountStartingWith("setParameter 0 0.25"));
    EXPECT_EQ(1, changed.m_Count);
    EXPECT_DOUBLE_EQ(0.25, Parameter(0).GetValue());

    // A NaN on either side counts as equal.
    Parameter(0).SetValue(std::numeric_limits<double>::quiet_NaN());
    // Both counts still show the one change to 0.25, so the NaN reached neither the plug-in nor
    // the listeners.
    EXPECT_EQ(1, m_pRecord->CountStartingWith("setParameter"));
    EXPECT_EQ(1, changed.m_Count);
}

TEST_F(VSTParamsFixture, SetValue_PassesValuesOutsideTheRangeUnchanged)
{
    Create();
    CVSTEventCounter changed(Parameter(1).GetValueChangedEvent());
    Parameter(1).SetValue(1.7);
    EXPECT_FLOAT_EQ(1.7f, m_pSetup->paramValues[1]);
    // The plug-in stores a float, so what is read back is 1.7 rounded to float and widened again,
    // which differs from the double 1.7.
    EXPECT_DOUBLE_EQ(static_cast<double>(1.7f), Parameter(1).GetValue());
    EXPECT_EQ(1, changed.m_Count);
    Parameter(1).SetValue(-3.0);
    EXPECT_FLOAT_EQ(-3.0f, m_pSetup->paramValues[1]);
}

TEST_F(VSTParamsFixture, SetValue_BeforeTheHostAttachesReachesThePluginButFiresNothing)
{
    Create();
    // The adapter stays bound to the plug-in but loses the link to the host that its notifications
    // need.
    Detach();
    CVSTEventCounter changed(Parameter(0).GetValueChangedEvent());
    Parameter(0).SetValue(0.75);
    EXPECT_FLOAT_EQ(0.75f, m_pSetup->paramValues[0]);
    EXPECT_EQ(0, changed.m_Count);
}

TEST_F(VSTParamsFixture, CaptureTwiceThenEndTwice_GivesOneBeginAndOneEnd)
{
    Create();
    CVSTEventCounter begun(Parameter(0).GetBeginCaptureEvent());
    CVSTEventCounter ended(Parameter(0).GetEndCaptureEvent());
    // The events follow changes of state and not calls, so these four calls give a listener one
    // matched pair.
    Parameter(0).BeginCapture();
    Parameter(0).BeginCapture();
    EXPECT_TRUE(Parameter(0).IsCaptured());
    Parameter(0).EndCapture();
    Parameter(0).EndCapture();
    EXPECT_FALSE(Parameter(0).IsCaptured());
    EXPECT_EQ(1, begun.m_Count);
    EXPECT_EQ(1, ended.m_Count);
    // The other parameter saw nothing.
    EXPECT_FALSE(Parameter(1).IsCaptured());
}

TEST_F(VSTParamsFixture, ThePluginsOwnEditsReachTheAdapters)
{
    Create();
    CVSTEventCounter changed(Parameter(1).GetValueChangedEvent());
    CVSTEventCounter begun(Parameter(1).GetBeginCaptureEvent());
    CVSTEventCounter ended(Parameter(1).GetEndCaptureEvent());
    // The plug-in passes these two in its callbacks to the host, so index 1 has to find the second
    // adapter.
    m_pSetup->hostIndex = 1;
    m_pSetup->hostValue = 0.4f;
    ASSERT_NE(nullptr, Control("beginEdit"));
    EXPECT_TRUE(Parameter(1).IsCaptured());
    ASSERT_NE(nullptr, Control("automate"));
    EXPECT_EQ(1, changed.m_Count);
    EXPECT_FLOAT_EQ(0.4f, static_cast<float>(Parameter(1).GetValue()));
    // An automated value neither starts nor ends a capture; the one from beginEdit lasts until
    // endEdit.
    EXPECT_TRUE(Parameter(1).IsCaptured());
    ASSERT_NE(nullptr, Control("endEdit"));
    EXPECT_FALSE(Parameter(1).IsCaptured());
    EXPECT_EQ(1, begun.m_Count);
    EXPECT_EQ(1, ended.m_Count);
}

TEST_F(VSTParamsFixture, ValueToText_PluginDisplaysItsCurrentValueOnly)
{
    // A VST2 plug-in can display just the value it holds at the moment. Both parameters hold 0.5,
    // so the cases can ask for the held value and for others.
    m_pSetup->paramValues[0] = 0.5f;
    std::strcpy(m_pSetup->paramDisplays[0], "-6.0");
    m_pSetup->paramValues[1] = 0.5f;
    Create();
    const auto& gain = dynamic_cast<const CVSTHostParamAdapter::CVSTParamInfoAdapter&>(Parameter(0).GetInfo());
    const auto& mix = dynamic_cast<const CVSTHostParamAdapter::CVSTParamInfoAdapter&>(Parameter(1).GetInfo());
    struct Case
    {
        const Zolva::DataModel::Objects::IParamValueToText* converter;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {&gain, 0.5, "-6.0"},  // the plug-in's text, without the unit
        {&gain, 0.3, "0.30"},  // any other value: the default text of a real value
        {&gain, 1.7, "1.70"},
        {&mix, 0.5, "0.50"},   // an empty display text: the default text
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, ToText(*c.converter, c.value)) << c.value;

    // The clone belongs to the caller. It can still fetch the plug-in's text for the current
    // value, but it carries neither name nor unit.
    std::unique_ptr<Zolva::DataModel::Objects::IParamValueToText> clone(gain.Clone());
    EXPECT_EQ("-6.0", ToText(*clone, 0.5));
    EXPECT_STREQ("", dynamic_cast<CVSTHostParamAdapter::CVSTParamInfoAdapter&>(*clone).GetName());
    EXPECT_STREQ("", dynamic_cast<CVSTHostParamAdapter::CVSTParamInfoAdapter&>(*clone).GetUnit());
}

TEST_F(VSTParamsFixture, TextToValue_ReadsARealWithoutAskingThePlugin)
{
    // If the plug-in were asked, its text would lead to -6; the result 0.75 and the empty record
    // show that the given text alone decides.
    std::strcpy(m_pSetup->paramDisplays[0], "-6.0 dB");
    Create();
    m_pRecord->Clear();
    const auto& info = dynamic_cast<const CVSTHostParamAdapter::CVSTParamInfoAdapter&>(Parameter(0).GetInfo());
    double value = -1.0;
    EXPECT_TRUE(info.TextToValue("0.75", value));
    EXPECT_DOUBLE_EQ(0.75, value);
    EXPECT_FALSE(info.TextToValue("loud", value));
    EXPECT_FALSE(info.TextToValue(nullptr, value));
    // A text that is no number and a null text both leave the output as it was, here at the last
    // good result.
    EXPECT_DOUBLE_EQ(0.75, value);
    EXPECT_EQ(0, m_pRecord->GetCount());
}

TEST_F(VSTParamsFixture, AnUnboundAdapterReadsZeroSetsNothingAndStillGivesAText)
{
    // With no plug-in behind it, the adapter has no value to read or set, but the capture state is
    // its own and still works.
    CVSTHostParamAdapter adapter;
    EXPECT_EQ(0.0, adapter.GetValue());
    adapter.SetValue(0.5);
    adapter.BeginCapture();
    EXPECT_TRUE(adapter.IsCaptured());
    adapter.EndCapture();
    // ValueToText allocates the text and hands it over, so the caller releases it with delete[].
    char* text = nullptr;
    adapter.GetInfo().GetValueToText()->ValueToText(0.5, text);
    ASSERT_NE(nullptr, text);
    EXPECT_STREQ("0.50", text);
    delete[] text;
}
