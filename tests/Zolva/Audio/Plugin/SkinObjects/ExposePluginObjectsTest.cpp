/*
 * Tests how an instance's connections record becomes a set of named objects in a skin model. The
 * fixture fills the record with pointers to its own parameters, curves and sample rate, and Expose
 * creates proxies for them that refresh on a timer provider ticked by hand. A change in a source
 * reaches the skin at the next tick, while a write through a proxy reaches the source at once;
 * four counted commands show which changes were announced. Optional parts of the record have to be
 * set before Expose, and the model has to go before the sources and timers its proxies use.
 */
#include "Zolva/Audio/Plugin/SkinObjects/ExposePluginObjects.h"

#include "Zolva/Audio/DSP/Configuration/CIOConfiguration.h"
#include "Zolva/Audio/DSP/Configuration/CProcessInfo.h"
#include "Zolva/Audio/Plugin/CaptureFactories/TMTCaptureObjectFactory.h"
#include "Zolva/Audio/Plugin/Internals/CGUIConnections.h"
#include "Zolva/Audio/Plugin/MIDIControl/CMIDIController.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/IRefreshTime.h"
#include "Zolva/Core/Core/Values/TValue.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/Descriptors/CCurveInfo.h"
#include "Zolva/DataModel/Objects/ValueTexts/CParamValueToText.h"
#include "Zolva/DataModel/ProxyTestSupport.h"
#include "Zolva/SkinEngine/Model/CSkinModel.h"
#include "Zolva/SkinEngine/Objects/CSkinModelExposure.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"
#include "Support/AllocationCounter.h"
#include "Support/TestCommands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Zolva;
using Audio::Plugin::CGUIConnections;
using Audio::Plugin::CMIDIController;
using Audio::Plugin::ExposePluginObjects;
using DataModel::Objects::CCaptureParam;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::ICaptureParam;
using DataModel::Objects::IConstCaptureParam;

namespace {

// A timer provider that the test ticks by hand: every registered command at once, whatever its period.
class CHandTimers : public System::ITimerProvider
{
public:
    // Commands still registered here mean that a proxy did not take its timer back, so the model
    // must be destroyed before the provider.
    ~CHandTimers() override { EXPECT_TRUE(m_Timers.empty()) << m_Timers.size() << " timers left behind"; }
    void AddTimer(int milliseconds, Core::ICommand* command) override { m_Timers[command] = milliseconds; }
    // The entry is erased before the command is deleted, so the map never holds a pointer to a
    // deleted command.
    void RemoveTimer(Core::ICommand* command, bool destroy) override
    {
        m_Timers.erase(command);
        if (destroy)
            delete command;
    }
    size_t Count() const { return m_Timers.size(); }
    // Returns a copy of the registered pointers, ordered by address as in the map. A command that
    // adds or removes timers while it runs therefore does not disturb a loop over the copy.
    std::vector<Core::ICommand*> Commands() const
    {
        std::vector<Core::ICommand*> commands;
        for (const auto& timer : m_Timers)
            commands.push_back(timer.first);
        return commands;
    }
    void TickAll()
    {
        for (Core::ICommand* command : Commands())
            command->Execute();
    }

private:
    // Maps each command to its period in milliseconds. The period is stored but not used: TickAll
    // ignores it.
    std::map<Core::ICommand*, int> m_Timers;
};

// A list of objects seen through the interface I, owned here.
template <class I, class C>
class TObjectList : public Containers::IVector<I>
{
public:
    int GetCount() const override { return static_cast<int>(m_Items.size()); }
    const I& GetItem(int index) const override { return *m_Items[index]; }
    I& GetItem(int index) override { return *m_Items[index]; }
    // Items are held by pointer, so the returned reference stays valid when later additions make
    // the vector grow.
    C& Add()
    {
        m_Items.push_back(std::make_unique<C>());
        return *m_Items.back();
    }

private:
    std::vector<std::unique_ptr<C>> m_Items;
};

// One concrete curve type serves both curve lists of the fixture: the input list shows it through
// a writable interface, the output list through a read-only one.
typedef Audio::Plugin::TMTCaptureObjectFactory<const Math::IFunction&, DataModel::Objects::IConstCurveInfo,
                                               DataModel::Objects::CCurveInfo>
    CCurveFactory;

// Counts the runs of a command.
struct SCounted
{
    int count = 0;
    // The command captures this object's address, so the struct has to stay where it was built.
    ZolvaTest::CFunctionCommand command{[this] { ++count; }};
};

// An instance's connections record over test objects: input parameters "Bypass" (boolean), "Gain" (-40 to 40 dB)
// and "Freq" (20 to 20000 Hz, "%.1f"), output parameter "Level", one output curve, the sample rate; an input curve
// and the MIDI controller on demand. The skin model ticks on a hand timer provider.
class ExposePluginObjectsTest : public ::testing::Test
{
protected:
    ExposePluginObjectsTest()
    {
        AddParam(m_Inputs, CParamInfo(0, 0.0, 1.0, 0.0, "Bypass"));
        AddParam(m_Inputs, CParamInfo(2, -40.0, 40.0, 0.0, "Gain", "dB"));
        AddParam(m_Inputs, CParamInfo(2, 20.0, 20000.0, 1000.0, "Freq", "Hz", "",
                                      new DataModel::Objects::CParamValueToText("%.1f")));
        AddParam(m_Outputs, CParamInfo(2, 0.0, 1.0, 0.0, "Level"));
        m_OutputCurves.Add().GetDescriptor().SetName("response");
        // The record receives addresses of fixture members, which therefore have to outlive the
        // model. Input curves and the MIDI controller are left out here, so a test without
        // WithInputCurve or WithMIDI sees neither.
        m_Connections.SetInputParams(&m_Inputs);
        m_Connections.SetOutputParams(&m_Outputs);
        m_Connections.SetOutputCurves(&m_OutputCurves);
        m_Connections.SetSampleRate(&m_SampleRate);
        m_Model.reset(new AppEngine::CSkinModel(&m_Timers, nullptr, &m_Log));
    }

