// The plug-in shell's parameter mapping, learn mode, mirrors and MIDI routing with the VST 2 test plug-in hosted in a
// custom property of a test model (capture objects; a message loop as the model's thread invoker, drained by the
// test).

#include <gtest/gtest.h>

#include <AppKit/AppKit.h>
#include <AppKit/NSMenu.h>
#include <AppKit/NSMenuItem.h>
#include <CocoaStandIn/MessageSend.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Zolva/Audio/PluginHost/Shell/CLoadAudioPluginAction.h"
#include "Zolva/Audio/PluginHost/Shell/CShellCommands.h"
#include "Zolva/Audio/PluginHost/Shell/CShellEditorControl.h"
#include "Zolva/Audio/PluginHost/Shell/CShellMenu.h"
#include "Zolva/Audio/PluginHost/Shell/CShellParamMapping.h"
#include "Zolva/Audio/PluginHost/Shell/CShellUndoTracker.h"
#include "Zolva/Audio/PluginHost/Shell/ShellTestModel.h"
#include "Zolva/Audio/PluginHost/VSTHost/Shell/ShellWindowFixture.h"
#include "Zolva/Audio/PluginHost/Shell/Listeners/CMappedParameter.h"
#include "Zolva/Audio/PluginHost/Shell/Listeners/CParamLearner.h"
#include "Zolva/Audio/PluginHost/Tables/CMIDIRoutingTable.h"
#include "Zolva/Audio/PluginHost/Tables/CParamsMappingTable.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/ShellPropertyValues.h"
#include "Zolva/Audio/PluginHost/VSTHost/PropertyValue/CVSTPluginPropertyValue.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/VSTLoadedPluginFixture.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Menus/CMenu.h"
#include "Zolva/GUI/Widgets/CIsolationWidget.h"
#include "Zolva/GUI/Widgets/WidgetTypeInfo.h"
#include "Zolva/Core/Runtime/CDynamicObject.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"

#include <CocoaStandIn/Modal.h>
#include "Zolva/Core/System/CMessageLoop.h"
#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCustomProperty.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureString.h"
#include "Zolva/DataModel/Objects/Mappers/CLogPositionMapper.h"
#include "Zolva/SkinEngine/Actions/IAppModelConnect.h"
#include "Zolva/SkinEngine/Objects/TSingleFaceObject.h"

using Zolva::Audio::PluginHost::CLoadAudioPluginAction;
using Zolva::Audio::PluginHost::CMIDIRoutingTable;
using Zolva::Audio::PluginHost::CParamsMappingTable;
using Zolva::Audio::PluginHost::CShellParamMapping;
using Zolva::Audio::VSTHost::CVSTPluginPropertyValue;
using Zolva::DataModel::Objects::CCaptureCustomProperty;
using Zolva::DataModel::Objects::CCaptureParam;
using Zolva::DataModel::Objects::CCaptureString;
using Zolva::DataModel::Objects::ICaptureCustomProperty;
using Zolva::DataModel::Objects::ICaptureParam;
using Zolva::DataModel::Objects::ICaptureString;
using Zolva::DataModel::Objects::IConstCaptureParam;

namespace {

// Two shells work on one in-memory model, and the tests read the outcome back from the shared
// mapping and routing tables, the controls with their names and enabled flags, the message string
// and the native menus. In the tests that start the loop, shell calls run on its thread while the
// test's thread changes the hosted parameters. Mirrored and learned effects reach the controls
// through the loop, so a test drains it before it looks at them. Other tests call the shells
// directly with the loop stopped. The number of controls below is the number of slots, and several
// expectations rely on the table being full at four entries.
const int kMappingControls = 4;

// Two shells (plug-in properties 2 and 3) sharing the mapping table, the four mapping controls (range 0..10) with
// their names and enabled parameters, and the routing table.
class LoadAudioPluginActionMappingTest : public ZolvaTest::VSTLoadedPluginFixture
{
protected:
    // Prepares the plug-in's description and registers the model's objects, but neither loads a
    // plug-in nor connects a shell, so each test chooses that order itself. The plug-in gets six
    // parameters, two more than there are controls, which is what lets a test run out of slots.
    void SetUp() override
    {
        VSTLoadedPluginFixture::SetUp();
        m_pSetup->numParams = 6;
        for (int i = 0; i < 6; ++i)
        {
            const std::string name = "Param " + std::to_string(i);
            // Bounded by the size of the array, so a longer name would be cut and still
            // terminated.
            snprintf(m_pSetup->paramNames[i], sizeof m_pSetup->paramNames[i], "%s", name.c_str());
        }
        // The range is widened before the value is set, so that 44100 lies inside it.
        m_SampleRate.GetParamInfo().SetMax(1.0e6);
        m_SampleRate.SetValue(44100.0);
        m_Alive.SetValue(1.0);
        // The digit at the end of the id is the plug-in index that the table entries and routes
        // carry: 2 for this property, 3 for the next one.
        m_Model.Add<ICaptureCustomProperty>("dsp.input_property2", &m_Property);
        m_Model.Add<ICaptureCustomProperty>("dsp.input_property3", &m_OtherProperty);
        m_Model.Add<IConstCaptureParam>("dsp.sample_rate", &m_SampleRate);
        m_Model.Add<IConstCaptureParam>("alive", &m_Alive);
        m_Model.Add<ICaptureCustomProperty>("mapping", &m_Mapping);
        m_Model.Add<ICaptureCustomProperty>("routing", &m_Routing);
        m_Model.Add<ICaptureString>("message", &m_Message);
        for (int i = 0; i < kMappingControls; ++i)
        {
            m_Controls[i].GetParamInfo().SetName(("Control " + std::to_string(i)).c_str());
            // With 0 to 10, a hosted position reads directly as a tenth of the control's value:
            // 0.5 becomes 5.0.
            m_Controls[i].GetParamInfo().SetMin(0.0);
            m_Controls[i].GetParamInfo().SetMax(10.0);
            m_Enabled[i].GetParamInfo().SetMax(1.0);
            // The text is both the default and the current value, because a slot that is unmapped
            // is expected to show it again.
            m_Names[i].GetStringInfo().SetDefaultValue("Unassigned");
            m_Names[i].SetValue("Unassigned");
            m_Model.Add<ICaptureParam>("control" + std::to_string(i), &m_Controls[i]);
            m_Model.Add<ICaptureString>("control_name" + std::to_string(i), &m_Names[i]);
            m_Model.Add<ICaptureParam>("control_enabled" + std::to_string(i), &m_Enabled[i]);
        }
        // Work that the shells post goes to this loop and stays queued until the loop runs, which
        // one test uses to keep calls waiting across a disconnect.
        m_Model.m_pInvoker = &m_Loop;
        m_Mapping.GetValueChangedEvent().AddListener(m_MappingChanges);
        m_Message.GetBeginCaptureEvent().AddListener(m_MessageGestures);
        m_pAction = MakeAction("dsp.input_property2");
        m_pOther = MakeAction("dsp.input_property3");
    }
    // Disconnects both shells while the model, the loop and the counters still exist, then
    // destroys them, and stops the loop after that. Disconnect is called through both pointers
    // unchecked, so a test that resets one must put a new action in its place. A test may already
    // have disconnected its shell.
    void TearDown() override
    {
        for (CLoadAudioPluginAction* action : {m_pAction.get(), m_pOther.get()})
            action->Disconnect();
        m_pAction.reset();
        m_pOther.reset();
        m_Loop.Stop();
        m_Mapping.GetValueChangedEvent().RemoveListener(&m_MappingChanges);
        m_Message.GetBeginCaptureEvent().RemoveListener(&m_MessageGestures);
        VSTLoadedPluginFixture::TearDown();
    }

