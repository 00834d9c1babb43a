/*
 * Tests how the parameters of an Audio Unit appear to the host: their values, change and capture
 * events, descriptors and text conversion. A test describes the parameters in the effect's set-up,
 * opens the unit, builds the collection on it and works through the adapters. Notifications arrive
 * by way of listeners on the main run loop, so a test has to pump the loop before it counts
 * events. The descriptors are read from the unit when the collection is built, so the set-up has
 * to be complete by then.
 */
#include "Zolva/Audio/PluginHost/AUHost/Parameters/CAUHostParamAdapter.h"

#include <AudioUnit/AudioUnitProperties.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/TestCommands.h"
#include "Zolva/Audio/PluginHost/AUHost/AUHostTestUnits.h"
#include "Zolva/Audio/PluginHost/AUHost/Parameters/CAUHostParamsAdapter.h"
#include "Zolva/DataModel/Objects/Mappers/CLinearPositionMapper.h"
#include "Zolva/DataModel/Objects/Mappers/CLogPositionMapper.h"

using Zolva::Audio::AUHost::CAUHostParamAdapter;
using Zolva::Audio::AUHost::CAUHostParamsAdapter;

namespace {

// Clears the whole record first, so flags, value strings and failure switches have to be set after
// this call. The default value becomes the minimum unless a test overwrites it. Copying one
// character less than the field holds leaves the cleared last byte as terminator.
void SetParameter(AUTestParameterSetup& parameter, uint32_t id, const char* name, uint32_t unit, float minimum,
                  float maximum, float value)
{
    parameter = AUTestParameterSetup{};
    parameter.id = id;
    std::strncpy(parameter.name, name, sizeof(parameter.name) - 1);
    parameter.unit = unit;
    parameter.minimum = minimum;
    parameter.maximum = maximum;
    parameter.defaultValue = minimum;
    parameter.value = value;
}

// ValueToText hands over an array that the caller must delete. A null result turns into "(null)",
// so a comparison fails readably instead of crashing.
std::string Text(const CAUHostParamAdapter::CAUParamInfoAdapter& info, double value)
{
    char* text = nullptr;
    info.ValueToText(value, text);
    const std::string result = text ? text : "(null)";
    delete[] text;
    return result;
}

// The effect opened with the parameters its set-up has, seen through the collection.
class AUHostParamFixture : public ZolvaTest::CAUHostTestUnits
{
protected:
    // Call this once the set-up is filled, since the collection takes count and descriptors from
    // the unit as it is now.
    void OpenEffect()
    {
        m_Unit = Open(kAUTestEffect);
        m_Params.reset(new CAUHostParamsAdapter(m_Unit));
    }
    ~AUHostParamFixture() override
    {
        // The collection has listeners on the unit, so it must go before the unit is closed. The
        // unit is null when a test never opened one.
        m_Params.reset();
        if (m_Unit)
            CloseComponent(m_Unit);
    }
    // The downcast is unchecked and relies on the collection's adapters having this descriptor
    // type. The index must be below GetCount.
    CAUHostParamAdapter::CAUParamInfoAdapter& Info(int index)
    {
        return const_cast<CAUHostParamAdapter::CAUParamInfoAdapter&>(
            static_cast<const CAUHostParamAdapter::CAUParamInfoAdapter&>(m_Params->GetAdapter(index).GetInfo()));
    }

    AudioUnit m_Unit = nullptr;
    std::unique_ptr<CAUHostParamsAdapter> m_Params;
};

} // namespace