    // Ends the model while the timer provider, the sources and the commands are still alive, so
    // its proxies can remove their timers.
    ~ExposePluginObjectsTest() override { m_Model.reset(); }

    // Copies the description into the new parameter and then sets the value to the default, since
    // the parameter was created before it had a description. Gain thus starts at 0 and Freq at
    // 1000.
    static void AddParam(TObjectList<ICaptureParam, CCaptureParam>& list, const CParamInfo& info)
    {
        CCaptureParam& param = list.Add();
        param.GetParamInfo().CopyFrom(info);
        param.SetValue(info.GetDefaultValue());
    }

    // Has to run before Expose, which creates objects for what the record holds at that moment.
    void WithInputCurve()
    {
        m_InputCurves.Add().GetDescriptor().SetName("shape");
        m_Connections.SetInputCurves(&m_InputCurves);
    }

    // Sizes the controller from the current parameter lists, 3 inputs and 1 output, so parameters
    // must be added first. Like WithInputCurve, it belongs before Expose.
    void WithMIDI()
    {
        m_MIDI.reset(new CMIDIController(m_Inputs.GetCount(), m_Outputs.GetCount()));
        m_Connections.SetMIDIController(m_MIDI.get());
    }

    // A null required set asks for everything. The four counters stand for any input change, a
    // parameter change, an input mapping change and an output mapping change, in that order.
    void Expose(AppEngine::ISkinModelExposure* required = nullptr, bool poll = false)
    {
        ExposePluginObjects(&m_Connections, m_Model.get(), required, &m_InputChanged.command,
                            &m_ParamChanged.command, &m_MIDIInputChanged.command, &m_MIDIOutputChanged.command, poll);
    }

    // Walks the ids of the whole model, so unlike Ids it also counts objects that m_Published does
    // not name. The iterator belongs to the caller.
    static int CountObjects(AppEngine::ISkinModel& model)
    {
        std::unique_ptr<Containers::IConstValueIterator<const char*>> ids(model.GetAllObjects().GetIds());
        int count = 0;
        for (ids->MoveToFirst(); !ids->IsAtEnd(); ids->MoveToNext())
            ++count;
        return count;
    }

    bool Has(const char* id) { return m_Model->GetAllObjects().Find(id) != nullptr; }

    // Gives the ids from m_Published that start with the prefix and exist in the model, in the
    // order of that list. An object whose id is not listed there, such as "midi.input1.cc", does
    // not show up in the result.
    std::vector<std::string> Ids(const char* prefix)
    {
        std::vector<std::string> ids;
        for (const char* id : m_Published)
            if (std::strncmp(id, prefix, std::strlen(prefix)) == 0 && Has(id))
                ids.push_back(id);
        return ids;
    }

