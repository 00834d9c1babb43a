// The editor opened in a headless host window: the skin load with its fallback chain, re-parenting, the objects
// the skin gets, and state loads from another thread.

#include "EditorTestSupport.h"

#include "Support/TemporaryFolder.h"
#include "Zolva/Audio/Plugin/IAudioPluginModel.h"
#include "Zolva/Audio/Plugin/SkinObjects/ExposePluginObjects.h"
#include "Zolva/Audio/PluginHost/Shell/CLoadAudioPluginActionFactory.h"
#include "Zolva/Core/Core/Capture/CCapture.h"
#include "Zolva/Audio/Plugin/Model/ModelTestSupport.h"
#include "Zolva/Core/Serialization/Memory/CIncrementalMemDataObject.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureString.h"
#include "Zolva/GUI/Support/TestViews.h"
#include "Zolva/Core/System/CMessageLoopThread.h"
#include "Zolva/SkinEngine/Model/CSkinModel.h"
#include "Support/TestCommands.h"

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <thread>

using namespace EditorTest;
using Zolva::Serialization::CMemDataObject;

namespace {

// Counts how often an event fires. The events are given its address, so each test removes it again
// before it goes out of scope.
class CCounter : public Zolva::Core::ICommand
{
public:
    void Execute() override { ++m_Count; }
    int m_Count = 0;
};

// Tests recognise this skin by its size of 120 by 80, so other skins that must be told apart from
// it use other sizes.
const char kGoodSkin[] = "<SKIN width=\"120\" height=\"80\" background_color=\"#336699\"/>";
// The tag is never closed, so the file exists and can be read but fails to parse.
const char kBrokenSkin[] = "<SKIN width=\"120\" height=\"80\"";

class EditorSkin : public EditorWindowFixture
{
protected:
    void SetUp() override
    {
        EditorWindowFixture::SetUp();
        // A second host view inside the first, used as the target when the open editor is moved.
        m_Other = TestViews::NewView(NSMakeRect(0, 0, 400, 300));
        ObjCSend<void, id>(m_Parent, "addSubview:", m_Other);
        // The user's skins folder, which a state names as %USER_SKINS_PATH%.
        mkdir((m_Folder.Path() + "/UserSkins").c_str(), 0700);
        m_Settings.m_SkinFile = Skin("Skins/global.xml", kGoodSkin);
        m_Settings.m_DefaultSkinFile = Skin("Skins/default.xml", kGoodSkin);
    }
    void TearDown() override
    {
        // The editor closes before the view it may have been moved to is released.
        m_Editor.Close();
        ObjCSend<void>(m_Other, "release");
        EditorWindowFixture::TearDown();
    }

    std::string Skin(const std::string& name, const std::string& text)
    {
        const std::string path = m_Folder / name;
        ModelTest::WriteTextFile(path, text);
        return path;
    }

    Zolva::AppEngine::ISkinModel& Model() { return m_Editor.GetSkinWindow().GetSkinUI().GetSkinModel(); }

    // Connects and opens a skin (its own path, so the preset counts as changed) that shows the preset-modified flag,
    // and finds the flag in the skin model.
    void OpenModifiedFlagSkin(Zolva::DataModel::Objects::IConstCaptureParam*& modified)
    {
        // The PARAM_TEXT is what makes the skin require the flag, since the editor adds only the
        // preset values a skin asks for.
        const std::string skin =
            Skin("Skins/modified.xml",
                 "<SKIN width=\"100\" height=\"40\"><PARAM_TEXT param_id=\"current_preset.modified\"/></SKIN>");
        Connect();
        m_Editor.SetSkinPath(skin.c_str());
        ASSERT_TRUE(m_Editor.Open(m_Parent));
        modified =
            ModelTest::FindObject<Zolva::DataModel::Objects::IConstCaptureParam>(Model(), "current_preset.modified");
        // ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
        // before they use a null pointer.
        ASSERT_NE(nullptr, modified);
    }

    id m_Other = nil;
};

std::string Joined(const Zolva::CoreUtilities::CMemMessageLog& log)
{
    return LogText(log);
}

// The boxes the editor showed itself, without the skin window's parse reports.
std::vector<std::string> EditorBoxes(const std::vector<std::string>& boxes)
{
    std::vector<std::string> own;
    // "Skin Parsing" is 12 characters long, so the comparison looks at the title alone. The
    // remaining boxes keep their order.
    for (const std::string& box : boxes)
        if (box.compare(0, 12, "Skin Parsing") != 0)
            own.push_back(box);
    return own;
}

// Reads the skin window's "version" out of the editor state.
class CVersionReader : public Zolva::Serialization::IDeSerialize
{
public:
    bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override
    {
        // A state without a "version" makes the read fail, which the caller sees as a failed
        // ReadObject.
        return stream.ReadInt("version", m_Version);
    }
    int m_Version = 0;
};

} // namespace

