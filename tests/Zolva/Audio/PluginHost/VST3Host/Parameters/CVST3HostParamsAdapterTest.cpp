/*
 * Checks how a controller's parameters appear to the framework, using a scripted controller in
 * place of a loaded plug-in. The adapter reads the parameters when it is built, exposes a list up
 * to the last automatable one and keeps a value slot for each. Framework changes go to the
 * controller through SetValue, and plug-in changes come back through the component handler. Tests
 * that change the controller's description do so before building an adapter, and detaching cuts
 * the link while the parameter objects stay usable.
 */
#include <gtest/gtest.h>

#include "Support/TestCommands.h"
#include "Zolva/Audio/PluginHost/VST3Host/Parameters/CVST3ComponentHandler.h"
#include "Zolva/Audio/PluginHost/VST3Host/Parameters/CVST3HostParamsAdapter.h"
#include "Zolva/Audio/PluginHost/VST3Host/Support/CVST3TestController.h"

using Zolva::Audio::VST3Host::CVST3ComponentHandler;
using Zolva::Audio::VST3Host::CVST3HostParamAdapter;
using Zolva::Audio::VST3Host::CVST3HostParamsAdapter;
using ZolvaTest::CFunctionCommand;
using ZolvaTest::CVST3TestController;
using ZolvaTest::VST3TestParameter;

namespace {

const int kAutomate = ::VST3::ParameterInfo::kCanAutomate;
const int kReadOnly = ::VST3::ParameterInfo::kIsReadOnly;

// Parameters 0..4 automatable except 2, and 5..6 read-only meters; ids are 100 + index.
class VST3ParamsFixture : public ::testing::Test
{
protected:
    // Starts with seven equal parameters at 0.5, then replaces three to get a wide real range, a
    // switch and a stepped value. The last field is the current normalised value, so Frequency
    // starts at 0.0, which is 20 Hz.
    VST3ParamsFixture()
    {
        for (int i = 0; i < 7; ++i)
        {
            // Index 2 has no flags at all, which leaves a gap inside the automatable range; 5 and
            // 6 lie beyond it.
            int flags = i >= 5 ? kReadOnly : (i == 2 ? 0 : kAutomate);
            m_Controller.m_Parameters.push_back(
                VST3TestParameter{static_cast<::VST3::ParamID>(100 + i), u"Param", u"", 0, 0.0, 1.0, flags, 0.5});
        }
        m_Controller.m_Parameters[1] = VST3TestParameter{101, u"Frequency", u"Hz", 0, 20.0, 20020.0, kAutomate, 0.0};
        m_Controller.m_Parameters[3] = VST3TestParameter{103, u"Bypass", u"", 1, 0.0, 1.0, kAutomate, 0.0};
        m_Controller.m_Parameters[4] = VST3TestParameter{104, u"Mode", u"", 5, 0.0, 5.0, kAutomate, 0.0};
    }

    CVST3TestController m_Controller;
};

// Counts the notifications of an event while it lives.
class CVST3EventCounter
{
public:
    // The listener is removed by address in the destructor, so a counter has to be destroyed
    // before the parameter whose event it watches.
    explicit CVST3EventCounter(Zolva::Core::IEventProvider& event)
        : m_Event(event), m_Command([this] { ++m_Count; })
    {
        m_Event.AddListener(m_Command);
    }
    ~CVST3EventCounter() { m_Event.RemoveListener(&m_Command); }
    int m_Count = 0;

private:
    Zolva::Core::IEventProvider& m_Event;
    CFunctionCommand m_Command;
};

} // namespace