    // Returns null for an unknown id and also for an object that lacks the interface. The tests
    // rely on the second case to tell read-only objects from writable ones.
    template <class I>
    I* Face(const char* id)
    {
        Runtime::IDynamicObject* object = m_Model->GetAllObjects().Find(id);
        if (!object)
            return nullptr;
        return Runtime::TDynamicInterface<I>::Find(*object, AppEngine::TModelObjectKind<I>::GetId());
    }
    // A missing object is recorded as a failure, and "dsp.input0" is returned in its place so that
    // the test can go on without a null reference. That fallback works only when "dsp.input0" has
    // been exposed.
    IConstCaptureParam& ConstParam(const char* id)
    {
        IConstCaptureParam* param = Face<IConstCaptureParam>(id);
        EXPECT_NE(nullptr, param) << id;
        return param ? *param : *Face<IConstCaptureParam>("dsp.input0");
    }
    // Also fails for an object that exists but is read-only, such as "dsp.output0". The fallback
    // is the same as in ConstParam.
    ICaptureParam& Param(const char* id)
    {
        ICaptureParam* param = Face<ICaptureParam>(id);
        EXPECT_NE(nullptr, param) << id;
        return param ? *param : *Face<ICaptureParam>("dsp.input0");
    }

    // The converter allocates the text and the caller frees it with delete[]. A null result
    // becomes an empty string.
    static std::string Text(const DataModel::Objects::IConstParamInfo& info, double value)
    {
        char* text = nullptr;
        info.GetValueToText()->ValueToText(value, text);
        std::string result = text ? text : "";
        delete[] text;
        return result;
    }

    // The ids a full exposure of the record may publish, in the order checked.
    const std::vector<const char*> m_Published = {
        "dsp.sample_rate", "dsp.max_block_size", "dsp.connected_inputs_count", "dsp.connected_outputs_count",
        "dsp.input_busses_count", "dsp.output_busses_count", "dsp.input0", "dsp.input0.paused", "dsp.input1",
        "dsp.input1.paused", "dsp.input2", "dsp.input2.paused", "dsp.input3", "dsp.output0", "dsp.output0.paused",
        "dsp.private_output0", "dsp.input_curve0", "dsp.input_curve0.paused", "dsp.output_curve0",
        "dsp.output_curve0.paused", "dsp.input_string0", "midi.last_message", "midi.last_message.channel",
        "midi.last_message.cc", "midi.input0.channel", "midi.input0.enabled", "midi.input2.max",
        "midi.output0.cc", "midi.output1.cc"};