TEST_F(EditorSkin, OpenWithoutAParentIsFalse)
{
    Connect();
    EXPECT_FALSE(m_Editor.Open(nullptr));
    EXPECT_EQ(nullptr, m_Editor.GetNativeView());
}

TEST_F(EditorSkin, TheGlobalSkinOpensAndASecondOpenMovesTheSameViewWithoutReloading)
{
    Connect();
    ASSERT_TRUE(m_Editor.Open(m_Parent));
    // Kept to show later that the second Open moves this very view and does not make another.
    void* view = m_Editor.GetNativeView();
    ASSERT_NE(nullptr, view);
    EXPECT_TRUE(m_Editor.GetSkinWindow().IsLoaded());
    EXPECT_EQ(120, m_Editor.GetSize().GetWidth());
    EXPECT_EQ(80, m_Editor.GetSize().GetHeight());
    // Attached after the first load, so a count above 0 could come only from the second Open.
    CCounter counter;
    m_Editor.GetSkinWindow().GetLoadedEvent().AddListener(&counter);

    ASSERT_TRUE(m_Editor.Open(m_Other));
    EXPECT_EQ(view, m_Editor.GetNativeView());
    EXPECT_EQ(m_Other, ObjCSend(static_cast<id>(view), "superview"));
    EXPECT_EQ(0, counter.m_Count) << "the skin was not unloaded or loaded again";
    m_Editor.GetSkinWindow().GetLoadedEvent().RemoveListener(&counter);
}

// The own skin is gone, the global and the factory skins are broken and the user cancels the file dialog: four
// boxes in order, the editor stays open and empty, and its log names every file that failed.
TEST_F(EditorSkin, EveryFallbackFailingShowsItsBoxesInOrderAndLeavesTheEditorOpenAndEmpty)
{
    m_Settings.m_SkinFile = Skin("Skins/global.xml", kBrokenSkin);
    m_Settings.m_DefaultSkinFile = Skin("Skins/default.xml", kBrokenSkin);
    Connect();
    // This file is never written, so the first failure is a missing file while the other two are
    // parse errors.
    const std::string missing = m_Folder / "Skins/missing.xml";
    m_Editor.SetSkinPath(missing.c_str());
    std::vector<std::string> boxes;
    // Each failed load also shows the skin window's parse report first.
    AnswerBox(boxes);
    AnswerBox(boxes);
    // A null answer cancels the file dialog. It comes after the first two boxes because the dialog
    // follows the first error.
    CocoaStandInQueuePanelAnswer(nullptr);
    AnswerBox(boxes);
    AnswerBox(boxes);
    AnswerBox(boxes);
    AnswerBox(boxes);
    AnswerBox(boxes);
    // Open succeeds although no skin was loaded, so its result says nothing about the skin.
    // IsLoaded does.
    EXPECT_TRUE(m_Editor.Open(m_Parent)) << "the host keeps the view";
    EXPECT_EQ(7u, boxes.size()) << ::testing::PrintToString(boxes);
    EXPECT_EQ((std::vector<std::string>{
                  "Error: Could not load skin. Please choose a valid skin file or cancel.",
                  "Information: Loading global skin.",
                  "Error: Could not load global skin. Loading factory default skin instead.",
                  "Error: Could not load factory default skin. Please reinstall the software."}),
              EditorBoxes(boxes));
    EXPECT_NE(nullptr, m_Editor.GetNativeView());
    EXPECT_FALSE(m_Editor.GetSkinWindow().IsLoaded());
    const std::string log = Joined(m_Editor.GetMessageLog());
    EXPECT_NE(std::string::npos, log.find(missing)) << log;
    EXPECT_NE(std::string::npos, log.find(m_Settings.m_SkinFile)) << log;
    EXPECT_NE(std::string::npos, log.find(m_Settings.m_DefaultSkinFile)) << log;
    // Each failure says why, with the skin window's first Error.
    for (const std::string& file : {missing, m_Settings.m_SkinFile, m_Settings.m_DefaultSkinFile})
        EXPECT_NE(std::string::npos, log.find(file + " Reason: ")) << log;
    // The global skin is saved only when the user chooses a file for it, which did not happen
    // here.
    EXPECT_EQ(0, m_Settings.m_Saves) << "no fallback skin becomes the global skin";
}