TEST_F(AUHostParamFixture, GestureOfTheUnitsEditorFiresBeginChangedAndEndOnTheMainRunLoop)
{
    AUTestUnitSetup& setup = UnitSetup(kAUTestEffect);
    setup.parameterCount = 1;
    SetParameter(setup.parameters[0], 3, "Gain", kAudioUnitParameterUnit_Decibels, -12.0f, 12.0f, 0.0f);
    // This is the position in the set-up's parameter list, not the id, which is 3 here.
    setup.gestureParameter = 0;
    setup.gestureValueCount = 2;
    setup.gestureValues[0] = 3.0f;
    setup.gestureValues[1] = 6.0f;
    OpenEffect();
    ASSERT_EQ(1, m_Params->GetCount());
    CAUHostParamAdapter& parameter = m_Params->GetAdapter(0);
    std::vector<std::string> events;
    // Each listener notes the capture state at the moment it is called, which shows whether the
    // flag changes before or after its event fires.
    ZolvaTest::CFunctionCommand begin([&] { events.push_back(parameter.IsCaptured() ? "begin captured" : "begin"); });
    ZolvaTest::CFunctionCommand changed([&] {
        events.push_back(std::string(parameter.IsCaptured() ? "changed captured " : "changed ") +
                         std::to_string(int(parameter.GetValue())));
    });
    ZolvaTest::CFunctionCommand end([&] { events.push_back(parameter.IsCaptured() ? "end captured" : "end"); });
    parameter.GetBeginCaptureEvent().AddListener(begin);
    parameter.GetValueChangedEvent().AddListener(changed);
    parameter.GetEndCaptureEvent().AddListener(end);

    // The gesture is complete when this returns, but its notifications still wait for the run
    // loop.
    ASSERT_NE(nullptr, AUTestBundleControl("gesture"));
    EXPECT_TRUE(events.empty()) << "nothing fires before the run loop runs";
    EXPECT_FALSE(parameter.IsCaptured());
    Pump();
    // The values 3 and 6 arrive as one change that reads the latest, 6. The flag is already set
    // when the begin event fires and already cleared when the end event fires.
    const std::vector<std::string> expected = {"begin captured", "changed captured 6", "end"};
    EXPECT_EQ(expected, events);
    EXPECT_FALSE(parameter.IsCaptured());

    // The commands are locals, while the adapter lives until the fixture is destroyed, so they
    // have to come off the events first.
    parameter.GetBeginCaptureEvent().RemoveListener(&begin);
    parameter.GetValueChangedEvent().RemoveListener(&changed);
    parameter.GetEndCaptureEvent().RemoveListener(&end);
}

TEST_F(AUHostParamFixture, SetValueAndCaptureNotifyThroughTheUnitsEventsOnly)
{
    AUTestUnitSetup& setup = UnitSetup(kAUTestEffect);
    setup.parameterCount = 1;
    SetParameter(setup.parameters[0], 3, "Gain", kAudioUnitParameterUnit_Generic, 0.0f, 1.0f, 0.5f);
    OpenEffect();
    CAUHostParamAdapter& parameter = m_Params->GetAdapter(0);
    int changes = 0, begins = 0, ends = 0;
    ZolvaTest::CFunctionCommand changed([&] { ++changes; });
    ZolvaTest::CFunctionCommand begin([&] { ++begins; });
    ZolvaTest::CFunctionCommand end([&] { ++ends; });
    parameter.GetValueChangedEvent().AddListener(changed);
    parameter.GetBeginCaptureEvent().AddListener(begin);
    parameter.GetEndCaptureEvent().AddListener(end);

    parameter.SetValue(0.5);
    // The loop has to run here, since without it a wrongly sent notification would still be
    // pending and the zero would prove nothing.
    Pump(0.1);
    EXPECT_EQ(0, changes) << "the current value notifies nothing";

    // Begin and end are each called twice, but the listeners may count only one of each.
    parameter.BeginCapture();
    parameter.BeginCapture();
    EXPECT_TRUE(parameter.IsCaptured());
    // Lies above the maximum of 1.0, to show that the adapter leaves the range to the unit.
    parameter.SetValue(1.7);
    EXPECT_EQ(1.7f, setup.parameters[0].value) << "written unclamped";
    EXPECT_EQ(0, changes) << "fired by the listener, not by SetValue";
    parameter.EndCapture();
    parameter.EndCapture();
    Pump();
    EXPECT_EQ(1, begins);
    EXPECT_EQ(1, changes);
    EXPECT_EQ(1, ends);
    // The unit stores a float, so the value read back is 1.7f widened to double, which is not
    // equal to the double 1.7.
    EXPECT_DOUBLE_EQ(double(1.7f), parameter.GetValue());

    parameter.GetValueChangedEvent().RemoveListener(&changed);
    parameter.GetBeginCaptureEvent().RemoveListener(&begin);
    parameter.GetEndCaptureEvent().RemoveListener(&end);
}