    // Returns an unconnected shell with its settings filled in. A test can still change them
    // before Connect, for example to blank an id or name another property.
    std::unique_ptr<CLoadAudioPluginAction> MakeAction(const char* propertyId)
    {
        std::unique_ptr<CLoadAudioPluginAction> action(new CLoadAudioPluginAction(&m_SkinCapture, nullptr, nullptr));
        CLoadAudioPluginAction::SSettings& settings = action->GetSettings();
        settings.pluginPropertyId = propertyId;
        settings.sampleRateParamId = "dsp.sample_rate";
        settings.paramMappingPropertyId = "mapping";
        settings.midiRoutingPropertyId = "routing";
        settings.messageStringId = "message";
        // The three lists run in parallel: position i gives the control, the name string and the
        // enabled flag of slot i, so they must be filled in the same order.
        for (int i = 0; i < kMappingControls; ++i)
        {
            settings.mappingParametersIds.emplace_back(("control" + std::to_string(i)).c_str());
            settings.mappingParametersNamesStringsIds.emplace_back(("control_name" + std::to_string(i)).c_str());
            settings.mappingEnabledParamIds.emplace_back(("control_enabled" + std::to_string(i)).c_str());
        }
        // One input port and three output ports, so "all inputs" makes a single route and "all
        // outputs" makes three, for ports 0 to 2.
        settings.midiInputPorts = {Zolva::Core::CCharString("In A")};
        settings.midiOutputPorts = {Zolva::Core::CCharString("Out A"), Zolva::Core::CCharString("Out B"),
                                    Zolva::Core::CCharString("Out C")};
        return action;
    }

    void LoadIntoProperty() { ZolvaTest::PutTestPluginValue(m_Property); }

    void DrainLoop() { ZolvaTest::DrainShellLoop(m_Loop); }

    // Runs the calls on the running loop's thread, the shells' model thread, as the model's own objects and menus
    // do, and waits for them (ahead of what is still posted: drain first where the order matters). False when the
    // loop did not take them or an assertion in them failed, so that the test stops there.
    bool OnModelThread(std::function<void()> calls)
    {
        // The order of the two operands matters: the failure flag is read after the calls have
        // finished. An ASSERT inside the lambda only leaves the lambda, so without this check the
        // test would carry on after it.
        return ZolvaTest::Threading::InvokeAndWait(m_Loop, std::move(calls)) && !HasFatalFailure();
    }

    // Starts the loop and, on its thread, loads the plug-in into the property, connects the shell and runs `then`
    // (when given). False, as OnModelThread, when a step failed.
    bool StartConnected(std::function<void()> then = nullptr)
    {
        // A fatal ASSERT cannot be used in a function that returns a value, so the failure is
        // recorded with ADD_FAILURE and reported through the result.
        if (!m_Loop.Start())
        {
            ADD_FAILURE() << "the model loop did not start";
            return false;
        }
        // `then` can be captured by reference because this call waits for the lambda. If Connect
        // fails, the ASSERT leaves the lambda before `then` runs on an unconnected shell.
        return OnModelThread([this, &then] {
            LoadIntoProperty();
            ASSERT_TRUE(m_pAction->Connect(m_Model));
            if (then)
                then();
        });
    }

    // Looks the parameter up through the shell's current plug-in handle on each call, so it
    // follows a newly loaded plug-in. It needs a connected shell with a plug-in in its property.
    ICaptureParam& Hosted(int index)
    {
        return m_pAction->GetPluginHandle()->Get()->GetAudioProcessor().GetParameters().GetItem(index);
    }

    // The table's entries as (plug-in, parameter) pairs.
    std::vector<std::pair<int, int>> Entries() const { return ZolvaTest::MappingEntries(*m_pAction); }

    // Returns a copy, which later stores do not change. A missing table and a table without
    // connections both give an empty vector, so a test that must tell them apart asks
    // GetRoutingTable itself.
    std::vector<CMIDIRoutingTable::MIDIConnection> Routes() const
    {
        std::vector<CMIDIRoutingTable::MIDIConnection> routes;
        if (const CMIDIRoutingTable* table = m_pAction->GetMapping().GetRoutingTable())
            routes.assign(table->GetConnections().begin(), table->GetConnections().end());
        return routes;
    }

    // Members are destroyed in reverse order of declaration, so the actions, declared last, go
    // before the loop, the model and the objects they use, even if TearDown did not reset them.
    Zolva::System::CMessageLoop m_Loop;
    ZolvaTest::CShellWindowModel m_Model;
    CCaptureCustomProperty m_Property, m_OtherProperty, m_Mapping, m_Routing;
    CCaptureParam m_SampleRate, m_Alive;
    CCaptureParam m_Controls[kMappingControls];
    CCaptureString m_Names[kMappingControls];
    CCaptureParam m_Enabled[kMappingControls];
    CCaptureString m_Message;
    CCaptureParam m_SkinCapture;
    // Counts the stores of the mapping table by either shell; an unchanged count proves that a
    // refused command wrote nothing.
    ZolvaTest::CShellWindowCounter m_MappingChanges;
    // Counts the gestures on the message string, one for each message, so that a repeated
    // identical text is still noticed.
    ZolvaTest::CShellWindowCounter m_MessageGestures;
    std::unique_ptr<CLoadAudioPluginAction> m_pAction;
    std::unique_ptr<CLoadAudioPluginAction> m_pOther;
};

// The position in the list is the slot, and so the control. A pair of (-1, -1) is a freed slot,
// which stays in the list so that the slots after it keep their controls.
typedef std::vector<std::pair<int, int>> EntryList;

} // namespace