TEST_F(EditorSkin, ASkinTheUserChoosesForTheGlobalSkinBecomesTheGlobalSkin)
{
    m_Settings.m_SkinFile = Skin("Skins/global.xml", kBrokenSkin);
    const std::string chosen = Skin("UserSkins/chosen.xml", kGoodSkin);
    Connect();
    std::vector<std::string> boxes;
    // One answer for the parse report and one for the error that comes before the file dialog.
    AnswerBox(boxes);
    AnswerBox(boxes);
    CocoaStandInQueuePanelAnswer(chosen.c_str());
    ASSERT_TRUE(m_Editor.Open(m_Parent));
    EXPECT_TRUE(m_Editor.GetSkinWindow().IsLoaded());
    // No skin path was set, so the failed skin was the global one, and the user's choice replaces
    // it in the settings and is saved once.
    EXPECT_EQ(chosen, m_Settings.m_SkinFile);
    EXPECT_EQ(1, m_Settings.m_Saves);
    const CocoaStandInPanelRun* run = CocoaStandInLastPanelRun();
    ASSERT_NE(nullptr, run);
    EXPECT_STREQ("Choose global skin", run->m_Title);
}

TEST_F(EditorSkin, AFactorySkinReachedByTheFallbackIsNotStoredAsTheGlobalSkin)
{
    const std::string global = Skin("Skins/global.xml", kBrokenSkin);
    m_Settings.m_SkinFile = global;
    Connect();
    std::vector<std::string> boxes;
    AnswerBox(boxes);
    AnswerBox(boxes);
    // Cancelling sends the chain on to the factory skin, which is good in this test.
    CocoaStandInQueuePanelAnswer(nullptr);
    ASSERT_TRUE(m_Editor.Open(m_Parent));
    EXPECT_TRUE(m_Editor.GetSkinWindow().IsLoaded());
    // The editor shows the factory skin while the stored setting still names the broken global
    // file, so the next start tries the user's own choice again.
    EXPECT_STREQ(m_Settings.m_DefaultSkinFile.c_str(), m_Editor.GetSkinFilePath());
    EXPECT_EQ(global, m_Settings.m_SkinFile);
    EXPECT_EQ(0, m_Settings.m_Saves);
}

TEST_F(EditorSkin, TheSkinGetsOnlyThePresetValuesItRequires)
{
    const std::string skin =
        Skin("Skins/name.xml", "<SKIN width=\"100\" height=\"40\"><TEXT string_id=\"current_preset.name\"/></SKIN>");
    m_Presets.SetCurrent("Warm", "");
    Connect();
    m_Editor.SetSkinPath(skin.c_str());
    ASSERT_TRUE(m_Editor.Open(m_Parent));
    ASSERT_TRUE(m_Editor.GetSkinWindow().IsLoaded());
    // The skin names only the preset's name, so the modified flag must not have been added to its
    // model.
    EXPECT_FALSE(ModelTest::HasId(Model(), "current_preset.modified"));
    auto* name = ModelTest::FindObject<Zolva::DataModel::Objects::IConstCaptureString>(Model(), "current_preset.name");
    ASSERT_NE(nullptr, name);
    EXPECT_STREQ("Preset Name", name->GetInfo().GetName());
    EXPECT_STREQ("Warm", name->GetValue());
    CCounter changes;
    name->GetValueChangedEvent().AddListener(&changes);
    m_Presets.SetCurrent("Bright", "");
    // Polls the presets manager directly, so the test need not wait for the editor's timer.
    m_Editor.GetPresets().UpdatePresetInfo();
    EXPECT_STREQ("Bright", name->GetValue());
    // One preset change gives one notification.
    EXPECT_EQ(1, changes.m_Count);
    name->GetValueChangedEvent().RemoveListener(&changes);
}

TEST_F(EditorSkin, ThePresetModifiedFlagIsABooleanFromZeroToOne)
{
    Zolva::DataModel::Objects::IConstCaptureParam* modified = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenModifiedFlagSkin(modified));
    EXPECT_EQ(0, modified->GetInfo().GetType());
    EXPECT_EQ(0.0, modified->GetInfo().GetMin());
    EXPECT_EQ(1.0, modified->GetInfo().GetMax());
    EXPECT_EQ(1.0, modified->GetValue()) << "SetSkinPath marked the preset changed";
    EXPECT_FALSE(ModelTest::HasId(Model(), "current_preset.name"));
}