TEST_F(AUHostParamFixture, IndexedParameterShowsItsValueStringsThenTheUnitsTextThenTheDefault)
{
    AUTestUnitSetup& setup = UnitSetup(kAUTestEffect);
    setup.parameterCount = 2;
    for (int i = 0; i < 2; ++i)
    {
        SetParameter(setup.parameters[i], 10 + i, "Mode", kAudioUnitParameterUnit_Indexed, 0.0f, 2.0f, 0.0f);
        setup.parameters[i].valueStringCount = 3;
        std::strcpy(setup.parameters[i].valueStrings[0], "Off");
        std::strcpy(setup.parameters[i].valueStrings[1], "Low");
        std::strcpy(setup.parameters[i].valueStrings[2], "High");
    }
    // Only the first parameter lets the unit make text, so the two differ just where no value
    // string fits.
    setup.parameters[0].stringFromValue = true;
    OpenEffect();
    const CAUHostParamAdapter::CAUParamInfoAdapter& converting = Info(0);
    const CAUHostParamAdapter::CAUParamInfoAdapter& plain = Info(1);
    EXPECT_EQ(1, converting.GetType());
    EXPECT_STREQ("", converting.GetUnit());
    // The fraction is cut off, so 1.7 selects string 1, "Low". With three strings, 3.0 and -1.0
    // have no entry: the first parameter then shows the unit's "3.00 u", and the second falls back
    // on a whole number, "3".
    const struct
    {
        double value;
        const char* converting;
        const char* plain;
    } cases[] = {{1.7, "Low", "Low"},   {0.0, "Off", "Off"},      {2.0, "High", "High"},
                 {3.0, "3.00 u", "3"},  {-1.0, "-1.00 u", "-1"}};
    for (const auto& row : cases)
    {
        EXPECT_EQ(row.converting, Text(converting, row.value)) << row.value;
        EXPECT_EQ(row.plain, Text(plain, row.value)) << row.value;
    }
}

TEST_F(AUHostParamFixture, UnitsGiveLabelsAndTypes)
{
    // The type is 0 for on/off, 1 for whole steps such as MIDI notes and 2 for continuous values.
    // The label follows from the unit, and only the custom unit takes it from the parameter's own
    // text.
    const struct
    {
        uint32_t unit;
        const char* label;
        int type;
    } cases[] = {{kAudioUnitParameterUnit_Generic, "", 2},       {kAudioUnitParameterUnit_Hertz, "Hz", 2},
                 {kAudioUnitParameterUnit_Decibels, "dB", 2},    {kAudioUnitParameterUnit_Boolean, "", 0},
                 {kAudioUnitParameterUnit_MIDINoteNumber, "MIDI", 1}, {kAudioUnitParameterUnit_Percent, "%", 2},
                 {kAudioUnitParameterUnit_Phase, "Degr.", 2},    {kAudioUnitParameterUnit_CustomUnit, "furlongs", 2}};
    const int count = int(sizeof(cases) / sizeof(cases[0]));
    AUTestUnitSetup& setup = UnitSetup(kAUTestEffect);
    setup.parameterCount = count;
    for (int i = 0; i < count; ++i)
    {
        SetParameter(setup.parameters[i], 20 + i, "P", cases[i].unit, 0.0f, 10.0f, 1.0f);
        // Written for all parameters, so a descriptor that used this text for another unit would
        // show "furlongs" there too.
        std::strcpy(setup.parameters[i].customUnit, "furlongs");
    }
    setup.parameters[1].nameAsString = true;
    std::strcpy(setup.parameters[1].name, "Frequency");
    OpenEffect();
    ASSERT_EQ(count, m_Params->GetCount());
    for (int i = 0; i < count; ++i)
    {
        EXPECT_STREQ(cases[i].label, Info(i).GetUnit()) << i;
        EXPECT_EQ(cases[i].type, Info(i).GetType()) << i;
        EXPECT_EQ(10.0, Info(i).GetMax()) << i;
        EXPECT_STREQ("", Info(i).GetComment());
    }
    EXPECT_STREQ("P", Info(0).GetName());
    EXPECT_STREQ("Frequency", Info(1).GetName());
}