TEST_F(VST3ParamsFixture, ExposesUpToTheLastAutomatableParameterAndKeepsSlotsForAll)
{
    CVST3HostParamsAdapter parameters(&m_Controller);
    // One reference belongs to the fixture's controller itself and one to the adapter.
    EXPECT_EQ(2u, m_Controller.m_References.load());
    // Index 4 is the last automatable parameter, so five are listed, including the one at 2 that
    // cannot be automated.
    ASSERT_EQ(5, parameters.GetCount());
    EXPECT_EQ(7, parameters.GetControllerParameterCount());
    // The two lookups differ on purpose: id 102 has a place in the controller, index 2, but no
    // automatable index. The same holds for the meters.
    EXPECT_EQ(-1, parameters.GetAutomatableIndex(102));
    EXPECT_EQ(2, parameters.GetControllerIndex(102));
    EXPECT_EQ(-1, parameters.GetAutomatableIndex(105));
    EXPECT_EQ(6, parameters.GetControllerIndex(106));
    EXPECT_EQ(-1, parameters.GetControllerIndex(999));
    EXPECT_EQ(106u, parameters.GetParameterId(6));
    // One past the end answers the id with all bits set, the same answer given for a parameter
    // whose info could not be read.
    EXPECT_EQ(static_cast<::VST3::ParamID>(-1), parameters.GetParameterId(7));
    EXPECT_STREQ("Frequency", parameters.GetItem(1).GetInfo().GetName());
    EXPECT_STREQ("Frequency", parameters.GetItem(1).GetInfo().GetComment());
    EXPECT_STREQ("Hz", parameters.GetItem(1).GetInfo().GetUnit());
    // Slots are filled from the controller at construction, even for a meter that the list does
    // not show.
    EXPECT_DOUBLE_EQ(0.5, parameters.GetValueSlots()[6].load());

    // The plug-in's edits on the meters still reach their value slots.
    CVST3ComponentHandler* handler = new CVST3ComponentHandler(&parameters);
    EXPECT_EQ(::VST3::kResultOk, handler->performEdit(105, 0.125));
    EXPECT_EQ(::VST3::kResultOk, handler->performEdit(106, 0.75));
    EXPECT_DOUBLE_EQ(0.125, parameters.GetValueSlots()[5].load());
    EXPECT_DOUBLE_EQ(0.75, parameters.GetValueSlots()[6].load());
    handler->release();
}

TEST_F(VST3ParamsFixture, ControllersThatExposeNothing)
{
    struct Case
    {
        const char* what;
        std::function<void(CVST3TestController&)> setUp;
        bool refused;
    };
    const Case cases[] = {
        {"no automatable parameter", [](CVST3TestController& c) { for (auto& p : c.m_Parameters) p.flags = 0; },
         false},
        {"no parameter", [](CVST3TestController& c) { c.m_Parameters.clear(); }, false},
        {"a negative count", [](CVST3TestController& c) { c.m_OverrideCount = true; c.m_CountOverride = -3; }, true},
        {"a count above 100,000",
         [](CVST3TestController& c) { c.m_OverrideCount = true; c.m_CountOverride = 100001; }, true},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        // A new controller for each case keeps the overrides apart. It is declared before the
        // adapter, so it is still there when the adapter lets go of its reference.
        CVST3TestController controller;
        controller.m_Parameters = m_Controller.m_Parameters;
        test.setUp(controller);
        CVST3HostParamsAdapter parameters(&controller);
        EXPECT_EQ(0, parameters.GetCount());
        // An empty or unautomatable controller is valid and merely lists nothing, whereas a
        // negative count or one above the limit is marked as refused.
        EXPECT_EQ(test.refused, parameters.IsRefused());
        // The reference is taken in the refused cases too.
        EXPECT_EQ(2u, controller.m_References.load());
    }
    CVST3HostParamsAdapter none(nullptr);
    EXPECT_EQ(0, none.GetCount());
    // With no controller there is no slot to write, so the edit has to be ignored.
    none.OnPerformEdit(100, 1.0);
}

// Two faulty descriptions at once: info that cannot be read for index 6, and an id used twice.
TEST_F(VST3ParamsFixture, FailingInfoKeepsItsIndexUnreadAndRepeatedIdsKeepTheLaterIndex)
{
    m_Controller.m_FailingInfos[6] = true;
    // Parameters 0 and 3 now share id 100, so both lookups below must answer 3. Id 103 is gone.
    m_Controller.m_Parameters[3].id = 100;
    CVST3HostParamsAdapter parameters(&m_Controller);
    EXPECT_EQ(static_cast<::VST3::ParamID>(-1), parameters.GetParameterId(6));
    EXPECT_EQ(-1, parameters.GetControllerIndex(106));
    EXPECT_EQ(3, parameters.GetControllerIndex(100));
    EXPECT_EQ(3, parameters.GetAutomatableIndex(100));
}

TEST_F(VST3ParamsFixture, UnterminatedTitleIsReadUpToItsSize)
{
    m_Controller.m_UnterminatedTitle = true;
    CVST3HostParamsAdapter parameters(&m_Controller);
    // The title fills its 128 characters without a closing zero, so reading has to stop at the
    // size of the field and not search for an end.
    EXPECT_EQ(std::string(128, 'A'), parameters.GetItem(0).GetInfo().GetName());
}