TEST_F(EditorSkin, AStateReadOnAnotherThreadLoadsItsSkinLaterOnTheGUIThread)
{
    // The width of 200 differs from the global skin's 120, so the width alone tells which skin is
    // loaded.
    const std::string other = Skin("UserSkins/other.xml", "<SKIN width=\"200\" height=\"50\"/>");
    Connect();
    ASSERT_TRUE(m_Editor.Open(m_Parent));
    ASSERT_EQ(120, m_Editor.GetSize().GetWidth());
    CMemDataObject preset;
    preset.WriteInt("version", 1);
    preset.WriteBool("useDefault", false);
    // The state stores the path with a placeholder for the folder. The reading editor expands it,
    // and the check in the thread below expects the full path.
    preset.WriteString("skinFile", "%USER_SKINS_PATH%/other.xml");
    preset.WriteBool("changedSincePresetLoaded", true);
    std::thread reader([&] {
        // A state load is bracketed by Begin and End, and here both run on the reading thread like
        // DeSerialize itself.
        m_Editor.BeginStateLoad();
        EXPECT_TRUE(m_Editor.DeSerialize(preset));
        // The fields are read when it returns; the skin is not touched on this thread.
        EXPECT_EQ(other, m_Editor.GetSkinFilePath());
        EXPECT_TRUE(m_Editor.IsChangedSincePresetLoaded());
        m_Editor.EndStateLoad();
    });
    // The GUI thread has handled no events since the thread started, so the old width of 120 must
    // still be there after the join.
    reader.join();
    EXPECT_EQ(120, m_Editor.GetSize().GetWidth()) << "the reload waits for the GUI thread";
    ASSERT_TRUE(PumpUntil([&] { return m_Editor.GetSize().GetWidth() == 200; }));
    EXPECT_TRUE(Model().IsEnabled()) << "the model was disabled around the load and enabled after";
}

TEST_F(EditorSkin, ASkinOutsideTheSkinsFoldersLoadsOnlyOnceTheUserAgrees)
{
    // A folder of its own, outside both the factory and the user skins folder.
    TemporaryFolder elsewhere;
    const std::string outside = elsewhere / "outside.xml";
    ModelTest::WriteTextFile(outside, "<SKIN width=\"90\" height=\"30\"/>");
    CMemDataObject preset;
    preset.WriteInt("version", 1);
    preset.WriteBool("useDefault", false);
    preset.WriteString("skinFile", outside.c_str());
    Connect();
    ASSERT_TRUE(m_Editor.Open(m_Parent));

    // Refused: the global skin instead, and the refusal is logged.
    std::vector<std::string> boxes;
    // Answer 0 refuses and answer 1 below agrees. The question is asked inside DeSerialize,
    // because this test reads the state on the GUI thread.
    AnswerBox(boxes, 0);
    m_Editor.DeSerialize(preset);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(120, m_Editor.GetSize().GetWidth());
    EXPECT_TRUE(m_Editor.IsUsingGlobalSkin());
    EXPECT_NE(std::string::npos, Joined(m_Editor.GetMessageLog()).find(outside));

    // Agreed: it loads.
    AnswerBox(boxes, 1);
    m_Editor.DeSerialize(preset);
    // The list keeps the box of the first round, so 2 means one question per load. The earlier
    // refusal was not remembered.
    EXPECT_EQ(2u, boxes.size());
    EXPECT_EQ(90, m_Editor.GetSize().GetWidth());

    // A skin inside the skins folders loads without asking.
    preset.WriteString("skinFile", "%USER_SKINS_PATH%/inside.xml");
    Skin("UserSkins/inside.xml", "<SKIN width=\"70\" height=\"30\"/>");
    // No answer is queued for this load, since no question is expected.
    m_Editor.DeSerialize(preset);
    EXPECT_EQ(70, m_Editor.GetSize().GetWidth());
}

TEST_F(EditorSkin, TheEditorStateCarriesTheSkinWindowsState)
{
    Connect();
    ASSERT_TRUE(m_Editor.Open(m_Parent));
    CMemDataObject state;
    ASSERT_TRUE(m_Editor.Serialize(state));
    CVersionReader skin;
    // The skin window writes its own nested object named "skin", whose version is counted apart
    // from the editor's.
    EXPECT_TRUE(state.ReadObject("skin", skin));
    EXPECT_EQ(2, skin.m_Version);
}