TEST_F(AUHostParamFixture, LogarithmicFlagGivesALogMapperAndAnUnreadableParameterALinearOne)
{
    AUTestUnitSetup& setup = UnitSetup(kAUTestEffect);
    setup.parameterCount = 3;
    SetParameter(setup.parameters[0], 1, "Frequency", kAudioUnitParameterUnit_Hertz, 20.0f, 20000.0f, 1000.0f);
    setup.parameters[0].flags = kAudioUnitParameterFlag_DisplayLogarithmic;
    SetParameter(setup.parameters[1], 2, "Mix", kAudioUnitParameterUnit_Percent, 0.0f, 100.0f, 50.0f);
    SetParameter(setup.parameters[2], 3, "Hidden", kAudioUnitParameterUnit_Hertz, 5.0f, 6.0f, 5.0f);
    setup.parameters[2].infoFails = true;
    OpenEffect();
    using Zolva::DataModel::Objects::CLinearPositionMapper;
    using Zolva::DataModel::Objects::CLogPositionMapper;
    EXPECT_NE(nullptr, dynamic_cast<const CLogPositionMapper*>(Info(0).GetPositionMapper()));
    // The geometric mean, about 632 Hz, lies halfway on a logarithmic scale. A linear mapper would
    // put it near 0.03.
    EXPECT_NEAR(0.5, Info(0).GetPositionMapper()->ValueToPosition(std::sqrt(20.0 * 20000.0)), 1e-9);
    EXPECT_NE(nullptr, dynamic_cast<const CLinearPositionMapper*>(Info(1).GetPositionMapper()));
    EXPECT_DOUBLE_EQ(0.25, Info(1).GetPositionMapper()->ValueToPosition(25.0));

    // The unit refuses information on this parameter, but it keeps its place in the collection
    // with empty texts and a range of zero.
    const CAUHostParamAdapter::CAUParamInfoAdapter& hidden = Info(2);
    EXPECT_STREQ("", hidden.GetName());
    EXPECT_STREQ("", hidden.GetUnit());
    EXPECT_EQ(0.0, hidden.GetMin());
    EXPECT_EQ(0.0, hidden.GetMax());
    EXPECT_EQ(2, hidden.GetType());
    ASSERT_NE(nullptr, dynamic_cast<const CLinearPositionMapper*>(hidden.GetPositionMapper()));
    // The mapper works as over 0 to 1 although minimum and maximum both read 0, so positions stay
    // usable without a real range.
    EXPECT_DOUBLE_EQ(0.5, hidden.GetPositionMapper()->ValueToPosition(0.5));
}

TEST_F(AUHostParamFixture, CloneKeepsAllButTheName)
{
    AUTestUnitSetup& setup = UnitSetup(kAUTestEffect);
    setup.parameterCount = 1;
    SetParameter(setup.parameters[0], 4, "Mode", kAudioUnitParameterUnit_Indexed, 1.0f, 3.0f, 2.0f);
    setup.parameters[0].defaultValue = 2.0f;
    setup.parameters[0].flags = kAudioUnitParameterFlag_DisplayLogarithmic;
    setup.parameters[0].valueStringCount = 2;
    std::strcpy(setup.parameters[0].valueStrings[0], "A");
    std::strcpy(setup.parameters[0].valueStrings[1], "B");
    OpenEffect();
    const CAUHostParamAdapter::CAUParamInfoAdapter& info = Info(0);
    // Only the difference matters, because the adapter, and possibly the unit, already hold
    // references to the array.
    const CFIndex references = CFGetRetainCount(info.GetValueStrings());
    std::unique_ptr<CAUHostParamAdapter::CAUParamInfoAdapter> clone(info.Clone());
    EXPECT_STREQ("Mode", info.GetName());
    EXPECT_STREQ("", clone->GetName());
    EXPECT_STREQ("", clone->GetComment());
    EXPECT_STREQ(info.GetUnit(), clone->GetUnit());
    EXPECT_EQ(1.0, clone->GetMin());
    EXPECT_EQ(3.0, clone->GetMax());
    EXPECT_EQ(2.0, clone->GetDefaultValue());
    EXPECT_EQ(1, clone->GetType());
    // The array of strings is shared, with one more reference for the clone. The mapper and the
    // event provider are the clone's own, so either descriptor can be destroyed first.
    EXPECT_EQ(info.GetValueStrings(), clone->GetValueStrings());
    EXPECT_EQ(references + 1, CFGetRetainCount(info.GetValueStrings()));
    EXPECT_NE(info.GetPositionMapper(), clone->GetPositionMapper());
    EXPECT_NE(nullptr, dynamic_cast<const Zolva::DataModel::Objects::CLogPositionMapper*>(clone->GetPositionMapper()));
    EXPECT_NE(&info.GetEventProvider(), &clone->GetEventProvider());
    // Strings are counted from the minimum: 2.5 is cut to 2, less the minimum of 1 gives index 1,
    // which is "B".
    EXPECT_EQ("B", Text(*clone, 2.5));
    // The cast selects the Clone of the converter interface, which must still return a whole
    // descriptor.
    std::unique_ptr<Zolva::DataModel::Objects::IParamValueToText> converter(
        static_cast<const Zolva::DataModel::Objects::IParamValueToText&>(info).Clone());
    EXPECT_NE(nullptr, dynamic_cast<CAUHostParamAdapter::CAUParamInfoAdapter*>(converter.get()));
    clone.reset();
    // Both copies hold a reference to the strings, so the count is back at its start only after
    // both are gone.
    converter.reset();
    EXPECT_EQ(references, CFGetRetainCount(info.GetValueStrings()));
}