TEST_F(VST3ParamsFixture, SetValueSendsTheNormalisedValueOnceAndNotifiesOnce)
{
    CVST3HostParamsAdapter parameters(&m_Controller);
    Zolva::DataModel::Objects::ICaptureParam& frequency = parameters.GetItem(1);
    CVST3EventCounter changes(frequency.GetValueChangedEvent());

    // 20.0 normalises to 0.0, equal to the controller's value, so the comparison stops the call
    // before anything is sent.
    frequency.SetValue(20.0); // the controller's current value
    EXPECT_TRUE(m_Controller.m_Sets.empty());
    EXPECT_EQ(0, changes.m_Count);
    EXPECT_DOUBLE_EQ(0.0, parameters.GetValueSlots()[1].load());

    frequency.SetValue(10020.0);
    ASSERT_EQ(1u, m_Controller.m_Sets.size());
    EXPECT_EQ(1, changes.m_Count);
    // (10020 - 20) / 20000 = 0.5.
    EXPECT_DOUBLE_EQ(0.5, parameters.GetValueSlots()[1].load());
    EXPECT_DOUBLE_EQ(10020.0, frequency.GetValue());

    // The plug-in answers the set with a performEdit of its own: still one notification.
    CVST3ComponentHandler* handler = new CVST3ComponentHandler(&parameters);
    // The controller calls back from inside its own set, so the edit arrives while SetValue is
    // still running and must not count as a second change.
    m_Controller.m_OnSet = [handler](::VST3::ParamID id, double value) { handler->performEdit(id, value); };
    frequency.SetValue(15020.0);
    EXPECT_EQ(2, changes.m_Count);
    EXPECT_DOUBLE_EQ(0.75, parameters.GetValueSlots()[1].load());

    // Silently: sent without comparing and without notifying.
    m_Controller.m_OnSet = nullptr;
    // The value equals the current one, which SetValue would have dropped, yet it is sent: the
    // third set after 10020 and 15020.
    static_cast<CVST3HostParamAdapter&>(frequency).SetValueSilently(15020.0);
    EXPECT_EQ(3u, m_Controller.m_Sets.size());
    EXPECT_EQ(2, changes.m_Count);

    // An edit the plug-in makes on its own notifies.
    handler->performEdit(101, 0.25);
    EXPECT_EQ(3, changes.m_Count);
    EXPECT_DOUBLE_EQ(0.25, parameters.GetValueSlots()[1].load());
    handler->release();
}

TEST_F(VST3ParamsFixture, BeginAndEndEditDriveTheCaptureOnce)
{
    CVST3HostParamsAdapter parameters(&m_Controller);
    CVST3ComponentHandler* handler = new CVST3ComponentHandler(&parameters);
    Zolva::DataModel::Objects::ICaptureParam& frequency = parameters.GetItem(1);
    CVST3EventCounter begins(frequency.GetBeginCaptureEvent());
    CVST3EventCounter ends(frequency.GetEndCaptureEvent());

    handler->beginEdit(101);
    // A repeated begin while captured is accepted but raises no second event; the repeated end
    // below is treated alike.
    handler->beginEdit(101);
    EXPECT_EQ(1, begins.m_Count);
    EXPECT_TRUE(frequency.IsCaptured());
    handler->endEdit(101);
    handler->endEdit(101);
    EXPECT_EQ(1, ends.m_Count);
    EXPECT_FALSE(frequency.IsCaptured());

    // Ids that are not automatable or unknown change nothing.
    EXPECT_EQ(::VST3::kResultOk, handler->beginEdit(102));
    EXPECT_EQ(::VST3::kResultOk, handler->beginEdit(999));
    // Id 102 does have a list entry at index 2, but since it is not automatable the gesture leaves
    // it uncaptured.
    EXPECT_FALSE(parameters.GetItem(2).IsCaptured());
    handler->release();
}

TEST_F(VST3ParamsFixture, TypesAndRangesComeFromTheController)
{
    CVST3HostParamsAdapter parameters(&m_Controller);
    struct Case
    {
        int index;
        int type;
        double minimum;
        double maximum;
        double defaultValue;
    };
    const Case cases[] = {
        {1, 2, 20.0, 20020.0, 5020.0}, // step count 0: real
        {3, 0, 0.0, 1.0, 0.25},        // step count 1: boolean
        {4, 1, 0.0, 5.0, 1.25},        // step count 5: integer
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.index);
        const Zolva::DataModel::Objects::IConstParamInfo& info = parameters.GetItem(test.index).GetInfo();
        EXPECT_EQ(test.type, info.GetType());
        EXPECT_DOUBLE_EQ(test.minimum, info.GetMin());
        EXPECT_DOUBLE_EQ(test.maximum, info.GetMax());
        EXPECT_DOUBLE_EQ(test.defaultValue, info.GetDefaultValue());
    }
    m_Controller.m_Parameters[0].stepCount = -4;
    CVST3HostParamsAdapter negative(&m_Controller);
    // A negative step count is treated like 0 and gives a real parameter.
    EXPECT_EQ(2, negative.GetItem(0).GetInfo().GetType());
}