TEST_F(EditorSkin, DefinedAttributesAndThePluginConstantsAreSkinVariables)
{
    // Variables are replaced as text before the number is read, so the height becomes "05" and is
    // read as 5. With two input parameters it would be 25.
    const std::string skin = Skin("Skins/sized.xml", "<SKIN width=\"$WIDE$\" height=\"$PLUGIN_INPUT_PARAMS_COUNT$5\"/>");
    // Defined before the editor is connected or opened, so the values must be kept until the skin
    // is loaded.
    m_Editor.DefineAttribute("WIDE", "150");
    m_Editor.DefineAttribute("WIDE", "160");
    Connect();
    m_Editor.SetSkinPath(skin.c_str());
    ASSERT_TRUE(m_Editor.Open(m_Parent));
    EXPECT_EQ(160, m_Editor.GetSize().GetWidth()) << "the later definition of a name wins";
    EXPECT_EQ(5, m_Editor.GetSize().GetHeight()) << "no input parameters: \"0\" then \"5\"";
}

TEST_F(EditorSkin, ASkinsScriptsMayComeFromTheSkinsFoldersToo)
{
    Connect();
    ASSERT_TRUE(m_Editor.Open(m_Parent));
    // The order is part of the check: the factory folder comes first, then the user's.
    EXPECT_EQ((std::vector<std::string>{m_DataPath.m_FactorySkins, m_DataPath.m_UserSkins}),
              m_Editor.GetSkinWindow().GetSkinLoader().GetElementsHandler().GetModelFactory().GetScriptFolders());
}

TEST_F(EditorSkin, ConnectRegistersThePluginShellsActionType)
{
    using Zolva::Audio::PluginHost::CLoadAudioPluginActionFactory;
    Connect();
    // Needed only as a different object that competes for the same type name, so it is built with
    // null arguments.
    CLoadAudioPluginActionFactory other(nullptr, nullptr, nullptr);
    EXPECT_FALSE(m_Editor.RegisterActionFactory("load_plugin_action", &other, false)) << "taken by Connect";
    m_Editor.Connect(nullptr);
    EXPECT_TRUE(m_Editor.RegisterActionFactory("load_plugin_action", &other, false)) << "released by Connect(null)";
    // The factory is a local registered by address, so it must be taken out before the test ends.
    m_Editor.GetSkinWindow().GetSkinLoader().GetElementsHandler().GetModelFactory().RemoveCustomActionFactory(
        "load_plugin_action");
}

TEST_F(EditorSkin, ASizeChangeOfTheSkinReachesTheHostLaterOnTheGUIThread)
{
    Connect();
    ASSERT_TRUE(m_Editor.Open(m_Parent));
    CCounter sizes;
    m_Editor.GetSizeChangedEvent().AddListener(&sizes);
    // Neither call lets the event loop run, so both changes are waiting when the deferred resize
    // comes.
    m_Editor.GetSkinWindow().SetSize(Zolva::Core::C2DSize(300, 90));
    m_Editor.GetSkinWindow().SetSize(Zolva::Core::C2DSize(310, 95));
    EXPECT_EQ(0, sizes.m_Count) << "deferred";
    ASSERT_TRUE(PumpUntil([&] { return sizes.m_Count > 0; }));
    // Pumps on after the first notification, so a second one would have time to arrive and be
    // counted.
    Pump(0.05);
    EXPECT_EQ(1, sizes.m_Count) << "two changes before the deferred resize ran make one notification";
    // The single notification must carry the last size, not the first.
    EXPECT_EQ(310, m_Editor.GetIsolationWidget().GetSize().GetWidth());
    m_Editor.GetSizeChangedEvent().RemoveListener(&sizes);
}

TEST_F(EditorSkin, ThePresetChangeAdapterFollowsThePresetsManagerOnTheEditorsTimer)
{
    Connect();
    ASSERT_TRUE(m_Editor.Open(m_Parent));
    m_Presets.SetCurrent("Later", "/home/u/Presets/Later.preset");
    // UpdatePresetInfo is not called here, so only the editor's own timer can bring the new name
    // in.
    ASSERT_TRUE(PumpUntil([&] { return std::string(m_Editor.GetCurrentPresetName()) == "Later"; }));
    EXPECT_STREQ("/home/u/Presets/Later.preset", m_Editor.GetPresets().GetCurrentPresetFilePath());
}