TEST_F(AUHostParamFixture, TextToValueAsksTheUnitThenParsesByType)
{
    AUTestUnitSetup& setup = UnitSetup(kAUTestEffect);
    setup.parameterCount = 1;
    SetParameter(setup.parameters[0], 5, "Depth", kAudioUnitParameterUnit_Generic, 0.0f, 1.0f, 0.0f);
    setup.parameters[0].valueFromString = true;
    OpenEffect();
    const CAUHostParamAdapter::CAUParamInfoAdapter& info = Info(0);
    double value = -1.0;
    // Plain number parsing cannot read the leading "#", so 0.25 shows that the unit did the
    // conversion.
    EXPECT_TRUE(info.TextToValue("#0.25", value));
    EXPECT_EQ(0.25, value);
    EXPECT_TRUE(info.TextToValue("0.5", value));
    EXPECT_EQ(0.5, value);
    EXPECT_FALSE(info.TextToValue("abc", value));
    EXPECT_FALSE(info.TextToValue(nullptr, value));
    // The two failed conversions must leave the result of the last successful one untouched.
    EXPECT_EQ(0.5, value);
}

TEST_F(AUHostParamFixture, UnitsWithoutParametersAndDisconnectedAdaptersAreEmpty)
{
    UnitSetup(kAUTestEffect).parameterCount = 0;
    OpenEffect();
    EXPECT_EQ(0, m_Params->GetCount());
    // The old collection goes first, while the unit stays open for the next one to be built on it.
    m_Params.reset();
    UnitSetup(kAUTestEffect).parameterCount = -1;
    m_Params.reset(new CAUHostParamsAdapter(m_Unit));
    EXPECT_EQ(0, m_Params->GetCount());
    EXPECT_EQ(0, CAUHostParamsAdapter(nullptr).GetCount());

    // An adapter without a unit has nowhere to keep a value, so SetValue is without effect and
    // reading gives 0.
    CAUHostParamAdapter lone;
    EXPECT_EQ(0.0, lone.GetValue());
    lone.SetValue(3.0);
    EXPECT_EQ(0.0, lone.GetValue());
    // Continuous values get two decimals by default, unlike the indexed type, which shows whole
    // numbers.
    EXPECT_EQ("0.50", Text(static_cast<const CAUHostParamAdapter::CAUParamInfoAdapter&>(lone.GetInfo()), 0.5));
    double value = 0.0;
    // Even a well-formed number is refused when there is no unit.
    EXPECT_FALSE(lone.GetInfo().GetValueToText()->TextToValue("1", value));
}

TEST_F(AUHostParamFixture, DisconnectingDisposesOfEveryListener)
{
    AUTestUnitSetup& setup = UnitSetup(kAUTestEffect);
    setup.parameterCount = 2;
    SetParameter(setup.parameters[0], 1, "A", kAudioUnitParameterUnit_Generic, 0.0f, 1.0f, 0.0f);
    SetParameter(setup.parameters[1], 2, "B", kAudioUnitParameterUnit_Generic, 0.0f, 1.0f, 0.0f);
    // Taken before opening and compared as a difference, so listeners from elsewhere do not
    // matter. Each of the two parameters adds one.
    const long before = AudioUnitStandInListenerCount();
    OpenEffect();
    EXPECT_EQ(before + 2, AudioUnitStandInListenerCount());
    // The items stay in place and can still be asked. The fixture destroys the collection later,
    // so destruction has to work after an explicit disconnect too.
    m_Params->Disconnect();
    EXPECT_EQ(before, AudioUnitStandInListenerCount());
    EXPECT_EQ(0.0, m_Params->GetItem(0).GetValue());
    EXPECT_STREQ("A", m_Params->GetItem(0).GetInfo().GetName()) << "the descriptor stays as read";
}