TEST_F(VST3ParamsFixture, TextsAndPositionsGoThroughTheController)
{
    CVST3HostParamsAdapter parameters(&m_Controller);
    const Zolva::DataModel::Objects::IConstParamInfo& info = parameters.GetItem(1).GetInfo();

    double value = -1.0;
    ASSERT_TRUE(info.GetValueToText()->TextToValue("440", value));
    EXPECT_DOUBLE_EQ(440.0, value);
    EXPECT_FALSE(info.GetValueToText()->TextToValue("loud", value));
    EXPECT_FALSE(info.GetValueToText()->TextToValue(nullptr, value));
    // Neither of the two failed conversions touched the output, which still holds the earlier
    // result.
    EXPECT_DOUBLE_EQ(440.0, value);

    char* text = nullptr;
    info.GetValueToText()->ValueToText(440.0, text);
    EXPECT_STREQ("440", text);
    // The converter allocates the text and the caller frees it, with delete[].
    delete[] text;
    m_Controller.m_Texts = false; // the plug-in has no text: the default form
    info.GetValueToText()->ValueToText(440.0, text);
    EXPECT_STREQ("440.00", text);
    delete[] text;

    // Positions are the normalised values: 10020 lies half way between 20 and 20020, and position
    // 1.0 is the maximum.
    EXPECT_DOUBLE_EQ(0.5, info.GetPositionMapper()->ValueToPosition(10020.0));
    EXPECT_DOUBLE_EQ(20020.0, info.GetPositionMapper()->PositionToValue(1.0));
    // A clone belongs to the caller and keeps working against the same controller.
    std::unique_ptr<Zolva::DataModel::Objects::IParamPositionMapper> mapper(info.GetPositionMapper()->Clone());
    EXPECT_DOUBLE_EQ(0.25, mapper->ValueToPosition(5020.0));
    // Text conversion is switched on again, because the cloned converter asks the controller as
    // well.
    m_Controller.m_Texts = true;
    std::unique_ptr<Zolva::DataModel::Objects::IParamValueToText> converter(info.GetValueToText()->Clone());
    ASSERT_TRUE(converter->TextToValue("20020", value));
    EXPECT_DOUBLE_EQ(20020.0, value);
}

TEST_F(VST3ParamsFixture, DetachedParametersAnswerZeroAndIgnoreSets)
{
    CVST3HostParamsAdapter parameters(&m_Controller);
    CVST3ComponentHandler* handler = new CVST3ComponentHandler(&parameters);
    Zolva::DataModel::Objects::ICaptureParam& frequency = parameters.GetItem(1);
    CVST3EventCounter changes(frequency.GetValueChangedEvent());
    // Both sides are detached, yet the parameter objects and the handler remain valid and may
    // still be called.
    parameters.Detach();
    handler->Detach();
    // The adapter has given back its reference at Detach, without waiting for its destructor.
    EXPECT_EQ(1u, m_Controller.m_References.load());

    frequency.SetValue(440.0);
    EXPECT_TRUE(m_Controller.m_Sets.empty());
    EXPECT_EQ(0.0, frequency.GetValue());
    // Ranges, values and positions need the controller and fall back to 0, while the name was kept
    // and still answers.
    EXPECT_EQ(0.0, frequency.GetInfo().GetMax());
    EXPECT_STREQ("Frequency", frequency.GetInfo().GetName());
    double value = 1.0;
    EXPECT_FALSE(frequency.GetInfo().GetValueToText()->TextToValue("440", value));
    EXPECT_EQ(0.0, frequency.GetInfo().GetPositionMapper()->ValueToPosition(440.0));
    // The handler keeps reporting success after Detach, so a late call from a plug-in sees no
    // error, but nothing reaches the parameter.
    EXPECT_EQ(::VST3::kResultOk, handler->performEdit(101, 0.5));
    EXPECT_EQ(::VST3::kResultOk, handler->beginEdit(101));
    EXPECT_EQ(0, changes.m_Count);
    EXPECT_FALSE(frequency.IsCaptured());
    handler->release();
}