TEST_F(EditorSkin, AStateLoadOnTheGUIThreadDisablesTheSkinModelUntilItEnds)
{
    Connect();
    ASSERT_TRUE(m_Editor.Open(m_Parent));
    ASSERT_TRUE(Model().IsEnabled());
    m_Editor.BeginStateLoad();
    // On the GUI thread the switch takes effect within the call, without any pumping.
    EXPECT_FALSE(Model().IsEnabled());
    m_Editor.EndStateLoad();
    EXPECT_TRUE(Model().IsEnabled());

    // From another thread the switches are posted.
    std::thread loader([&] { m_Editor.BeginStateLoad(); });
    loader.join();
    // The loader thread has finished, but its request still waits in the GUI thread's queue, so
    // the model is still enabled.
    EXPECT_TRUE(Model().IsEnabled());
    ASSERT_TRUE(PumpUntil([&] { return !Model().IsEnabled(); }));
    std::thread ender([&] { m_Editor.EndStateLoad(); });
    ender.join();
    ASSERT_TRUE(PumpUntil([&] { return Model().IsEnabled(); }));
}

// A state read on another thread whose application never runs (the editor closes first): its copy goes with the
// discarded command.
TEST_F(EditorSkin, APostedStateThatNeverRunsIsFreed)
{
    Connect();
    ASSERT_TRUE(m_Editor.Open(m_Parent));
    CMemDataObject preset;
    preset.WriteInt("version", 1);
    preset.WriteBool("useDefault", true);
    // The state is read into a copy whose application is posted to the GUI thread. Nothing is
    // pumped before Close, so that command is still waiting when the editor goes.
    std::thread reader([&] { m_Editor.DeSerialize(preset); });
    reader.join();
    m_Editor.Close();
    Pump(0.05);
    SUCCEED() << "the sanitizer build reports the copy if it leaked";
}

TEST_F(EditorSkin, TheMainMenuActionIsTheWindowsRightClickAction)
{
    // Both routes must give the same action object, so that a right click and a skin's menu button
    // do the same thing.
    EXPECT_EQ(m_Editor.FindAction("OpenMenu"), m_Editor.GetSkinWindow().GetRightClickAction());
}

namespace {

// Records the threads its runs happen on.
class CThreadRecorder : public Zolva::Core::ICommand
{
public:
    void Execute() override { m_Threads.push_back(std::this_thread::get_id()); }
    std::vector<std::thread::id> m_Threads;
};

} // namespace

// The skin's "current_preset.modified" follows a state read on another thread, but hears of it on the GUI thread.
TEST_F(EditorSkin, AChangedFlagReadOnAnotherThreadIsAnnouncedOnTheGUIThread)
{
    Zolva::DataModel::Objects::IConstCaptureParam* modified = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenModifiedFlagSkin(modified));
    ASSERT_EQ(1.0, modified->GetValue());
    CThreadRecorder recorder;
    modified->GetValueChangedEvent().AddListener(&recorder);
    Zolva::Serialization::CIncrementalMemDataObject snapshot(nullptr, true, nullptr);
    // Only this one field is written, so the skin and its path are not part of the snapshot.
    snapshot.WriteBool("changedSincePresetLoaded", false);
    std::thread reader([&] { m_Editor.DeSerialize(snapshot); });
    reader.join();
    // The plain flag changes on the reading thread at once. Only its announcement to the skin
    // waits for the GUI thread.
    EXPECT_FALSE(m_Editor.IsChangedSincePresetLoaded());
    // The reader has been joined, so looking at the recorder here does not race with it.
    EXPECT_TRUE(recorder.m_Threads.empty()) << "not announced on the reading thread";
    ASSERT_TRUE(PumpUntil([&] { return !recorder.m_Threads.empty(); }));
    EXPECT_EQ(std::this_thread::get_id(), recorder.m_Threads[0]);
    EXPECT_EQ(0.0, modified->GetValue());
    modified->GetValueChangedEvent().RemoveListener(&recorder);
}

