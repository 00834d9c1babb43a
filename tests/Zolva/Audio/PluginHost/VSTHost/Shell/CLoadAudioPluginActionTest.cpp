// The plug-in shell action with real hosted plug-ins: the VST 2 test plug-in loaded through the value's LoadPlugin
// into a custom property of a model view of the test's own (capture objects, a message loop as the model's thread
// invoker). It lives with the VST 2 host's tests because the shell's area does not link any plug-in format.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "Support/TemporaryFolder.h"
#include "Zolva/Audio/PluginHost/PropertyValue/PluginHostLog.h"
#include "Zolva/Audio/PluginHost/PropertyValue/PluginsFolderPolicy.h"
#include "Zolva/Audio/PluginHost/Shell/CLoadAudioPluginAction.h"
#include "Zolva/Audio/PluginHost/Shell/CShellCommands.h"
#include "Zolva/Audio/PluginHost/Shell/CShellEditorControl.h"
#include "Zolva/Audio/PluginHost/Shell/CShellMenu.h"
#include "Zolva/Audio/PluginHost/Shell/CShellParamMapping.h"
#include "Zolva/Audio/PluginHost/Shell/CShellUndoTracker.h"
#include "Zolva/Audio/PluginHost/Shell/ShellTestModel.h"
#include "Zolva/Audio/PluginHost/VSTHost/Shell/ShellWindowFixture.h"
#include "Zolva/Audio/PluginHost/Shell/CLoadAudioPluginActionFactory.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/ShellPropertyValues.h"
#include "Zolva/Audio/PluginHost/VSTHost/PropertyValue/CVSTPluginPropertyValue.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/CVSTTestBlock.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/VSTLoadedPluginFixture.h"
#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/System/CMessageLoop.h"
#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCustomProperty.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureString.h"
#include "Zolva/SkinEngine/Actions/IAppModelConnect.h"
#include "Zolva/SkinEngine/Objects/TSingleFaceObject.h"

using Zolva::Audio::PluginHost::CLoadAudioPluginAction;
using Zolva::Audio::VSTHost::CVSTPluginPropertyValue;
using Zolva::DataModel::Objects::CCaptureCustomProperty;
using Zolva::DataModel::Objects::CCaptureParam;
using Zolva::DataModel::Objects::CCaptureString;
using Zolva::DataModel::Objects::ICaptureCustomProperty;
using Zolva::DataModel::Objects::ICaptureParam;
using Zolva::DataModel::Objects::ICaptureString;
using Zolva::DataModel::Objects::IConstCaptureParam;
namespace PluginHost = Zolva::Audio::PluginHost;