// Parameters 0 to 3 take slots 0 to 3, and 4 and 5 find no room, which produces the message. What
// fits is stored all the same, in one store rather than one for each parameter.
TEST_F(LoadAudioPluginActionMappingTest, MapAllParamsFillsTheControlsAndSaysWhenNotAllFit)
{
    ASSERT_TRUE(StartConnected([this] {
        m_pAction->GetMapping().MapAllParams();
    }));
    EXPECT_EQ((EntryList{{2, 0}, {2, 1}, {2, 2}, {2, 3}}), Entries());
    EXPECT_STREQ(CShellParamMapping::kNotEnoughControlsMessage, m_Message.GetValue());
    // The literal text is checked beside the constant, so that a change to the constant does not
    // pass unnoticed.
    EXPECT_STREQ("Not enough controls for all parameters.", m_Message.GetValue());
    EXPECT_EQ(1, m_MappingChanges.Runs()) << "one stored table";
    // The stored table rebuilt the mirrors: every slot names its hosted parameter and is enabled.
    ASSERT_EQ(4u, m_pAction->GetMapping().GetMappedParameters().size());
    for (int i = 0; i < kMappingControls; ++i)
    {
        EXPECT_EQ("Param " + std::to_string(i), m_Names[i].GetValue());
        EXPECT_EQ(1.0, m_Enabled[i].GetValue());
    }
    // Map all again replaces the plug-in's assignments by the same ones.
    ASSERT_TRUE(OnModelThread([this] { m_pAction->GetMapping().MapAllParams(); }));
    EXPECT_EQ((EntryList{{2, 0}, {2, 1}, {2, 2}, {2, 3}}), Entries());
}

// Runs on the test's thread with no plug-in in either property. Toggling works on indices alone
// here, which is why parameters 7 and 8 can be mapped although the test plug-in has six.
TEST_F(LoadAudioPluginActionMappingTest, TwoPluginsShareTheSlotsAndAFreedSlotIsTakenFirst)
{
    ASSERT_TRUE(m_pAction->Connect(m_Model));
    ASSERT_TRUE(m_pOther->Connect(m_Model));
    EXPECT_TRUE(m_pAction->GetMapping().ToggleParamMapping(0));
    EXPECT_TRUE(m_pAction->GetMapping().ToggleParamMapping(1));
    EXPECT_TRUE(m_pOther->GetMapping().ToggleParamMapping(5));
    EXPECT_EQ((EntryList{{2, 0}, {2, 1}, {3, 5}}), Entries());
    // Unmapping plug-in 2's parameter in slot 1 frees the slot; plug-in 3 takes it before a new one.
    EXPECT_TRUE(m_pAction->GetMapping().ToggleParamMapping(1));
    EXPECT_EQ((EntryList{{2, 0}, {-1, -1}, {3, 5}}), Entries());
    EXPECT_TRUE(m_pOther->GetMapping().ToggleParamMapping(7));
    EXPECT_EQ((EntryList{{2, 0}, {3, 7}, {3, 5}}), Entries());
    // The freed slot 1 has been taken, so parameter 8 goes into a new fourth slot and the table
    // becomes (2,0), (3,7), (3,5), (3,8). That leaves nothing free for the refused call below.
    EXPECT_TRUE(m_pOther->GetMapping().ToggleParamMapping(8));
    EXPECT_EQ(4u, Entries().size());
    // No control left: false, and nothing is stored.
    const int stored = m_MappingChanges.Runs();
    EXPECT_FALSE(m_pAction->GetMapping().ToggleParamMapping(3));
    EXPECT_EQ(stored, m_MappingChanges.Runs());
    // Resetting all assignments touches only the shell's own.
    EXPECT_TRUE(m_pOther->GetMapping().ToggleParamMapping(-1));
    EXPECT_EQ((EntryList{{2, 0}, {-1, -1}, {-1, -1}, {-1, -1}}), Entries());
}

// AssignParam edits the table it is given, so the rules for finding, freeing and refusing slots
// can be checked on hand-made tables without storing anything in the model. The shell under test
// has plug-in index 2.
TEST_F(LoadAudioPluginActionMappingTest, AssignParamOnATableCopy)
{
    ASSERT_TRUE(m_pAction->Connect(m_Model));
    struct SCase
    {
        const char* what;
        EntryList before;
        // A value of -1 stands for all parameters of this shell.
        int parameter;
        bool result;
        EntryList after;
    };
    // An entry is free when its plug-in index is -1, whatever its parameter says: (-1, 7) is taken
    // over, while (2, -1) belongs to plug-in 2 and is skipped. In the repeat case both (2, 3)
    // entries go, and (3, 3) stays because it is the other plug-in's.
    const SCase cases[] = {
        {"empty table grows", {}, 4, true, {{2, 4}}},
        {"free entry of another shell's slot", {{3, 1}, {-1, 7}, {2, -1}}, 0, true, {{3, 1}, {2, 0}, {2, -1}}},
        {"own unmapped entry is not free", {{2, -1}}, 0, true, {{2, -1}, {2, 0}}},
        {"every repeat is removed", {{2, 3}, {3, 3}, {2, 3}}, 3, true, {{-1, -1}, {3, 3}, {-1, -1}}},
        {"full", {{3, 0}, {3, 1}, {3, 2}, {3, 3}}, 1, false, {{3, 0}, {3, 1}, {3, 2}, {3, 3}}},
        {"reset all of this shell", {{2, 0}, {3, 0}, {2, 5}}, -1, true, {{-1, -1}, {3, 0}, {-1, -1}}},
    };
    for (const SCase& c : cases)
    {
        CParamsMappingTable table(static_cast<int>(c.before.size()));
        for (size_t i = 0; i < c.before.size(); ++i)
            table.GetEntries()[static_cast<int>(i)] =
                CParamsMappingTable::PluginParamIndex(c.before[i].first, c.before[i].second);
        // Both the result and the table are compared, since the full case must return false and
        // also leave the entries as they were.
        EXPECT_EQ(c.result, m_pAction->GetMapping().AssignParam(table, c.parameter)) << c.what;
        EntryList after;
        for (int i = 0; i < table.GetEntries().GetCount(); ++i)
            after.emplace_back(table.GetEntries()[i].pluginPropIndex, table.GetEntries()[i].paramIndex);
        EXPECT_EQ(c.after, after) << c.what;
    }
}