namespace {

// A plug-in model without skin models: only its two change events.
class CFakePluginModel : public Zolva::Audio::Plugin::IAudioPluginModel
{
public:
    const Zolva::AppEngine::ISkinModel* GetPluginModel() const override { return nullptr; }
    Zolva::AppEngine::ISkinModel* GetPluginModel() override { return nullptr; }
    const Zolva::AppEngine::ISkinModel* GetSharedModel() const override { return nullptr; }
    Zolva::AppEngine::ISkinModel* GetSharedModel() override { return nullptr; }
    const Zolva::AppEngine::ISkinModel* GetGlobalModel() const override { return nullptr; }
    Zolva::AppEngine::ISkinModel* GetGlobalModel() override { return nullptr; }
    Zolva::Core::IEventProvider& GetStateChangedEvent() override { return m_State; }
    Zolva::Core::IEventProvider& GetNotifiedStateChangedEvent() override { return m_Notified; }
    bool IsEnabled() const override { return true; }
    Zolva::Core::IEventProvider& GetEnabledChangedEvent() override { return m_Enabled; }
    void SetEnabled(bool) override {}

    // The test fires these events itself through Notify, from whichever thread it wants to try
    // out.
    Zolva::Core::CEventProvider m_State;
    Zolva::Core::CEventProvider m_Notified;
    Zolva::Core::CEventProvider m_Enabled;
};

} // namespace

// A gesture in the skin is one undo step, recorded when it ends; the state-changed event tells the host.
TEST_F(EditorSkin, TheEndOfAGestureInTheSkinRecordsOneUndoState)
{
    Connect();
    ASSERT_TRUE(m_Editor.Open(m_Parent));
    // Kept as a baseline, so that saves made while connecting and opening do not count.
    const int before = m_History.m_Saves;
    CCounter stateChanges;
    m_Editor.GetStateChangedEvent().AddListener(&stateChanges);
    // Stands in for a control of the skin. Registering it with the skin data makes its gestures
    // count as the skin's own.
    Zolva::Core::CCapture control;
    m_Editor.GetSkinWindow().GetSkinData().AddControl(&control);
    control.BeginCapture();
    EXPECT_EQ(before, m_History.m_Saves) << "nothing while the gesture lasts";
    control.EndCapture();
    EXPECT_EQ(before + 1, m_History.m_Saves);
    EXPECT_EQ(1, stateChanges.m_Count);
    // The capture is a local, so the skin data must drop it before it goes out of scope.
    m_Editor.GetSkinWindow().GetSkinData().RemoveControl(&control);
    m_Editor.GetStateChangedEvent().RemoveListener(&stateChanges);
}

// Changes of the plug-in model reach the editor on any thread: they mark the preset changed and tell the host,
// later on the GUI thread, except while a state loads (the loaded preset is not "changed").
TEST_F(EditorSkin, PluginModelChangesMarkThePresetChangedExceptDuringAStateLoad)
{
    CFakePluginModel model;
    // Set before Connect, which is when the editor starts listening to the model's events.
    m_Connections.SetPluginModel(&model);
    Connect();
    ASSERT_TRUE(m_Editor.Open(m_Parent));
    ASSERT_FALSE(m_Editor.IsChangedSincePresetLoaded());
    CCounter stateChanges;
    m_Editor.GetStateChangedEvent().AddListener(&stateChanges);

    m_Editor.BeginStateLoad();
    // Both events fire while the load is open, so neither may mark the preset nor tell the host,
    // even after the load has ended.
    model.m_State.Notify();
    model.m_Notified.Notify();
    m_Editor.EndStateLoad();
    // A check that was only posted would run now, so the two expectations after it also cover late
    // effects.
    Pump(0.05);
    EXPECT_FALSE(m_Editor.IsChangedSincePresetLoaded());
    EXPECT_EQ(0, stateChanges.m_Count);

    const int saves = m_History.m_Saves;
    std::thread modelThread([&] {
        // Three notifications of two kinds come from a foreign thread before the GUI thread can
        // react, and together they must make one check.
        model.m_State.Notify();
        model.m_State.Notify();
        model.m_Notified.Notify();
    });
    modelThread.join();
    EXPECT_FALSE(m_Editor.IsChangedSincePresetLoaded()) << "posted";
    ASSERT_TRUE(PumpUntil([&] { return m_Editor.IsChangedSincePresetLoaded() && stateChanges.m_Count > 0; }));
    Pump(0.05);
    EXPECT_EQ(1, stateChanges.m_Count) << "changes before the check ran make one check";
    // Undo steps come from gestures in the skin, so a change of the model alone adds none.
    EXPECT_EQ(saves, m_History.m_Saves) << "no undo step of its own";
    m_Editor.GetStateChangedEvent().RemoveListener(&stateChanges);
    m_Connections.SetPluginModel(nullptr);
    // The model is a local, so the editor must be disconnected from it before the test returns.
    m_Editor.Connect(nullptr);
}