namespace {

// Base of the tests below: SetUp fills a model with capture objects under fixed ids and has the
// factory build the action from attributes, but leaves connecting to each test. That way a test
// can put a plug-in into the property, change settings or start the loop first. After Connect the
// action writes its status into the loaded, error, bypass and name objects, and the tests read
// these back from the fixture's members.
class LoadAudioPluginActionTest : public ZolvaTest::VSTLoadedPluginFixture
{
protected:
    void SetUp() override
    {
        VSTLoadedPluginFixture::SetUp();
        PluginHost::SetPluginsFoldersRoot(m_Root.Path().c_str());
        PluginHost::ForgetPickedPluginPaths();
        PluginHost::SetPluginHostMessageLog(&m_HostLog);
        // The range has to take in both the -1 that marks an output as untouched and the 44100
        // sample rate.
        for (CCaptureParam* param : {&m_SampleRate, &m_Alive, &m_Error, &m_Loaded, &m_Bypass, &m_TrackUndo})
        {
            param->GetParamInfo().SetMin(-1.0);
            param->GetParamInfo().SetMax(1.0e6);
        }
        m_SampleRate.SetValue(44100.0);
        m_Alive.SetValue(1.0);
        // The action writes 0 or 1 to the status outputs in these tests, so a value still at -1
        // shows that it has not written there.
        m_Error.SetValue(-1.0);
        m_Loaded.SetValue(-1.0);
        m_Bypass.SetValue(-1.0);
        m_Model.Add<ICaptureCustomProperty>("dsp.input_property2", &m_Property);
        m_Model.Add<IConstCaptureParam>("dsp.sample_rate", &m_SampleRate);
        m_Model.Add<IConstCaptureParam>("alive", &m_Alive);
        m_Model.Add<ICaptureParam>("error", &m_Error);
        m_Model.Add<ICaptureParam>("loaded", &m_Loaded);
        m_Model.Add<ICaptureParam>("bypass", &m_Bypass);
        m_Model.Add<ICaptureParam>("track_undo", &m_TrackUndo);
        m_Model.Add<ICaptureString>("name", &m_Name);
        m_Model.Add<ICaptureString>("custom_name", &m_CustomName);
        // The loop is only handed over here, not started: work posted to it stays queued until a
        // test calls Start.
        m_Model.m_pInvoker = &m_Loop;
        m_SkinCapture.GetBeginCaptureEvent().AddListener(m_SkinCaptures);
        m_Name.GetValueChangedEvent().AddListener(m_NameChanges);

        // Only the ids named here are set. The sample rate id is not among them, yet the action
        // binds dsp.sample_rate, so that one comes as a default.
        Zolva::Containers::CNamedAttributes attributes;
        attributes.SetValue("plugin_property_id", "dsp.input_property2");
        attributes.SetValue("plugin_error_param_id", "error");
        attributes.SetValue("plugin_loaded_param_id", "loaded");
        attributes.SetValue("plugin_bypass_param_id", "bypass");
        attributes.SetValue("plugin_name_string_id", "name");
        attributes.SetValue("plugin_custom_name_string_id", "custom_name");
        attributes.SetValue("track_plugin_undo_param_id", "track_undo");
        PluginHost::CLoadAudioPluginActionFactory factory(&m_SkinCapture, &m_SkinState, nullptr);
        // The factory hands back a pointer to a general type, and the fixture takes ownership. The
        // cast gives null for any other action type, which the assertion below turns into a failed
        // SetUp.
        m_pAction.reset(dynamic_cast<CLoadAudioPluginAction*>(factory.CreateAction(attributes)));
        ASSERT_NE(nullptr, m_pAction);
    }
    void TearDown() override
    {
        // The action is null here when SetUp stopped early, as TearDown still runs then. It is
        // disconnected and deleted before the loop stops and the listeners go, because it is bound
        // to these objects.
        if (m_pAction)
            m_pAction->Disconnect();
        m_pAction.reset();
        m_Loop.Stop();
        m_SkinCapture.GetBeginCaptureEvent().RemoveListener(&m_SkinCaptures);
        m_Name.GetValueChangedEvent().RemoveListener(&m_NameChanges);
        // The log and the folder root are global settings pointing at members of this fixture, so
        // they are reset before the members are destroyed.
        PluginHost::SetPluginHostMessageLog(nullptr);
        PluginHost::SetPluginsFoldersRoot(nullptr);
        PluginHost::ForgetPickedPluginPaths();
        VSTLoadedPluginFixture::TearDown();
    }

    // Attaches m_Log for the length of Connect only, so its message count covers the binding of
    // the ids and nothing the action does later. Returns what the action's Connect returns.
    bool Connect()
    {
        m_pAction->SetMessageLog(&m_Log);
        const bool connected = m_pAction->Connect(m_Model);
        m_pAction->SetMessageLog(nullptr);
        return connected;
    }

    // Puts a value holding the test plug-in into the property.
    void LoadIntoProperty() { ZolvaTest::PutTestPluginValue(m_Property); }

    // Waits until the loop has run everything posted so far.
    void DrainLoop() { ZolvaTest::DrainShellLoop(m_Loop); }

    // Looks the parameter up through the current handle on each call, so it follows a newly loaded
    // plug-in. It needs a connected action holding a plug-in, as the handle is null otherwise.
    Zolva::DataModel::TICaptureObject<double, Zolva::DataModel::Objects::IConstParamInfo>& HostedParameter(int index)
    {
        return m_pAction->GetPluginHandle()->Get()->GetAudioProcessor().GetParameters().GetItem(index);
    }

    // Compares whole texts, not parts of them: a search for a text starting with the colon finds
    // just the message of an empty id, not those of named ids.
    bool HasMessage(const std::string& text) const
    {
        for (int i = 0; i < m_Log.GetRecordCount(); ++i)
            if (text == m_Log.GetRecord(i).m_Text.GetString())
                return true;
        return false;
    }