// Covers two reasons for refusing: a shell with no mapping property id, and a shell whose plug-in
// property id ends in no number. In the second case the index is -1, which is also the mark of a
// free slot, so an entry written with it would look unassigned.
TEST_F(LoadAudioPluginActionMappingTest, WithoutIndexOrMappingPropertyNothingIsMapped)
{
    std::unique_ptr<CLoadAudioPluginAction> plain = MakeAction("alive");
    // The id given to MakeAction is only a placeholder; the settings are changed here, before
    // Connect.
    plain->GetSettings().pluginPropertyId = "dsp.input_property2";
    plain->GetSettings().paramMappingPropertyId = "";
    ASSERT_TRUE(plain->Connect(m_Model));
    EXPECT_FALSE(plain->GetMapping().ToggleParamMapping(0));
    plain->GetMapping().MapAllParams();
    plain->Disconnect();
    EXPECT_EQ(0, m_MappingChanges.Runs());

    std::unique_ptr<CLoadAudioPluginAction> noIndex = MakeAction("mapping");
    m_Model.Add<ICaptureCustomProperty>("dsp.input_propertyX", &m_OtherProperty);
    noIndex->GetSettings().pluginPropertyId = "dsp.input_propertyX";
    ASSERT_TRUE(noIndex->Connect(m_Model));
    EXPECT_EQ(-1, noIndex->GetPluginPropertyIndex());
    EXPECT_FALSE(noIndex->GetMapping().ToggleParamMapping(0));
    noIndex->GetMapping().ConnectMIDIOutput(-1);
    noIndex->Disconnect();
    EXPECT_EQ(0, m_MappingChanges.Runs());
    EXPECT_TRUE(Routes().empty());
}

// MapParamCommand toggles. The first call finds no entry for parameter 2 and assigns slot 0; the
// second finds (2, 2) and frees it.
TEST_F(LoadAudioPluginActionMappingTest, ChoosingAMappedParameterAgainUnmapsItAndResetsItsSlot)
{
    ASSERT_TRUE(StartConnected([this] {
        m_pAction->GetMapping().MapParamCommand(2);
    }));
    EXPECT_EQ((EntryList{{2, 2}}), Entries());
    EXPECT_STREQ("Param 2", m_Names[0].GetValue());
    EXPECT_EQ(1.0, m_Enabled[0].GetValue());
    EXPECT_STREQ("Param 2 mapped to Control 0", m_Message.GetValue());
    ASSERT_TRUE(OnModelThread([this] { m_pAction->GetMapping().MapParamCommand(2); }));
    EXPECT_EQ((EntryList{{-1, -1}}), Entries());
    // Unmapping has to undo what the mirror showed: the name returns to its default, the enabled
    // flag to 0, and the mirror itself is gone.
    EXPECT_STREQ("Unassigned", m_Names[0].GetValue());
    EXPECT_EQ(0.0, m_Enabled[0].GetValue());
    EXPECT_TRUE(m_pAction->GetMapping().GetMappedParameters().empty());
    DrainLoop();
}

TEST_F(LoadAudioPluginActionMappingTest, TheControlShowsTheHostedPositionOnAssignmentAndWhenMirrored)
{
    ASSERT_TRUE(StartConnected());
    // Set before the parameter is mapped, so the value of 5.0 below can only come from the mapping
    // taking over the current position, not from a change event.
    Hosted(0).SetValue(0.5);
    ASSERT_TRUE(OnModelThread([this] { m_pAction->GetMapping().ToggleParamMapping(0); }));
    EXPECT_DOUBLE_EQ(5.0, m_Controls[0].GetValue());
    // This change comes after the mapping and from the test's thread, so it reaches the control
    // through the loop and needs the drain before the check.
    Hosted(0).SetValue(0.25);
    DrainLoop();
    EXPECT_DOUBLE_EQ(2.5, m_Controls[0].GetValue());
    // A logarithmic control receives the value at the same position.
    m_Controls[1].GetParamInfo().SetMin(10.0);
    m_Controls[1].GetParamInfo().SetMax(1000.0);
    m_Controls[1].GetParamInfo().SetPositionMapper(new Zolva::DataModel::Objects::CLogPositionMapper(m_Controls[1].GetInfo().GetType(), 10.0, 1000.0),
                                                   true);
    // Halfway on the logarithmic scale from 10 to 1000 is 10 * 100^0.5 = 100. Copying the position
    // linearly would give 505, so the check tells the two apart.
    Hosted(1).SetValue(0.5);
    ASSERT_TRUE(OnModelThread([this] { m_pAction->GetMapping().ToggleParamMapping(1); }));
    EXPECT_NEAR(100.0, m_Controls[1].GetValue(), 1e-6);
    Hosted(1).SetValue(1.0);
    DrainLoop();
    EXPECT_NEAR(1000.0, m_Controls[1].GetValue(), 1e-6);
    // A hosted gesture is a gesture of the control.
    ZolvaTest::CShellWindowCounter begins, ends;
    m_Controls[0].GetBeginCaptureEvent().AddListener(begins);
    m_Controls[0].GetEndCaptureEvent().AddListener(ends);
    // One hosted begin, change and end must arrive as exactly one begin and one end on the
    // control, with 0.75 shown as 7.5 and no capture left open.
    Hosted(0).BeginCapture();
    Hosted(0).SetValue(0.75);
    Hosted(0).EndCapture();
    DrainLoop();
    EXPECT_EQ(1, begins.Runs());
    EXPECT_EQ(1, ends.Runs());
    EXPECT_NEAR(7.5, m_Controls[0].GetValue(), 1e-6);
    EXPECT_FALSE(m_Controls[0].IsCaptured());
    // The counters are locals, so they must be taken off the control's events before they go out
    // of scope.
    m_Controls[0].GetBeginCaptureEvent().RemoveListener(&begins);
    m_Controls[0].GetEndCaptureEvent().RemoveListener(&ends);
}

// While the user holds the control at 9.0, the hosted change to 0.1, which would show as 1.0, is
// not applied. After the release, the next hosted change is mirrored again.
TEST_F(LoadAudioPluginActionMappingTest, TheUserHoldingTheControlKeepsTheUsersValue)
{
    ASSERT_TRUE(StartConnected([this] {
        m_pAction->GetMapping().ToggleParamMapping(0);
    }));
    m_Controls[0].BeginCapture();
    m_Controls[0].SetValue(9.0);
    Hosted(0).SetValue(0.1);
    DrainLoop();
    EXPECT_EQ(9.0, m_Controls[0].GetValue());
    m_Controls[0].EndCapture();
    Hosted(0).SetValue(0.2);
    DrainLoop();
    EXPECT_NEAR(2.0, m_Controls[0].GetValue(), 1e-6) << "the hosted value is a float";
    // Unmapping while the user holds the control leaves the user's gesture alone.
    m_Controls[0].BeginCapture();
    ASSERT_TRUE(OnModelThread([this] { m_pAction->GetMapping().ToggleParamMapping(0); }));
    // The capture is the user's, not the mirror's, so removing the mirror must not end it. A
    // mirror that released it would cut off the user's gesture.
    EXPECT_TRUE(m_Controls[0].IsCaptured());
    m_Controls[0].EndCapture();
    EXPECT_FALSE(m_Controls[0].IsCaptured());
    DrainLoop();
}