namespace {

// A plug-in model whose plug-in skin model, on a model thread of its own, takes the instance's objects and exposes
// the sample rate, as the equaliser's model file does.
class CSampleRatePluginModel : public CFakePluginModel
{
public:
    explicit CSampleRatePluginModel(const Zolva::Audio::Plugin::IPluginGUIConnections& connections)
    {
        // The skin model is given the thread's timer provider, so it is built, filled and later
        // destroyed on that thread.
        OnModelThread([&] {
            m_pModel.reset(new Zolva::AppEngine::CSkinModel(&m_Thread.GetTimerProvider(), &m_Thread, &m_Log));
            Zolva::Audio::Plugin::ExposePluginObjects(&connections, m_pModel.get(), nullptr, nullptr, nullptr,
                                                      nullptr, nullptr, false);
            // Exposing the id makes the model offer the same sample rate that the editor adds to
            // the skin by itself, which is the duplicate this test is about.
            m_pModel->AddExposed("dsp.sample_rate", nullptr);
        });
    }
    ~CSampleRatePluginModel() override
    {
        // Runs in the destructor's body, while the thread and the log that the model points to are
        // still alive.
        OnModelThread([this] { m_pModel.reset(); });
    }
    const Zolva::AppEngine::ISkinModel* GetPluginModel() const override { return m_pModel.get(); }
    Zolva::AppEngine::ISkinModel* GetPluginModel() override { return m_pModel.get(); }

private:
    void OnModelThread(std::function<void()> work)
    {
        // The command is a local and the work captures references, so this relies on Invoke having
        // finished the run when it returns.
        ZolvaTest::CFunctionCommand command(std::move(work));
        m_Thread.Invoke(&command, false);
    }

    // Declared before the model, so the thread outlives it.
    Zolva::System::CMessageLoopThread m_Thread;
    Zolva::CoreUtilities::CMemMessageLog m_Log;
    std::unique_ptr<Zolva::AppEngine::CSkinModel> m_pModel;
};

} // namespace

// The plug-in model exposes the instance's sample rate, which the editor also gives the skin itself: the skin gets
// it once, without a duplicate Error in its parse report, and a link from it works.
TEST_F(EditorSkin, ASkinReadingTheSampleRateThatThePluginModelExposesToo_LoadsWithoutAReport)
{
    Zolva::Core::TValue<double> rate(48000.0);
    // Set before the plug-in model is built, because its constructor takes the objects out of
    // these connections.
    m_Connections.SetSampleRate(&rate);
    {
        CSampleRatePluginModel model(m_Connections);
        m_Connections.SetPluginModel(&model);
        // The target parameter's maximum of 1000000 leaves room for 48000, so the linked value
        // arrives without being cut off.
        const std::string skin = Skin("Skins/rate.xml", "<SKIN width=\"100\" height=\"40\"><PARAM id=\"rate\" "
                                                        "max=\"1000000\"/><PARAM_LINK from=\"dsp.sample_rate\" "
                                                        "to=\"rate\"/></SKIN>");
        Connect();
        m_Editor.SetSkinPath(skin.c_str());
        // The test scripts no box answers, so a report box would leave its message on stderr. The
        // capture covers Open alone and ends before the first assertion that can leave the test.
        testing::internal::CaptureStderr();
        const bool opened = m_Editor.Open(m_Parent);
        const std::string output = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(opened);
        EXPECT_TRUE(m_Editor.GetSkinWindow().IsLoaded());
        EXPECT_EQ(std::string::npos, output.find("no scripted step is left")) << "a report box showed: " << output;
        auto* linked = ModelTest::FindObject<Zolva::DataModel::Objects::IConstCaptureParam>(Model(), "rate");
        ASSERT_NE(nullptr, linked);
        // The value comes from a model on another thread, so the test pumps until it arrives.
        EXPECT_TRUE(PumpUntil([&] { return linked->GetValue() == 48000.0; })) << linked->GetValue();
        // The order matters: the editor closes and disconnects while the plug-in model still
        // exists, and the model is destroyed at the end of this block.
        m_Editor.Close();
        m_Editor.Connect(nullptr);
        m_Connections.SetPluginModel(nullptr);
    }
    // The rate is a local of this test, so the connections must not keep its address.
    m_Connections.SetSampleRate(nullptr);
}