    TemporaryFolder m_Root;
    Zolva::CoreUtilities::CMemMessageLog m_Log;
    // Receives what the plug-in host logs through the global log set in SetUp, apart from the
    // binding messages in m_Log.
    Zolva::CoreUtilities::CMemMessageLog m_HostLog;
    Zolva::System::CMessageLoop m_Loop;
    ZolvaTest::CShellWindowModel m_Model;
    CCaptureCustomProperty m_Property;
    CCaptureParam m_SampleRate, m_Alive, m_Error, m_Loaded, m_Bypass, m_TrackUndo;
    CCaptureString m_Name, m_CustomName;
    // The skin UI's capture, and the editor's skin state command.
    CCaptureParam m_SkinCapture;
    // Counts the captures begun on m_SkinCapture, one for each undo step made.
    ZolvaTest::CShellWindowCounter m_SkinCaptures;
    // Passed to the factory as the command to run when the plug-in's state has changed; its count
    // is the number of notifications.
    ZolvaTest::CShellWindowCounter m_SkinState;
    ZolvaTest::CShellWindowCounter m_NameChanges;
    // Declared after the model, the loop and the capture objects it is bound to, so it would go
    // before them even without the reset in TearDown.
    std::unique_ptr<CLoadAudioPluginAction> m_pAction;
};

} // namespace

TEST_F(LoadAudioPluginActionTest, ConnectBindsTheModelAndShowsTheLoadedPlugin)
{
    LoadIntoProperty();
    ASSERT_TRUE(Connect());
    EXPECT_TRUE(m_pAction->IsPluginLoaded());
    EXPECT_TRUE(m_pAction->HoldsPluginValue());
    // The index agrees with the digit that ends the property id dsp.input_property2.
    EXPECT_EQ(2, m_pAction->GetPluginPropertyIndex());
    EXPECT_EQ(1.0, m_Loaded.GetValue());
    EXPECT_EQ(0.0, m_Error.GetValue());
    // Bypass started at -1, so the 0 shows that Connect writes this parameter as well as reading
    // it.
    EXPECT_EQ(0.0, m_Bypass.GetValue());
    const std::string product = m_pAction->GetPluginHandle()->Get()->GetProductInfo().GetName();
    EXPECT_EQ(product, m_Name.GetValue());
    // A custom name takes the place of the product name at once, and an empty one brings the
    // product name back.
    m_CustomName.SetValue("My Synth");
    EXPECT_STREQ("My Synth", m_Name.GetValue());
    m_CustomName.SetValue("");
    EXPECT_EQ(product, m_Name.GetValue());

    // Writing the bypass parameter bypasses the hosted processor.
    m_Bypass.SetValue(1.0);
    EXPECT_TRUE(m_pAction->GetPluginHandle()->Get()->GetAudioProcessor().IsBypassed());

    const Zolva::Audio::DSP::AudioInitInfo info = m_pAction->GetAudioInitConfig();
    EXPECT_EQ(44100.0, info.sampleRate);
    // The model has no object for the block size or the connected counts, so the config carries
    // the fallbacks: 0 for the size and -1 for each count.
    EXPECT_EQ(0, info.maxBlockSize);
    EXPECT_EQ(-1, info.connectedInputs);
    EXPECT_EQ(-1, info.connectedOutputs);
    EXPECT_EQ(0, info.inputBusses);
    // The optional fixed ids and the widget the model lacks are reported, each once.
    for (const char* id : {"dsp.max_block_size", "dsp.connected_inputs_count", "zolvaUI.widget"})
        EXPECT_TRUE(HasMessage(std::string(id) + ": Unknown identifier (object does not exist).")) << id;
    // Three of the messages are checked by text above; the total makes sure that no id is reported
    // twice and no further one turns up.
    EXPECT_EQ(6, m_Log.GetMessageCount());
}