TEST_F(LoadAudioPluginActionMappingTest, AHostedGestureInProgressWhenTheMappingIsBuiltBracketsTheControl)
{
    ASSERT_TRUE(StartConnected());
    // The gesture starts before a mirror exists, so its begin event cannot reach one. The new
    // mirror has to read the parameter's captured state when it is built, otherwise the later end
    // would have no matching begin on the control.
    Hosted(3).BeginCapture();
    ASSERT_TRUE(OnModelThread([this] { m_pAction->GetMapping().ToggleParamMapping(3); }));
    EXPECT_TRUE(m_Controls[0].IsCaptured());
    Hosted(3).SetValue(0.4);
    Hosted(3).EndCapture();
    DrainLoop();
    EXPECT_NEAR(4.0, m_Controls[0].GetValue(), 1e-6);
    EXPECT_FALSE(m_Controls[0].IsCaptured());
    // Unmapping during a hosted gesture ends the mirror's gesture on the control.
    Hosted(3).BeginCapture();
    DrainLoop();
    EXPECT_TRUE(m_Controls[0].IsCaptured());
    ASSERT_TRUE(OnModelThread([this] { m_pAction->GetMapping().ToggleParamMapping(3); }));
    // Here the capture was begun by the mirror, so the mirror must end it when it goes. Otherwise
    // the control would stay captured, as the hosted end that follows no longer has a mirror to
    // pass it on.
    EXPECT_FALSE(m_Controls[0].IsCaptured());
    Hosted(3).EndCapture();
    DrainLoop();
}

TEST_F(LoadAudioPluginActionMappingTest, LearnModeMapsTheFirstTouchedParameterOnceOrSaysThatNoControlIsFree)
{
    // The shells work on the loop's thread; the test's thread plays the plug-in's, which reports its parameters.
    ASSERT_TRUE(StartConnected([this] {
        // Every control taken by the other shell.
        ASSERT_TRUE(m_pOther->Connect(m_Model));
        // Fills slots 0 to 3 with parameters 0 to 3 of plug-in 3, so the first learning attempt
        // cannot find a slot.
        for (int i = 0; i < kMappingControls; ++i)
            ASSERT_TRUE(m_pOther->GetMapping().ToggleParamMapping(i));
        m_pAction->GetMapping().ToggleLearnMode();
    }));
    ASSERT_TRUE(m_pAction->GetMapping().IsLearnMode());
    // One learner for each of the plug-in's six parameters, at the parameter's index.
    ASSERT_EQ(6u, m_pAction->GetMapping().GetLearners().size());
    // Baselines are taken after the setup, which has itself stored tables.
    const int tables = m_MappingChanges.Runs();
    const int messages = m_MessageGestures.Runs();
    // Begin, change and end each try to map and each fail, which makes three messages. A failed
    // attempt leaves the learner armed, so the same parameter can be learned once a control is
    // free.
    Hosted(4).BeginCapture();
    Hosted(4).SetValue(0.3);
    Hosted(4).EndCapture();
    DrainLoop();
    EXPECT_EQ(messages + 3, m_MessageGestures.Runs()) << "one message per event";
    EXPECT_STREQ("Mapping failed: no control available.", m_Message.GetValue());
    EXPECT_TRUE(m_pAction->GetMapping().GetLearners()[4]->IsArmed());
    EXPECT_EQ(tables, m_MappingChanges.Runs());

    // A free control: the first event maps, the end of the gesture maps nothing more.
    ASSERT_TRUE(OnModelThread([this] { m_pOther->GetMapping().ToggleParamMapping(2); }));
    // The begin event takes the freed slot 2 and disarms the learner. If the change and end events
    // still acted, they would toggle the new mapping off again or store further tables.
    Hosted(4).BeginCapture();
    Hosted(4).SetValue(0.6);
    Hosted(4).EndCapture();
    DrainLoop();
    EXPECT_EQ((EntryList{{3, 0}, {3, 1}, {2, 4}, {3, 3}}), Entries());
    EXPECT_FALSE(m_pAction->GetMapping().GetLearners()[4]->IsArmed());
    EXPECT_EQ(tables + 2, m_MappingChanges.Runs()) << "the other shell's unmapping and one learn step";
    EXPECT_STREQ("Param 4 mapped to Control 2", m_Message.GetValue());
    // Mirrors exist for this shell's own entries only: three of the four slots belong to plug-in
    // 3.
    EXPECT_EQ(1u, m_pAction->GetMapping().GetMappedParameters().size());

    // Learn mode off deletes the learners; a new plug-in starts with learn mode off.
    ASSERT_TRUE(OnModelThread([this] { m_pAction->GetMapping().ToggleLearnMode(); }));
    EXPECT_TRUE(m_pAction->GetMapping().GetLearners().empty());
    ASSERT_TRUE(OnModelThread([this] { m_pAction->GetMapping().ToggleLearnMode(); }));
    EXPECT_EQ(6u, m_pAction->GetMapping().GetLearners().size());
    EXPECT_FALSE(m_pAction->GetMapping().GetLearners()[4]->IsArmed()) << "mapped parameters start disarmed";
    EXPECT_TRUE(m_pAction->GetMapping().GetLearners()[0]->IsArmed());
    // Puts a new plug-in into the property while learn mode is on. The learners belong to the
    // previous plug-in's parameters, so they must go and the mode must be off.
    ASSERT_TRUE(OnModelThread([this] { LoadIntoProperty(); }));
    EXPECT_FALSE(m_pAction->GetMapping().IsLearnMode());
    EXPECT_TRUE(m_pAction->GetMapping().GetLearners().empty());
    DrainLoop();
}

// Calls posted by learners and mirrors can outlive them in the queue. The test lets such calls
// wait, destroys the shell, and only then runs the loop; a call that still reached its listener
// would touch a deleted object.
TEST_F(LoadAudioPluginActionMappingTest, NothingPostedForTheListenersRunsAfterDisconnect)
{
    // The loop is not running: the learn steps stay queued.
    LoadIntoProperty();
    ASSERT_TRUE(m_pAction->Connect(m_Model));
    m_pAction->GetMapping().ToggleParamMapping(1);
    m_pAction->GetMapping().ToggleLearnMode();
    // Parameter 0 is unmapped and so has an armed learner, while parameter 1 has a mirror on
    // control 0. Changing both exercises the two kinds of listener.
    Hosted(0).BeginCapture();
    Hosted(0).SetValue(0.9);
    Hosted(1).SetValue(0.9);
    Hosted(0).EndCapture();
    m_pAction->Disconnect();
    m_pAction.reset();
    // Baselines are taken after the disconnect, so the checks below measure only what the queue
    // does once the loop starts.
    const int tables = m_MappingChanges.Runs();
    const double control = m_Controls[0].GetValue();
    ASSERT_TRUE(m_Loop.Start());
    DrainLoop();
    EXPECT_EQ(tables, m_MappingChanges.Runs());
    EXPECT_EQ(control, m_Controls[0].GetValue());
    // TearDown calls Disconnect through this pointer, so it must not stay null.
    m_pAction = MakeAction("dsp.input_property2");
}