    // Declared before the model, so it is destroyed after it and can still take back the proxies'
    // timers.
    CHandTimers m_Timers;
    CoreUtilities::CMemMessageLog m_Log;
    TObjectList<ICaptureParam, CCaptureParam> m_Inputs;
    TObjectList<ICaptureParam, CCaptureParam> m_Outputs;
    TObjectList<DataModel::TICaptureObjectFactory<const Math::IFunction&, DataModel::Objects::IConstCurveInfo>,
                CCurveFactory>
        m_InputCurves;
    TObjectList<DataModel::TIConstCaptureObjectFactory<const Math::IFunction&, DataModel::Objects::IConstCurveInfo>,
                CCurveFactory>
        m_OutputCurves;
    Core::TValue<double> m_SampleRate{44100.0};
    std::unique_ptr<CMIDIController> m_MIDI;
    CGUIConnections m_Connections;
    SCounted m_InputChanged;
    SCounted m_ParamChanged;
    SCounted m_MIDIInputChanged;
    SCounted m_MIDIOutputChanged;
    // Declared last, so it is also destroyed first among the members.
    std::unique_ptr<AppEngine::CSkinModel> m_Model;
};

TEST_F(ExposePluginObjectsTest, WithoutRequiredSet_EveryElementOfEveryNonEmptyFamilyWithItsSwitch)
{
    Expose();
    // The record has no block size, channel counts or input curve, so those ids are absent even
    // though nothing restricted the exposure. Each parameter and curve comes with a ".paused"
    // switch; the sample rate has none.
    EXPECT_EQ((std::vector<std::string>{"dsp.sample_rate", "dsp.input0", "dsp.input0.paused", "dsp.input1",
                                        "dsp.input1.paused", "dsp.input2", "dsp.input2.paused", "dsp.output0",
                                        "dsp.output0.paused", "dsp.output_curve0", "dsp.output_curve0.paused"}),
              Ids("dsp."));
    EXPECT_TRUE(Ids("midi.").empty()) << "no MIDI controller";
    // The input parameters are writable, the outputs are not; a switch is a writable boolean named by its id.
    EXPECT_NE(nullptr, Face<ICaptureParam>("dsp.input1"));
    // A null writable face is the expected answer here: the object exists but offers reading only.
    EXPECT_EQ(nullptr, Face<ICaptureParam>("dsp.output0"));
    EXPECT_NE(nullptr, Face<DataModel::Objects::IConstCaptureCurve>("dsp.output_curve0"));
    EXPECT_EQ(nullptr, Face<DataModel::Objects::ICaptureCurve>("dsp.output_curve0"));
    const auto& switchInfo = ConstParam("dsp.output0.paused").GetInfo();
    EXPECT_STREQ("dsp.output0.paused", switchInfo.GetName());
    EXPECT_EQ(0, switchInfo.GetType());
    EXPECT_EQ(1.0, switchInfo.GetMax());
    // Every proxy ticks at 50 ms on the model's provider, and a model file may change the period.
    Core::IRefreshTime* refresh = Face<Core::IRefreshTime>("dsp.input1");
    ASSERT_NE(nullptr, refresh);
    EXPECT_EQ(50, refresh->GetRefreshTime());
    EXPECT_EQ(0, m_Log.GetMessageCount());
}

TEST_F(ExposePluginObjectsTest, ARequiredSetCreatesOnlyWhatItHolds)
{
    WithInputCurve();
    WithMIDI();
    // A required switch brings the object it pauses, but a required object does not bring its
    // switch. "dsp.max_block_size" yields nothing because the record has no such source. The
    // pattern "dsp.input*" also matches the input curve. "midi.last_message" is created in every
    // case, asked for or not.
    const struct
    {
        std::vector<const char*> required;
        std::vector<std::string> dsp;
        std::vector<std::string> midi;
    } cases[] = {
        {{"dsp.input2.paused"}, {"dsp.input2", "dsp.input2.paused"}, {"midi.last_message"}},
        {{"dsp.input1"}, {"dsp.input1"}, {"midi.last_message"}},
        {{"dsp.sample_rate", "dsp.max_block_size", "dsp.output_curve0"},
         {"dsp.sample_rate", "dsp.output_curve0"},
         {"midi.last_message"}},
        {{"dsp.input*"},
         {"dsp.input0", "dsp.input0.paused", "dsp.input1", "dsp.input1.paused", "dsp.input2", "dsp.input2.paused",
          "dsp.input_curve0", "dsp.input_curve0.paused"},
         {"midi.last_message"}},
        {{"midi.last_message.channel", "midi.input2.max", "midi.output0.cc"},
         {},
         {"midi.last_message", "midi.last_message.channel", "midi.input2.max", "midi.output0.cc"}},
    };
    for (const auto& c : cases)
    {
        // Each case needs a fresh model, because objects from the case before would still be found
        // by their ids.
        m_Model.reset(new AppEngine::CSkinModel(&m_Timers, nullptr, &m_Log));
        AppEngine::CSkinModelExposure required;
        for (const char* id : c.required)
            required.Add(id);
        Expose(&required);
        EXPECT_EQ(c.dsp, Ids("dsp.")) << c.required[0];
        EXPECT_EQ(c.midi, Ids("midi.")) << c.required[0];
    }
}

TEST_F(ExposePluginObjectsTest, SingletonsCarryTheirDescriptorsAndCounterMaxima)
{
    // The sources are locals of this test, not fixture members, which is why the test ends the
    // model itself at the end.
    Core::TValue<double> blockSize(512.0);
    Core::TValue<int> inputs(2), outputs(2), inputBusses(1), outputBusses(1);
    m_Connections.SetMaxBlockSize(&blockSize);
    m_Connections.SetConnectedInputsCount(&inputs);
    m_Connections.SetConnectedOutputsCount(&outputs);
    m_Connections.SetInputBussesCount(&inputBusses);
    m_Connections.SetOutputBussesCount(&outputBusses);
    const char* counters[] = {"dsp.connected_inputs_count", "dsp.connected_outputs_count", "dsp.input_busses_count",
                              "dsp.output_busses_count"};

    // Without a process description.
    Expose();
    for (const char* id : counters)
    {
        // Without a process description nothing limits the counters, so the maximum is the largest
        // 32-bit signed integer.
        EXPECT_EQ(2147483647.0, ConstParam(id).GetInfo().GetMax()) << id;
        EXPECT_EQ(1, ConstParam(id).GetInfo().GetType()) << id;
    }
    EXPECT_STREQ("Connected Audio Inputs", ConstParam("dsp.connected_inputs_count").GetInfo().GetName());
    EXPECT_STREQ("Audio Output Busses", ConstParam("dsp.output_busses_count").GetInfo().GetName());
    const auto& rate = ConstParam("dsp.sample_rate").GetInfo();
    EXPECT_STREQ("Sample Rate", rate.GetName());
    EXPECT_STREQ("Hz", rate.GetUnit());
    EXPECT_EQ(2, rate.GetType());
    EXPECT_EQ(0.0, rate.GetDefaultValue());
    EXPECT_EQ(std::numeric_limits<double>::max(), rate.GetMax());
    EXPECT_STREQ("samples", ConstParam("dsp.max_block_size").GetInfo().GetUnit());
    EXPECT_EQ(44100.0, ConstParam("dsp.sample_rate").GetValue());
    EXPECT_EQ(2.0, ConstParam("dsp.connected_inputs_count").GetValue());

    // With one: the default configuration's channels, the bus maxima over every configuration.
    using Audio::DSP::CBusInfo;
    using Audio::DSP::CIOConfiguration;
    const CBusInfo one[] = {CBusInfo("main", 0, 2)};
    const CBusInfo three[] = {CBusInfo("main", 0, 2), CBusInfo("side", 2, 2), CBusInfo("aux", 4, 2)};
    // Stereo has one input bus of 2 channels, Sidechain three of 2 each. With Stereo as the
    // default, the channel maximum is 2 and not 6, while the input bus maximum is 3, taken from
    // Sidechain.
    const CIOConfiguration configurations[] = {CIOConfiguration(1, 1, one, one, "Stereo"),
                                               CIOConfiguration(3, 1, three, one, "Sidechain")};
    const Audio::DSP::CProcessInfo process(2, configurations, 0);
    m_Connections.SetProcessInfo(&process);
    // A second exposure into the old model would keep the first objects with their old maxima, so
    // a new model is needed.
    m_Model.reset(new AppEngine::CSkinModel(&m_Timers, nullptr, &m_Log));
    Expose();
    EXPECT_EQ(2.0, ConstParam("dsp.connected_inputs_count").GetInfo().GetMax());
    EXPECT_EQ(2.0, ConstParam("dsp.connected_outputs_count").GetInfo().GetMax());
    EXPECT_EQ(3.0, ConstParam("dsp.input_busses_count").GetInfo().GetMax());
    EXPECT_EQ(1.0, ConstParam("dsp.output_busses_count").GetInfo().GetMax());

    // The values follow their sources at the next tick.
    inputs.SetValue(1);
    // The source already holds 1, but the proxy keeps its copy of 2 until the tick.
    EXPECT_EQ(2.0, ConstParam("dsp.connected_inputs_count").GetValue());
    m_Timers.TickAll();
    EXPECT_EQ(1.0, ConstParam("dsp.connected_inputs_count").GetValue());
    // The proxies refer to blockSize, the counters and process, which end with this function,
    // before the fixture's destructor runs. The model has to go first.
    m_Model.reset();
}

TEST_F(ExposePluginObjectsTest, ChangeCommands_TriggersSkipTheParameterCommand)
{
    // The list hands out interfaces, so the cast is needed to reach the editable description. Type
    // 3 turns Freq into a trigger, and this has to happen before Expose.
    dynamic_cast<CCaptureParam&>(m_Inputs.GetItem(2)).GetParamInfo().SetType(3);
    WithInputCurve();
    Expose();
    // Input changes run the input command; the parameter command runs as well, except for a
    // trigger. An output change runs neither. A write through the proxy counts like a change made
    // in the instance.
    const struct
    {
        const char* what;
        std::function<void()> change;
        int input;
        int param;
    } cases[] = {
        {"real parameter", [&] { m_Inputs.GetItem(1).SetValue(6.0); }, 1, 1},
        {"trigger parameter", [&] { m_Inputs.GetItem(2).SetValue(1.0); }, 1, 0},
        {"input curve", [&] { m_InputCurves.GetItem(0).SetValue(ZolvaTest::CLinearFunction(3)); }, 1, 1},
        {"output parameter", [&] { m_Outputs.GetItem(0).SetValue(0.5); }, 0, 0},
        {"write through the proxy", [&] { Param("dsp.input1").SetValue(-3.0); }, 1, 1},
    };
    for (const auto& c : cases)
    {
        // The counters start again at zero, so each case sees just the commands caused by its own
        // change and the one tick after it.
        m_InputChanged.count = m_ParamChanged.count = 0;
        c.change();
        m_Timers.TickAll();
        EXPECT_EQ(c.input, m_InputChanged.count) << c.what;
        EXPECT_EQ(c.param, m_ParamChanged.count) << c.what;
    }
    EXPECT_EQ(-3.0, m_Inputs.GetItem(1).GetValue()) << "a write reaches the source at once";
    EXPECT_EQ(0, m_MIDIInputChanged.count + m_MIDIOutputChanged.count);
}

// Gain starts at 0 and the switch is set. The source then moves to 12 and 18 with a tick after
// each, but the skin still reads 0 and no command runs. Clearing the switch alone changes nothing;
// the next tick brings 18 directly and runs the input command once, not twice.
TEST_F(ExposePluginObjectsTest, APauseSwitchFreezesTheSkinsCopyUntilCleared)
{
    Expose();
    ICaptureParam& gain = Param("dsp.input1");
    ICaptureParam& paused = Param("dsp.input1.paused");
    EXPECT_EQ(0.0, paused.GetValue());
    paused.SetValue(1.0);
    EXPECT_EQ(1.0, paused.GetValue());
    m_Inputs.GetItem(1).SetValue(12.0);
    m_Timers.TickAll();
    m_Inputs.GetItem(1).SetValue(18.0);
    m_Timers.TickAll();
    EXPECT_EQ(0.0, gain.GetValue()) << "frozen while the instance's parameter moves";
    EXPECT_EQ(0, m_InputChanged.count);
    paused.SetValue(0.0);
    EXPECT_EQ(0.0, gain.GetValue()) << "nothing at the switch itself";
    m_Timers.TickAll();
    EXPECT_EQ(18.0, gain.GetValue());
    EXPECT_EQ(1, m_InputChanged.count) << "one notification for what accumulated";
    // The other proxies never paused.
    m_Outputs.GetItem(0).SetValue(0.25);
    m_Timers.TickAll();
    EXPECT_EQ(0.25, ConstParam("dsp.output0").GetValue());
}

TEST_F(ExposePluginObjectsTest, ThePollFlagReachesEveryParameterProxy)
{
    for (bool poll : {false, true})
    {
        m_Model.reset(new AppEngine::CSkinModel(&m_Timers, nullptr, &m_Log));
        Expose(nullptr, poll);
        // Cleared after Expose, so the check counts only what the signal below causes.
        m_InputChanged.count = 0;
        // A signalled change that leaves the value as it was: passed on without the flag, dropped with it.
        dynamic_cast<Core::CEventProvider&>(m_Inputs.GetItem(1).GetValueChangedEvent()).Notify();
        m_Timers.TickAll();
        EXPECT_EQ(poll ? 0 : 1, m_InputChanged.count) << poll;
    }
}

TEST_F(ExposePluginObjectsTest, MIDISettingObjectsCarryTheParametersNamesRangesAndTexts)
{
    WithMIDI();
    Expose();
    const auto& freqMax = ConstParam("midi.input2.max").GetInfo();
    EXPECT_STREQ("Freq max", freqMax.GetName());
    EXPECT_EQ(20.0, freqMax.GetMin());
    EXPECT_EQ(20000.0, freqMax.GetMax());
    EXPECT_STREQ("Hz", freqMax.GetUnit());
    // The maximum is shown with the parameter's own text converter: "%.1f" turns 440 into "440.0"
    // for both.
    EXPECT_EQ(Text(m_Inputs.GetItem(2).GetInfo(), 440.0), Text(freqMax, 440.0));
    EXPECT_EQ("440.0", Text(freqMax, 440.0));
    EXPECT_STREQ("Gain min", ConstParam("midi.input1.min").GetInfo().GetName());
    EXPECT_EQ(-40.0, ConstParam("midi.input1.min").GetInfo().GetMin());

    const auto& enabled = ConstParam("midi.input0.enabled").GetInfo();
    EXPECT_STREQ("Bypass Enabled", enabled.GetName());
    EXPECT_EQ(0, enabled.GetType());
    EXPECT_EQ("Off", Text(enabled, 0.0));
    EXPECT_EQ("On", Text(enabled, 1.0));

    const auto& channel = ConstParam("midi.input1.channel").GetInfo();
    EXPECT_STREQ("Gain Channel", channel.GetName());
    // A mapping's channel starts at 0, whereas the channel of the last message below starts at 1;
    // both end at 16.
    EXPECT_EQ(0.0, channel.GetMin());
    EXPECT_EQ(16.0, channel.GetMax());
    EXPECT_EQ(1, channel.GetType());
    EXPECT_EQ("7", Text(channel, 7.0));
    EXPECT_STREQ("Gain CC", ConstParam("midi.input1.cc").GetInfo().GetName());
    EXPECT_EQ(65.0, ConstParam("midi.input1.cc").GetInfo().GetDefaultValue());
    EXPECT_STREQ("Level CC", ConstParam("midi.output0.cc").GetInfo().GetName());

    const auto& lastChannel = ConstParam("midi.last_message.channel").GetInfo();
    EXPECT_STREQ("Channel", lastChannel.GetName());
    EXPECT_EQ(1.0, lastChannel.GetMin());
    EXPECT_EQ(16.0, lastChannel.GetMax());
    EXPECT_EQ(1.0, lastChannel.GetDefaultValue());
    EXPECT_EQ(127.0, ConstParam("midi.last_message.cc").GetInfo().GetMax());
    Core::IRefreshTime* message = Face<Core::IRefreshTime>("midi.last_message");
    ASSERT_NE(nullptr, message);
    EXPECT_EQ(50, message->GetRefreshTime());

    // 3 input and 1 output parameters: five objects each, no pause switch.
    int settingObjects = 0;
    // Probes 2 sides, 4 indexes and 6 endings, 48 ids in all. The 3 inputs and 1 output have 5
    // objects each, which makes 20; indexes past the end and ".paused" add nothing.
    for (const char* side : {"midi.input", "midi.output"})
        for (int i = 0; i < 4; ++i)
            for (const char* value : {".channel", ".cc", ".min", ".max", ".enabled", ".paused"})
                settingObjects += Has((side + std::to_string(i) + value).c_str()) ? 1 : 0;
    EXPECT_EQ(20, settingObjects);
}

TEST_F(ExposePluginObjectsTest, MIDIObjectsFollowAndWriteTheSettings)
{
    WithMIDI();
    Expose();
    // Writing into an ".enabled" object switches the mapping and runs three commands.
    m_MIDI->GetInputCCSettings().GetItem(1).SetMIDIEnabled(true);
    m_MIDI->GetOutputCCSettings().GetItem(0).SetMIDIEnabled(true);
    // Brings the two enabled flags into the skin's copies first, so that writing 0.0 below is a
    // real change. The counters are cleared afterwards to drop what this tick caused.
    m_Timers.TickAll();
    EXPECT_EQ(1.0, ConstParam("midi.input1.enabled").GetValue());
    m_InputChanged.count = m_ParamChanged.count = m_MIDIInputChanged.count = m_MIDIOutputChanged.count = 0;
    Param("midi.input1.enabled").SetValue(0.0);
    EXPECT_FALSE(m_MIDI->GetInputCCSettings().GetItem(1).IsMIDIEnabled());
    m_Timers.TickAll();
    // At least one run is required, not exactly one, because the write and the tick after it may
    // both announce the change.
    EXPECT_GE(m_InputChanged.count, 1);
    EXPECT_GE(m_ParamChanged.count, 1);
    EXPECT_GE(m_MIDIInputChanged.count, 1);
    EXPECT_EQ(0, m_MIDIOutputChanged.count);
    Param("midi.output0.enabled").SetValue(0.0);
    EXPECT_FALSE(m_MIDI->GetOutputCCSettings().GetItem(0).IsMIDIEnabled());
    // Checked without a tick in between: the output mapping command has to run during the write
    // itself.
    EXPECT_GE(m_MIDIOutputChanged.count, 1);

    // The other values in their own units.
    Param("midi.input2.min").SetValue(100.0);
    Param("midi.input2.cc").SetValue(74.0);
    EXPECT_EQ(100.0, m_MIDI->GetInputCCSettings().GetItem(2).GetMin());
    EXPECT_EQ(74, m_MIDI->GetInputCCSettings().GetItem(2).GetNumber());

    // The last message reaches the skin at the tick.
    m_MIDI->GetLastCCMessage().SetChannel(5);
    m_MIDI->GetLastCCMessage().SetNumber(11);
    // Commands run in the order of their addresses, which the test does not control. The second
    // round lets an object that ticked before the message was refreshed catch up.
    m_Timers.TickAll();
    m_Timers.TickAll();
    EXPECT_EQ(5.0, ConstParam("midi.last_message.channel").GetValue());
    EXPECT_EQ(11.0, ConstParam("midi.last_message.cc").GetValue());
}

TEST_F(ExposePluginObjectsTest, ExposingTwiceKeepsTheFirstAndReportsEveryDuplicate)
{
    WithMIDI();
    Expose();
    // Taken between the two exposures as the baseline for the timer, message and identity checks
    // below.
    const size_t timers = m_Timers.Count();
    IConstCaptureParam* first = Face<IConstCaptureParam>("dsp.input1");
    const int messages = m_Log.GetMessageCount();
    Expose();
    EXPECT_EQ(first, Face<IConstCaptureParam>("dsp.input1"));
    EXPECT_GT(m_Log.GetMessageCount(), messages);
    bool reportedLastMessage = false, reportedInput = false;
    for (int i = 0; i < m_Log.GetRecordCount(); ++i)
    {
        const std::string text = m_Log.GetRecord(i).m_Text.GetString();
        // This has to hold for every record in the log, so it also requires that the first
        // exposure logged nothing.
        EXPECT_NE(std::string::npos, text.find("' : this object identifier already exists, use another identifier."))
            << text;
        reportedLastMessage |= text.find("'midi.last_message'") != std::string::npos;
        reportedInput |= text.find("'dsp.input1'") != std::string::npos;
    }
    EXPECT_TRUE(reportedLastMessage);
    EXPECT_TRUE(reportedInput);
    // A refused proxy keeps its timer although no id leads to it. Only the end of the model
    // removes it, as the count of zero below confirms.
    EXPECT_GT(m_Timers.Count(), timers) << "the refused proxies live on until the model goes";
    m_Model.reset();
    EXPECT_EQ(0u, m_Timers.Count());
}

TEST_F(ExposePluginObjectsTest, NullRecordModelOrTimerProviderCreateNothing)
{
    ExposePluginObjects(nullptr, m_Model.get(), nullptr, nullptr, nullptr, nullptr, nullptr, false);
    ExposePluginObjects(&m_Connections, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false);
    EXPECT_EQ(0, CountObjects(*m_Model));
    // Two calls have been made but one error is expected: the null record is reported through the
    // model's log, while a null model leaves no log to write to.
    ASSERT_EQ(1, m_Log.GetMessageCount(Core::IMessageLog::kError));
    EXPECT_STREQ("The plug-in objects were not exposed: there is no connections record.",
                 m_Log.GetRecord(0).m_Text.GetString());
    // This model has no timer provider but shares the fixture's log, so its error becomes the
    // second record.
    AppEngine::CSkinModel untimed(nullptr, nullptr, &m_Log);
    ExposePluginObjects(&m_Connections, &untimed, nullptr, nullptr, nullptr, nullptr, nullptr, false);
    EXPECT_EQ(0, CountObjects(untimed));
    ASSERT_EQ(2, m_Log.GetMessageCount(Core::IMessageLog::kError));
    EXPECT_STREQ("The plug-in objects were not exposed: the skin model has no timer provider.",
                 m_Log.GetRecord(1).m_Text.GetString());
    EXPECT_EQ(0u, m_Timers.Count());
}

TEST_F(ExposePluginObjectsTest, ATickRefreshingAChangedParameterAllocatesNothing)
{
    WithMIDI();
    Expose();
    // Settles what the exposure itself left pending, so that the measured round contains just the
    // three changes made below.
    m_Timers.TickAll();
    // Building this vector allocates memory, so it is made before counting starts. Calling TickAll
    // inside the counted block would add that allocation to the result.
    const std::vector<Core::ICommand*> ticks = m_Timers.Commands();
    m_Inputs.GetItem(1).SetValue(3.0);
    m_Outputs.GetItem(0).SetValue(0.75);
    m_MIDI->GetInputCCSettings().GetItem(1).SetChannel(4);
    int allocations = 0;
    {
        // The counter lives in its own block and its result is copied out, which keeps the test
        // macros below outside the measurement.
        ZolvaTest::CAllocationCounter counter;
        for (Core::ICommand* tick : ticks)
            tick->Execute();
        allocations = counter.GetCount();
    }
    EXPECT_EQ(0, allocations);
    // These checks show that the measured round did refresh the copies; without them, a tick that
    // did nothing would also pass with zero allocations.
    EXPECT_EQ(3.0, ConstParam("dsp.input1").GetValue());
    EXPECT_EQ(0.75, ConstParam("dsp.output0").GetValue());
    EXPECT_EQ(4.0, ConstParam("midi.input1.channel").GetValue());
}

} // namespace