TEST_F(LoadAudioPluginActionTest, UnknownAndWronglyTypedIdsAreLoggedAndRequiredOnesFailConnect)
{
    // The first id does not exist at all, while the second exists but names a string where a
    // parameter is needed, so each gives its own kind of message.
    m_pAction->GetSettings().pluginNameStringId = "no.such.string";
    m_pAction->GetSettings().pluginErrorParamId = "name";
    m_pAction->GetSettings().mappingParametersIds = {Zolva::Core::CCharString("loaded"), Zolva::Core::CCharString(""),
                                                     Zolva::Core::CCharString("absent")};
    // Lists of different lengths are bound slot by slot.
    m_pAction->GetSettings().mappingParametersNamesStringsIds = {Zolva::Core::CCharString("name")};
    // The three lists hold 3, 1 and 2 ids. Slot 0 gets loaded, name and bypass, slot 1 an empty
    // parameter id and error, and slot 2 just the unknown id absent.
    m_pAction->GetSettings().mappingEnabledParamIds = {Zolva::Core::CCharString("bypass"),
                                                       Zolva::Core::CCharString("error")};
    // None of these ids is required, so Connect logs them and still succeeds.
    EXPECT_TRUE(Connect());
    EXPECT_TRUE(HasMessage("no.such.string: Unknown identifier (object does not exist)."));
    EXPECT_TRUE(HasMessage("name: Unknown object identifier (wrong object type)."));
    EXPECT_TRUE(HasMessage(": Unknown identifier (object does not exist)."));
    EXPECT_TRUE(HasMessage("absent: Unknown identifier (object does not exist)."));

    // Connect reads the settings anew each time, so a changed id takes effect with the next call.
    // The sample rate is required, and an unknown id for it makes Connect fail.
    m_pAction->GetSettings().sampleRateParamId = "missing.rate";
    EXPECT_FALSE(Connect());
    // The valid rate id is put back first, so that the empty property id is the only reason for
    // the second failure.
    m_pAction->GetSettings().sampleRateParamId = "dsp.sample_rate";
    m_pAction->GetSettings().pluginPropertyId = "";
    EXPECT_FALSE(Connect());
    EXPECT_EQ(-1, m_pAction->GetPluginPropertyIndex());
}

TEST_F(LoadAudioPluginActionTest, TheSameHolderChangesNothingAndConnectTwiceRebindsCleanly)
{
    LoadIntoProperty();
    ASSERT_TRUE(Connect());
    // Connects again without a Disconnect in between; the second call has to let go of what the
    // first one bound.
    ASSERT_TRUE(Connect());
    auto* held = m_pAction->GetPluginHandle();
    ASSERT_NE(nullptr, held);
    // A reference left over from the first Connect would make this 3.
    EXPECT_EQ(2, held->GetRefCount()) << "the property's value and the action";
    // A copy of the value (same holder) stored again: nothing changes, the status outputs are not written.
    m_Loaded.SetValue(-1.0);
    // The clone is a separate value object that shares the plug-in holder, so storing it raises a
    // change in the property while the handle stays the same.
    std::unique_ptr<Zolva::DataModel::Objects::IDynamicPropertyValue> copy(m_Property.GetValue().Clone());
    m_Property.SetValue(*copy);
    EXPECT_EQ(held, m_pAction->GetPluginHandle());
    EXPECT_EQ(-1.0, m_Loaded.GetValue());
    // A new plug-in is followed.
    LoadIntoProperty();
    EXPECT_NE(held, m_pAction->GetPluginHandle());
    EXPECT_EQ(1.0, m_Loaded.GetValue());
    // After one Disconnect nothing is bound any more, although Connect ran twice.
    m_pAction->Disconnect();
    // Disconnect also gives up the action's hold on the plug-in.
    EXPECT_EQ(nullptr, m_pAction->GetPluginHandle());
    m_Loaded.SetValue(-1.0);
    // With both outputs back at -1, a listener left on the property would show itself by writing
    // to them on the next load.
    m_Bypass.SetValue(-1.0);
    LoadIntoProperty();
    EXPECT_EQ(-1.0, m_Loaded.GetValue());
    EXPECT_EQ(-1.0, m_Bypass.GetValue());
}