// In the expected routes, 0 marks a port and 1 a plug-in, each followed by its index; the last
// number is the channel, with 0 for all channels. Route(0, 0, 1, 2, 3) thus leads input port 0 to
// plug-in 2 on channel 3, and Route(1, 2, 0, 1, 0) leads plug-in 2 to output port 1.
TEST_F(LoadAudioPluginActionMappingTest, MIDIInputAndOutputRoutesOfThisPlugin)
{
    CMIDIRoutingTable empty;
    // The commands edit an existing routing table and do nothing without one, so an empty table is
    // stored first.
    m_Routing.SetValue(empty);
    ASSERT_TRUE(m_pAction->Connect(m_Model));
    typedef CMIDIRoutingTable::MIDIConnection Route;
    typedef CLoadAudioPluginAction::MIDIInSpec In;
    m_pAction->GetMapping().ConnectMIDIInput(In{-1, 0});
    EXPECT_EQ((std::vector<Route>{Route(0, 0, 1, 2, 0)}), Routes());
    // A channel replaces the all-channels route of its port.
    m_pAction->GetMapping().ConnectMIDIInput(In{0, 3});
    EXPECT_EQ((std::vector<Route>{Route(0, 0, 1, 2, 3)}), Routes());
    // A port of -1 covers all input ports, and the route goes although it is for channel 3 and the
    // request names channel 0.
    m_pAction->GetMapping().DisconnectMIDIInput(In{-1, 0});
    EXPECT_TRUE(Routes().empty());

    m_pAction->GetMapping().ConnectMIDIOutput(-1);
    EXPECT_EQ((std::vector<Route>{Route(1, 2, 0, 0, 0), Route(1, 2, 0, 1, 0), Route(1, 2, 0, 2, 0)}), Routes());
    // An existing route is not stored again; removing one port keeps the others; another plug-in's routes stay.
    ZolvaTest::CShellWindowCounter stores;
    m_Routing.GetValueChangedEvent().AddListener(stores);
    m_pAction->GetMapping().ConnectMIDIOutput(1);
    EXPECT_EQ(0, stores.Runs());
    ASSERT_TRUE(m_pOther->Connect(m_Model));
    m_pOther->GetMapping().ConnectMIDIOutput(0);
    m_pAction->GetMapping().DisconnectMIDIOutput(1);
    EXPECT_EQ((std::vector<Route>{Route(1, 2, 0, 0, 0), Route(1, 2, 0, 2, 0), Route(1, 3, 0, 0, 0)}), Routes());
    m_pAction->GetMapping().DisconnectMIDIOutput(-1);
    EXPECT_EQ((std::vector<Route>{Route(1, 3, 0, 0, 0)}), Routes());
    // The three stores are the other shell's connection, the removal of port 1 and the removal of
    // the remaining ports. Connecting an existing route and removing routes that are already gone
    // store nothing.
    EXPECT_EQ(3, stores.Runs());
    m_pAction->GetMapping().DisconnectMIDIOutput(-1);
    EXPECT_EQ(3, stores.Runs());
    m_Routing.GetValueChangedEvent().RemoveListener(&stores);

    // Without a routing table the commands do nothing.
    CCaptureCustomProperty plain;
    // The value of a plain property is not a routing table, so the shell finds none.
    m_Routing.SetValue(plain.GetValue());
    m_pAction->GetMapping().ConnectMIDIInput(In{0, 0});
    EXPECT_EQ(nullptr, m_pAction->GetMapping().GetRoutingTable());
}

namespace {

// The native items of the shell's sub-menus, as the platform holds them.
class LoadAudioPluginActionMenuTest : public LoadAudioPluginActionMappingTest
{
protected:
    // The template arguments give the return and argument types of the message. The compiler
    // cannot check them against the selector string, so they must match the method by hand.
    static id Item(id menu, long index) { return ObjCSend<id, NSInteger>(menu, "itemAtIndex:", index); }
    static long Count(id menu) { return ObjCSend<NSInteger>(menu, "numberOfItems"); }
    static std::string Title(id item) { return ObjCSend<const char*>(ObjCSend(item, "title"), "UTF8String"); }
    static bool Checked(id item) { return ObjCSend<NSInteger>(item, "state") == 1; }
    static bool Enabled(id item) { return ObjCSend<BOOL>(item, "isEnabled") != NO; }
    static id SubMenu(id item) { return ObjCSend(item, "submenu"); }
    // Performs the item's action as a click would, so the command's effect can be checked on the
    // next line.
    static void Choose(id menu, long index)
    {
        ObjCSend<void, NSInteger>(menu, "performActionForItemAtIndex:", index);
    }
    // The titles of the menu's items ("-" for a separator), a leading "*" on checked ones.
    static std::vector<std::string> Titles(id menu)
    {
        std::vector<std::string> titles;
        for (long i = 0; i < Count(menu); ++i)
        {
            id item = Item(menu, i);
            if (ObjCSend<BOOL>(item, "isSeparatorItem"))
                titles.push_back("-");
            else
                titles.push_back((Checked(item) ? "*" : "") + Title(item));
        }
        return titles;
    }

    // Autoreleased objects made during a test live until the fixture is destroyed. As a member of
    // the derived class, the pool is drained before the base class's model and loop are destroyed.
    Zolva::GUI::Private::CAutoreleasePoolScope m_Pool;
};

typedef std::vector<std::string> TitleList;

} // namespace

TEST_F(LoadAudioPluginActionMenuTest, ParamsMapListsTheParametersWithTheirControlsOrSlots)
{
    LoadIntoProperty();
    ASSERT_TRUE(m_pAction->Connect(m_Model));
    Zolva::GUI::CMenu shell("Shell");
    // Not offered without a plug-in; offered, enabled and unchecked with one and no assignment.
    CCaptureCustomProperty none;
    // Takes the plug-in away from the connected shell. The later index of 0 also proves that the
    // refused call added nothing to the menu.
    m_Property.SetValue(none.GetValue());
    EXPECT_EQ(-1, m_pAction->GetMenu().AddParamsMapMenu(shell));
    LoadIntoProperty();
    const int first = m_pAction->GetMenu().AddParamsMapMenu(shell);
    ASSERT_EQ(0, first);
    EXPECT_EQ("Params Map", Title(Item(shell.GetNativeMenu(), first)));
    EXPECT_FALSE(Checked(Item(shell.GetNativeMenu(), first)));
    EXPECT_TRUE(Enabled(Item(shell.GetNativeMenu(), first)));

    // Parameter 0 in slot 0, parameter 1 in slot 5 (beyond the four controls), then again in slot 1: the last counts
    // for the text, and both are checked.
    CParamsMappingTable table(6);
    // Slots 0 and 1 hold this plug-in's parameters 0 and 3, slot 2 holds parameter 1 of plug-in 3,
    // and slot 5 holds this plug-in's parameter 1; slots 3 and 4 stay free.
    table.GetEntries()[0] = CParamsMappingTable::PluginParamIndex(2, 0);
    table.GetEntries()[1] = CParamsMappingTable::PluginParamIndex(2, 3);
    table.GetEntries()[2] = CParamsMappingTable::PluginParamIndex(3, 1);
    table.GetEntries()[5] = CParamsMappingTable::PluginParamIndex(2, 1);
    m_Mapping.SetValue(table);
    // Slot 5 has no control, so the text gives the slot number instead of a control name. Slot 2
    // does not count for it, being the other plug-in's.
    EXPECT_EQ("Param 1 (Assign # 5)", m_pAction->GetMenu().GetParamMenuText(1));
    // Each call appends a newly built item, here at index 1. An earlier item keeps the titles and
    // check marks it was built with, so the test adds the menu again to see a changed state.
    const int index = m_pAction->GetMenu().AddParamsMapMenu(shell);
    ASSERT_EQ(1, index);
    EXPECT_TRUE(Checked(Item(shell.GetNativeMenu(), index)));
    id menu = SubMenu(Item(shell.GetNativeMenu(), index));
    EXPECT_EQ((TitleList{"Map All Params", "Learn Mode (Off)", "Reset All Assignments", "-", "*Param 0 (Control 0)",
                         "*Param 1 (Assign # 5)", "Param 2", "*Param 3 (Control 1)", "Param 4", "Param 5"}),
              Titles(menu));
    // Choosing a parameter maps it; choosing learn mode switches it on.
    Choose(menu, 6);
    EXPECT_EQ("Param 2 (Control 3)", m_pAction->GetMenu().GetParamMenuText(2)) << "the first free slot";
    Choose(menu, 1);
    EXPECT_TRUE(m_pAction->GetMapping().IsLearnMode());
    const int again = m_pAction->GetMenu().AddParamsMapMenu(shell);
    EXPECT_EQ("*Learn Mode (On)", Titles(SubMenu(Item(shell.GetNativeMenu(), again)))[1]);
    // "Reset All Assignments" removes this shell's assignments only.
    Choose(menu, 2);
    EXPECT_EQ((EntryList{{-1, -1}, {-1, -1}, {3, 1}, {-1, -1}, {-1, -1}, {-1, -1}}), Entries());
}

TEST_F(LoadAudioPluginActionMenuTest, MIDIMenusListThePortsAndTheirRoutes)
{
    CMIDIRoutingTable empty;
    m_Routing.SetValue(empty);
    ASSERT_TRUE(m_pAction->Connect(m_Model));
    Zolva::GUI::CMenu shell("Shell");
    const int output = m_pAction->GetMenu().AddMIDIOutputMenu(shell);
    ASSERT_EQ(0, output);
    EXPECT_EQ((TitleList{"*None", "All Outputs", "-", "Out A", "Out B", "Out C"}),
              Titles(SubMenu(Item(shell.GetNativeMenu(), output))));
    // The ports start at index 3, after "None", "All Outputs" and the separator, so index 4 is
    // port 1, "Out B".
    Choose(SubMenu(Item(shell.GetNativeMenu(), output)), 4);
    const int output2 = m_pAction->GetMenu().AddMIDIOutputMenu(shell);
    EXPECT_TRUE(Checked(Item(shell.GetNativeMenu(), output2)));
    EXPECT_EQ((TitleList{"None", "All Outputs", "-", "Out A", "*Out B", "Out C"}),
              Titles(SubMenu(Item(shell.GetNativeMenu(), output2))));

    // "All Inputs" then "None" connects and removes every input route of this plug-in.
    const int input = m_pAction->GetMenu().AddMIDIInputMenu(shell);
    id inputMenu = SubMenu(Item(shell.GetNativeMenu(), input));
    ASSERT_EQ(4, Count(inputMenu));
    EXPECT_EQ("In A", Title(Item(inputMenu, 3)));
    Choose(inputMenu, 1);
    typedef CMIDIRoutingTable::MIDIConnection Route;
    // The input route comes first although it was connected last, so the expected lists do not
    // follow the order of connection.
    EXPECT_EQ((std::vector<Route>{Route(0, 0, 1, 2, 0), Route(1, 2, 0, 1, 0)}), Routes());
    const int input2 = m_pAction->GetMenu().AddMIDIInputMenu(shell);
    id port = SubMenu(Item(SubMenu(Item(shell.GetNativeMenu(), input2)), 3));
    TitleList portTitles = Titles(port);
    // "None", "All Channels", a separator and the 16 MIDI channels make 19 items.
    ASSERT_EQ(19u, portTitles.size());
    EXPECT_EQ((TitleList{"None", "*All Channels", "-", "Channel 1"}), TitleList(portTitles.begin(), portTitles.begin() + 4));
    // Channel 3 replaces the all-channels route; its item then disconnects it.
    Choose(port, 5);
    EXPECT_EQ((std::vector<Route>{Route(0, 0, 1, 2, 3), Route(1, 2, 0, 1, 0)}), Routes());
    const int input3 = m_pAction->GetMenu().AddMIDIInputMenu(shell);
    id port3 = SubMenu(Item(SubMenu(Item(shell.GetNativeMenu(), input3)), 3));
    EXPECT_EQ("*Channel 3", Titles(port3)[5]);
    // This is "None" of the input menu itself, not of the port's sub-menu. It removes this
    // plug-in's input routes and leaves its output route.
    Choose(SubMenu(Item(shell.GetNativeMenu(), input3)), 0);
    EXPECT_EQ((std::vector<Route>{Route(1, 2, 0, 1, 0)}), Routes());

    // No ports: no menu.
    m_pAction->GetSettings().midiInputPorts.clear();
    EXPECT_EQ(-1, m_pAction->GetMenu().AddMIDIInputMenu(shell));
}