TEST_F(LoadAudioPluginActionTest, AMissingPluginAndNoPluginShowTheirStatus)
{
    // A saved VST 2 value whose bundle is gone.
    ZolvaTest::PutMissingPluginValue(m_Property);
    // The status is told by two outputs together: a missing plug-in gives error 1 and loaded 0, a
    // loaded one error 0 and loaded 1, and no plug-in 0 for both.
    ASSERT_TRUE(Connect());
    EXPECT_FALSE(m_pAction->IsPluginLoaded());
    EXPECT_STREQ("Plug-In Missing!", m_Name.GetValue());
    EXPECT_EQ(1.0, m_Error.GetValue());
    EXPECT_EQ(0.0, m_Loaded.GetValue());
    EXPECT_EQ(0.0, m_Bypass.GetValue());
    // Saving the property's value again writes the same state.
    Zolva::Serialization::CMemDataObject again;
    // A value whose plug-in could not be loaded keeps its saved data, so saving a project again
    // does not lose which plug-in belonged there.
    m_Property.GetValue().Serialize(again);
    std::unique_ptr<char[]> name;
    ASSERT_TRUE(again.ReadString("pluginName", name));
    EXPECT_STREQ("Gone Synth", name.get());

    // Loading a working plug-in has to clear the error of the missing one, not just set the loaded
    // output.
    LoadIntoProperty();
    EXPECT_EQ(1.0, m_Loaded.GetValue());
    EXPECT_EQ(0.0, m_Error.GetValue());
    // A value that is no hosted plug-in: none.
    CCaptureCustomProperty plain;
    m_Property.SetValue(plain.GetValue());
    EXPECT_STREQ("No Plug-in", m_Name.GetValue());
    // The error output is what sets this case apart from the missing plug-in, as loaded is 0 in
    // both.
    EXPECT_EQ(0.0, m_Error.GetValue());
    EXPECT_EQ(0.0, m_Loaded.GetValue());
    EXPECT_EQ(nullptr, m_pAction->GetPluginHandle());
}

TEST_F(LoadAudioPluginActionTest, OverlappingGesturesMakeOneUndoStepAndAChangeAloneOnlyNotifies)
{
    // The loop runs on its own thread, so each check of the counters below comes after a
    // DrainLoop.
    ASSERT_TRUE(m_Loop.Start());
    LoadIntoProperty();
    ASSERT_TRUE(Connect());
    // Set after Connect, because the action takes the setting up from a change of the parameter.
    m_TrackUndo.SetValue(1.0);
    // Gestures come from this thread, which is not the model's: the work is posted to the loop.
    HostedParameter(0).BeginCapture();
    HostedParameter(0).SetValue(0.3);
    HostedParameter(1).BeginCapture();
    HostedParameter(1).SetValue(0.6);
    // The number of open gestures goes 1, 2 and back to 1 here. One is still open, so no undo step
    // may be made yet, and the second value change adds no notification of its own.
    HostedParameter(0).EndCapture();
    DrainLoop();
    EXPECT_EQ(1, m_SkinState.Runs()) << "the first change notifies at once";
    EXPECT_EQ(0, m_SkinCaptures.Runs());
    // Now no gesture is open: the end notifies once more and makes the single undo step for both
    // parameters.
    HostedParameter(1).EndCapture();
    DrainLoop();
    EXPECT_EQ(2, m_SkinState.Runs());
    EXPECT_EQ(1, m_SkinCaptures.Runs()) << "one undo step for both gestures";

    // A change with no gesture around it: only the notification.
    HostedParameter(0).SetValue(0.1);
    DrainLoop();
    EXPECT_EQ(3, m_SkinState.Runs());
    // The undo count stays at 1 although undo tracking is still on, since a step is made by the
    // end of a gesture.
    EXPECT_EQ(1, m_SkinCaptures.Runs());
}

TEST_F(LoadAudioPluginActionTest, WithTrackUndoOffAGestureEndClearsTheChangeWithoutAnUndoStep)
{
    ASSERT_TRUE(m_Loop.Start());
    LoadIntoProperty();
    ASSERT_TRUE(Connect());
    // Track undo follows the parameter from its first change after Connect on.
    m_TrackUndo.SetValue(1.0);
    // Going through 1 first makes the 0 a real change that the action sees.
    m_TrackUndo.SetValue(0.0);
    // The values run 0.2, 0.25, then 0.3, 0.35: four changes in two gestures. Only the first
    // change of a gesture notifies, and the gesture's end clears that state. Without the clearing
    // the second gesture would stay silent and the count below would be 1.
    for (int gesture = 0; gesture < 2; ++gesture)
    {
        HostedParameter(0).BeginCapture();
        HostedParameter(0).SetValue(0.2 + gesture * 0.1);
        HostedParameter(0).SetValue(0.25 + gesture * 0.1);
        HostedParameter(0).EndCapture();
    }
    DrainLoop();
    EXPECT_EQ(2, m_SkinState.Runs()) << "one notification per gesture";
    EXPECT_EQ(0, m_SkinCaptures.Runs());
}