namespace {

// The skin's root widget as the model publishes it.
class CMappingRootWidget : public Zolva::GUI::CIsolationWidget, public virtual Zolva::Runtime::IDynamicObject
{
public:
    // Returns null for every name, so the shell has to recognise the registered object itself as
    // the widget, unlike an entry that holds the widget as a member.
    Zolva::Runtime::IDynamicObject* GetObject(const char*) override { return nullptr; }
    const Zolva::Runtime::IDynamicObject* GetObject(const char*) const override { return nullptr; }
};

// Holds copies of the box's texts and style, taken while it is shown and compared after the
// command has returned.
struct SMappingBox
{
    std::string m_Title;
    std::string m_Text;
    // Not a value of any alert style, so a style that was never read cannot pass for a real one.
    NSUInteger m_Style = 99;
};

// A nil string becomes an empty text, since a std::string must not be built from the null pointer
// that messaging nil would return.
std::string MappingBoxText(id string)
{
    return string ? ObjCSend<const char*>(string, "UTF8String") : "";
}

// Runs as a queued modal step while the box is open. If no alert is found, the ASSERT leaves
// before anything is recorded, and the caller's check of the number of boxes fails as well.
void LookAtMappingBox(void* info)
{
    std::vector<SMappingBox>& boxes = *static_cast<std::vector<SMappingBox>*>(info);
    const id alert = CocoaStandInAlertOfWindow(CocoaStandInModalWindow());
    ASSERT_NE(nil, alert);
    SMappingBox box;
    box.m_Title = MappingBoxText(ObjCSend(alert, "messageText"));
    box.m_Text = MappingBoxText(ObjCSend(alert, "informativeText"));
    box.m_Style = ObjCSend<NSUInteger>(alert, "alertStyle");
    boxes.push_back(box);
}

} // namespace

TEST_F(LoadAudioPluginActionMenuTest, TheRootWidgetIsFoundAsTheIWidgetMemberOfASkinWindowsEntry)
{
    // A skin window registers "zolvaUI.widget" as a dynamic object whose IWidget member is the window.
    Zolva::GUI::CIsolationWidget root;
    Zolva::Runtime::CDynamicObject entry(1);
    ASSERT_TRUE(Zolva::Runtime::TDynamicInterface<Zolva::GUI::IWidget>::AddTo(
        entry, Zolva::Runtime::TTypeInfo<Zolva::GUI::IWidget>::GetInstance().GetId(), &root, false));
    m_Model.AddItself("zolvaUI.widget", &entry);
    LoadIntoProperty();
    ASSERT_TRUE(m_pAction->Connect(m_Model));
    EXPECT_EQ(static_cast<Zolva::GUI::IWidget*>(&root), m_pAction->GetRootWidget());
    // The skin window outlives the model's actions: they disconnect (and stop listening to it) first.
    m_pAction->Disconnect();
}

TEST_F(LoadAudioPluginActionMenuTest, WithARootWidgetAFailedCommandShowsItsMessageBox)
{
    // The queue of modal steps is shared beyond this test, so it is emptied before and after.
    CocoaStandInClearModalSteps();
    CMappingRootWidget root;
    m_Model.AddItself("zolvaUI.widget", &root);
    LoadIntoProperty();
    ASSERT_TRUE(m_pOther->Connect(m_Model));
    for (int i = 0; i < kMappingControls; ++i)
        ASSERT_TRUE(m_pOther->GetMapping().ToggleParamMapping(i));
    // Map all without a message string warns; one parameter that finds no control is an error.
    m_pAction->GetSettings().messageStringId = "";
    ASSERT_TRUE(m_pAction->Connect(m_Model));
    ASSERT_EQ(static_cast<Zolva::GUI::IWidget*>(&root), m_pAction->GetRootWidget());
    std::vector<SMappingBox> boxes;
    for (int i = 0; i < 2; ++i)
    {
        // Each box needs two steps in this order: one reads it, the next presses its button. They
        // are queued before the commands because a modal box does not return to its caller until
        // it is closed.
        CocoaStandInQueueModalStep(&LookAtMappingBox, &boxes);
        CocoaStandInQueueModalButtonPress(0, 0);
    }
    m_pAction->GetMapping().MapAllParams();
    m_pAction->GetMapping().MapParamCommand(0);
    // No step left over means that both boxes appeared and were closed.
    EXPECT_EQ(0u, CocoaStandInPendingModalSteps());
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ("Not Enough Controls for All Parameters", boxes[0].m_Title);
    EXPECT_EQ("All parameters could not be mapped: not enough controls available.", boxes[0].m_Text);
    EXPECT_EQ(static_cast<NSUInteger>(NSWarningAlertStyle), boxes[0].m_Style);
    EXPECT_EQ("Parameter Mapping Failed", boxes[1].m_Title);
    EXPECT_EQ("Could not map parameter: all controls are already assigned.", boxes[1].m_Text);
    EXPECT_EQ(static_cast<NSUInteger>(NSCriticalAlertStyle), boxes[1].m_Style);
    // A command that maps shows nothing.
    m_pOther->GetMapping().ToggleParamMapping(0);
    m_pAction->GetMapping().MapParamCommand(0);
    EXPECT_EQ(2u, boxes.size());
    // The root widget is a local that is gone before TearDown, so both shells disconnect from it
    // here.
    m_pAction->Disconnect();
    m_pOther->Disconnect();
    CocoaStandInClearModalSteps();
}

TEST_F(LoadAudioPluginActionMappingTest, ThePluginsOwnGesturesAreMirroredAndLearned)
{
    ASSERT_TRUE(StartConnected([this] {
        // The mapping comes before learn mode, so parameter 1 starts with a disarmed learner and a
        // mirror on control 0.
        m_pAction->GetMapping().ToggleParamMapping(1);
        m_pAction->GetMapping().ToggleLearnMode();
    }));
    // The plug-in's editor edits parameter 1 through the host callback.
    m_pSetup->hostIndex = 1;
    m_pSetup->hostValue = 0.4f;
    // Drives the gesture from the plug-in's side instead of through the hosted parameter. The
    // index and value set above say what the plug-in reports, so they must be in place before the
    // call.
    ASSERT_NE(nullptr, m_Bundle.Control("beginEdit"));
    DrainLoop();
    EXPECT_TRUE(m_Controls[0].IsCaptured());
    // Reports the value 0.4, which control 0 shows as 4.0, and the end of the edit then releases
    // the control.
    ASSERT_NE(nullptr, m_Bundle.Control("automate"));
    ASSERT_NE(nullptr, m_Bundle.Control("endEdit"));
    DrainLoop();
    EXPECT_NEAR(4.0, m_Controls[0].GetValue(), 1e-6);
    EXPECT_FALSE(m_Controls[0].IsCaptured());
    EXPECT_EQ((EntryList{{2, 1}}), Entries()) << "a mapped parameter is not learned again";
    // Touching parameter 5 in the plug-in's editor learns it.
    m_pSetup->hostIndex = 5;
    // No value is sent this time: the begin of a gesture is enough to learn parameter 5, which
    // takes slot 1.
    ASSERT_NE(nullptr, m_Bundle.Control("beginEdit"));
    ASSERT_NE(nullptr, m_Bundle.Control("endEdit"));
    DrainLoop();
    EXPECT_EQ((EntryList{{2, 1}, {2, 5}}), Entries());
    EXPECT_STREQ("Param 5", m_Names[1].GetValue());
}