TEST_F(LoadAudioPluginActionTest, NothingPostedRunsAfterDisconnect)
{
    // The loop is not running yet: what the gestures post stays queued.
    LoadIntoProperty();
    ASSERT_TRUE(Connect());
    HostedParameter(0).BeginCapture();
    HostedParameter(0).SetValue(0.4);
    HostedParameter(0).EndCapture();
    // The gesture has only queued its work so far, which is what makes the next steps a test of
    // the queue.
    EXPECT_EQ(0, m_SkinState.Runs());
    m_pAction->Disconnect();
    // The action is deleted while its work is still in the queue, so the queued calls must not
    // reach it once the loop starts.
    m_pAction.reset();
    ASSERT_TRUE(m_Loop.Start());
    // Waits until the queue has been worked off; without this the zero counts could just mean that
    // the loop had not got there yet.
    DrainLoop();
    EXPECT_EQ(0, m_SkinState.Runs());
    EXPECT_EQ(0, m_SkinCaptures.Runs());
}

TEST_F(LoadAudioPluginActionTest, NonFiniteOutputOfTheHostedPluginIsReportedOncePerPlugin)
{
    // Set ahead of the load, so that the plug-in writes non-finite samples from its first block
    // on.
    m_pSetup->writeNonFinite = true;
    LoadIntoProperty();
    ASSERT_TRUE(Connect());
    Zolva::Audio::Plugin::IAudioProcessor& processor = m_pAction->GetPluginHandle()->Get()->GetAudioProcessor();
    Zolva::Audio::DSP::CFilterInitParams params;
    // Matches the 32 samples of the test block below, so a block never exceeds the size given to
    // Init.
    params.maxBlockSize = 32;
    processor.Init(44100.0, params);
    ZolvaTest::CVSTTestBlock block(2, 2, 32);
    // Nothing has been processed yet, so a check at this point must not log.
    m_pAction->CheckPluginOutput();
    EXPECT_EQ(0, m_HostLog.GetMessageCount());
    // The check runs on the model's timer.
    ASSERT_EQ(1u, m_Model.m_Timers.Count());
    EXPECT_EQ(CLoadAudioPluginAction::kOutputCheckPeriod, m_Model.m_Timers.PeriodOf(m_Model.m_Timers.Single()));
    // Each pass produces bad output and lets the timer check it, yet three passes leave one
    // message: the report is made once for each plug-in.
    for (int pass = 0; pass < 3; ++pass)
    {
        processor.Process(block.Block());
        EXPECT_TRUE(m_Model.m_Timers.Tick());
    }
    // An assertion that ends the test, as the record read below exists only if a message was
    // logged.
    ASSERT_EQ(1, m_HostLog.GetMessageCount());
    const std::string product = m_pAction->GetPluginHandle()->Get()->GetProductInfo().GetName();
    EXPECT_EQ(product + ": The hosted plug-in's output held non-finite samples; they were replaced by silence.",
              m_HostLog.GetRecord(0).m_Text.GetString());
    // Another plug-in instance is reported on its own.
    LoadIntoProperty();
    // The processor is fetched again because the earlier reference belongs to the plug-in that was
    // just replaced. The new one also needs its own Init before it can process.
    Zolva::Audio::Plugin::IAudioProcessor& next = m_pAction->GetPluginHandle()->Get()->GetAudioProcessor();
    next.Init(44100.0, params);
    next.Process(block.Block());
    // Calls the check directly in place of a timer tick; the total of 2 shows that the once-only
    // mark does not carry over to the next plug-in.
    m_pAction->CheckPluginOutput();
    EXPECT_EQ(2, m_HostLog.GetMessageCount());
    m_pAction->Disconnect();
    // Disconnect has to take the timer back from the model, or it would go on calling an action
    // that is no longer bound.
    EXPECT_EQ(0u, m_Model.m_Timers.Count());
}
