// The preset actions: load and save dialogs, stepping, the user default, the clipboard and the MIDI settings reset.

#include "EditorTestSupport.h"

#include "Zolva/Audio/DSP/Properties/CFilterProductInfo.h"
#include "Zolva/Audio/Plugin/IMIDIController.h"
#include "Zolva/Audio/Plugin/MIDIControl/CMIDICCMessage.h"

using namespace EditorTest;

namespace {

// Adds nothing of its own; the members used in the tests, such as m_Editor and m_Presets, are
// inherited.
class PresetActions : public EditorFixture
{
};

// A MIDI controller without CC settings: the reset copies into its two (empty) lists.
class CEmptySettings : public Zolva::Containers::IVector<Zolva::Audio::Plugin::IMIDICCSetting>
{
public:
    int GetCount() const override { return 0; }
    // With a count of zero no index is valid, so a stray read throws instead of returning a
    // reference to nothing.
    const Zolva::Audio::Plugin::IMIDICCSetting& GetItem(int) const override { throw 0; }
    Zolva::Audio::Plugin::IMIDICCSetting& GetItem(int) override { throw 0; }
};

// The getters return references to the controller's own members, so it has to outlive its use by
// the editor. The input and output lists are two separate objects, which lets a caller treat them
// independently.
class CFakeMIDIController : public Zolva::Audio::Plugin::IMIDIController
{
public:
    Zolva::Containers::IVector<Zolva::Audio::Plugin::IMIDICCSetting>& GetInputCCSettings() override { return m_In; }
    const Zolva::Containers::IConstVector<Zolva::Audio::Plugin::IMIDICCSetting>& GetInputCCSettings() const override
    {
        return m_In;
    }
    Zolva::Containers::IVector<Zolva::Audio::Plugin::IMIDICCSetting>& GetOutputCCSettings() override { return m_Out; }
    const Zolva::Containers::IConstVector<Zolva::Audio::Plugin::IMIDICCSetting>& GetOutputCCSettings() const override
    {
        return m_Out;
    }
    Zolva::Audio::Plugin::IMIDICCMessage& GetLastCCMessage() override { return m_Message; }
    Zolva::Core::IEventProvider& GetChangeEvent() override { return m_Event; }

private:
    CEmptySettings m_In;
    CEmptySettings m_Out;
    Zolva::Audio::Plugin::CMIDICCMessage m_Message;
    Zolva::Core::CEventProvider m_Event;
};

} // namespace

TEST_F(PresetActions, TheCurrentPresetsNameAndPathFollowThePresetsManager)
{
    // Set before Connect, which picks up the name and the path without a call to UpdatePresetInfo.
    m_Presets.SetCurrent("Warm", "/home/u/Presets/Warm.preset");
    Connect();
    EXPECT_STREQ("Warm", m_Editor.GetCurrentPresetName());
    EXPECT_STREQ("/home/u/Presets/Warm.preset", m_Editor.GetPresets().GetCurrentPresetFilePath());
    ASSERT_NE(nullptr, m_Editor.FindAction("SaveCurrentPreset"));
    EXPECT_TRUE(m_Editor.FindAction("SaveCurrentPreset")->IsEnabled());

    // A factory preset has no file of its own to save to.
    m_Presets.SetCurrent("Bright", "/data/Presets/Bright.preset");
    // The editor is already connected here, so the change in the manager is taken over by this
    // explicit call.
    m_Editor.GetPresets().UpdatePresetInfo();
    EXPECT_STREQ("Bright", m_Editor.GetCurrentPresetName());
    EXPECT_STREQ("", m_Editor.GetPresets().GetCurrentPresetFilePath());
    EXPECT_FALSE(m_Editor.FindAction("SaveCurrentPreset")->IsEnabled());
    // Called directly, past the disabled action: with an empty file path the method itself must
    // write nothing.
    m_Editor.GetPresets().SaveCurrentPreset();
    EXPECT_TRUE(m_Presets.m_Saved.empty());
}

TEST_F(PresetActions, WithoutStateSavingNoSaveActionIsEnabled)
{
    Zolva::Audio::Plugin::CHostAdapterSettings settings;
    settings.saveState = false;
    m_Connections.SetHostAdapterSettings(settings);
    // The same user preset enables saving in the test above, so here the cleared saveState is what
    // turns the actions off.
    m_Presets.SetCurrent("Warm", "/home/u/Presets/Warm.preset");
    Connect();
    for (const char* id : {"SaveCurrentPreset", "SavePreset", "SaveAsDefaultPreset"})
        EXPECT_FALSE(m_Editor.FindAction(id)->IsEnabled()) << id;
}

TEST_F(PresetActions, LoadingAPresetFileClearsTheChangedFlagOnlyWhenItLoaded)
{
    Connect();
    // Choosing a skin path is the change that sets the flag. Without it the later check that a
    // successful load clears the flag would prove nothing.
    m_Editor.SetSkinPath("/home/u/Skins/x.xml");
    ASSERT_TRUE(m_Editor.IsChangedSincePresetLoaded());

    m_Presets.m_LoadSucceeds = false;
    std::vector<std::string> boxes;
    // Both answers are queued before the dialog opens, because the panel and then the error box
    // use them up while LoadPresetDialog runs.
    CocoaStandInQueuePanelAnswer("/home/u/Presets/Broken.preset");
    AnswerBox(boxes);
    m_Editor.GetPresets().LoadPresetDialog();
    EXPECT_EQ((std::vector<std::string>{"Load Preset Error: Could not load preset file. Invalid preset file."}), boxes);
    EXPECT_TRUE(m_Editor.IsChangedSincePresetLoaded());
    const CocoaStandInPanelRun* run = CocoaStandInLastPanelRun();
    ASSERT_NE(nullptr, run);
    EXPECT_STREQ("Load Preset", run->m_Title);
    EXPECT_STREQ("preset", run->m_Types);

    m_Presets.m_LoadSucceeds = true;
    CocoaStandInQueuePanelAnswer("/home/u/Presets/Good.preset");
    m_Editor.GetPresets().LoadPresetDialog();
    EXPECT_FALSE(m_Editor.IsChangedSincePresetLoaded());
    // The fake manager records the attempt that failed as well, so both paths are listed in the
    // order they were tried.
    EXPECT_EQ((std::vector<std::string>{"/home/u/Presets/Broken.preset", "/home/u/Presets/Good.preset"}),
              m_Presets.m_Loaded);

    // Cancelled: nothing loads.
    CocoaStandInQueuePanelAnswer(nullptr);
    m_Editor.GetPresets().LoadPresetDialog();
    EXPECT_EQ(2u, m_Presets.m_Loaded.size());
}

TEST_F(PresetActions, SaveAsWritesTheChosenFileAndAFailureShowsItsBox)
{
    // The preset has a name but no file path, so the file name proposed by the panel has to come
    // from the name.
    m_Presets.SetCurrent("Warm", "");
    Connect();
    CocoaStandInQueuePanelAnswer("/home/u/Presets/New.preset");
    m_Editor.GetPresets().SavePresetAsDialog();
    EXPECT_EQ((std::vector<std::string>{"/home/u/Presets/New.preset"}), m_Presets.m_Saved);
    const CocoaStandInPanelRun* run = CocoaStandInLastPanelRun();
    ASSERT_NE(nullptr, run);
    EXPECT_STREQ("Save Preset As", run->m_Title);
    EXPECT_EQ(std::string("Warm"), run->m_File) << "the preset's name in the user presets folder";

    m_Presets.m_SaveSucceeds = false;
    // Marks the preset as changed after the first save, so that the failing save below has a flag
    // it could wrongly clear.
    m_Editor.SetSkinPath("/home/u/Skins/x.xml");
    std::vector<std::string> boxes;
    CocoaStandInQueuePanelAnswer("/readonly/New.preset");
    AnswerBox(boxes);
    m_Editor.GetPresets().SavePresetAsDialog();
    EXPECT_EQ((std::vector<std::string>{"Save Preset Error: Could not save preset file."}), boxes);
    EXPECT_TRUE(m_Editor.IsChangedSincePresetLoaded()) << "a failed save keeps the preset marked changed";
}

TEST_F(PresetActions, SteppingAndTheUserDefaultGoThroughThePresetsManager)
{
    Connect();
    // Sets the changed flag first, so that the check after NextPreset shows that stepping clears
    // it.
    m_Editor.SetSkinPath("/home/u/Skins/x.xml");
    m_Editor.GetPresets().NextPreset();
    EXPECT_EQ(1, m_Presets.m_Next);
    EXPECT_FALSE(m_Editor.IsChangedSincePresetLoaded());
    m_Editor.GetPresets().PreviousPreset();
    EXPECT_EQ(1, m_Presets.m_Previous);
    m_Editor.GetPresets().SaveAsUserDefault();
    EXPECT_EQ(1, m_Presets.m_UserDefaultSaves);
    m_Editor.GetPresets().ClearUserDefault();
    EXPECT_EQ(1, m_Presets.m_UserDefaultClears);
}

TEST_F(PresetActions, TheClipboardScopeNamesTheProduct)
{
    Connect();
    Zolva::Core::CCharString scope;
    m_Editor.GetPresets().MakeClipboardScope(scope);
    // The scope is the prefix "Preset_" followed by the maker, package and edition of the
    // fixture's package info, joined by underscores.
    EXPECT_STREQ("Preset_Maker_Package_Edition", scope.GetString());

    const Zolva::Audio::DSP::CFilterProductInfo product("Vendor", "Long Name", "1.0", "(c)", "", 0, "Short");
    // With the package info gone the scope is made from the product info: "Vendor" and the short
    // name "Short", while "Long Name" does not appear. Connect runs again after the change and
    // before the scope is read.
    m_Connections.SetPackageInfo(nullptr);
    m_Connections.SetProductInfo(&product);
    Connect();
    m_Editor.GetPresets().MakeClipboardScope(scope);
    EXPECT_STREQ("Preset_Vendor_Short", scope.GetString());

    // Neither source is left now, and the bare prefix remains instead of an empty string.
    m_Connections.SetProductInfo(nullptr);
    Connect();
    m_Editor.GetPresets().MakeClipboardScope(scope);
    EXPECT_STREQ("Preset_", scope.GetString());
}

TEST_F(PresetActions, APresetCopiedPastesIntoTheSameProduct)
{
    Connect();
    EXPECT_FALSE(m_Editor.GetPresets().CanPastePreset());
    m_State.m_Value = 42;
    m_Editor.GetPresets().CopyPreset();
    EXPECT_TRUE(m_Editor.GetPresets().CanPastePreset());
    EXPECT_TRUE(m_Editor.FindAction("OpenMenu") != nullptr);
    // Overwrites the copied value, so the 42 expected after pasting can come from the clipboard
    // alone and is not just left over.
    m_State.m_Value = 0;
    m_Editor.GetPresets().PastePreset();
    EXPECT_EQ(42, m_State.m_Value);
}

TEST_F(PresetActions, PastingAnotherProductsPresetFailsAndLeavesThePresetAsItWas)
{
    // Another product copies its preset.
    const Zolva::Audio::Plugin::CPackageInfo other("Maker", "Other Package", "Edition");
    // A second editor with its own state and connections plays the other product. The package name
    // is part of the clipboard scope, so a different name is enough to keep the two apart.
    CFakePluginState otherState;
    otherState.m_Value = 7;
    Zolva::Audio::Plugin::CGUIConnections otherConnections;
    otherConnections.SetPluginState(&otherState);
    otherConnections.SetPackageInfo(&other);
    Zolva::Audio::Plugin::CAudioPluginSkinGUI otherEditor;
    otherEditor.Connect(&otherConnections);
    otherEditor.GetPresets().CopyPreset();
    // The other editor lets go of its connections before the paste is tried; what it copied stays
    // behind on the clipboard.
    otherEditor.Connect(nullptr);

    Connect();
    m_State.m_Value = 3;
    EXPECT_FALSE(m_Editor.GetPresets().CanPastePreset());
    std::vector<std::string> boxes;
    AnswerBox(boxes);
    // Called although CanPastePreset said no, to show that the method refuses by itself: it shows
    // the error box and leaves the value 3 untouched.
    m_Editor.GetPresets().PastePreset();
    EXPECT_EQ((std::vector<std::string>{"Paste Preset Error: Could not paste preset from clipboard."}), boxes);
    EXPECT_EQ(3, m_State.m_Value);
}

TEST_F(PresetActions, ResettingTheMIDISettingsTakesTheGlobalOnesAndRecordsAnUndoState)
{
    CFakeMIDIController midi;
    m_Connections.SetMIDIController(&midi);
    Connect();
    m_Editor.GetPresets().ResetPresetMIDISettings();
    // One reset copies the global settings once for input and once for output, switches both
    // use-global flags on and records a single undo state.
    EXPECT_EQ(1, m_Settings.m_InputCopies);
    EXPECT_EQ(1, m_Settings.m_OutputCopies);
    EXPECT_TRUE(m_UseGlobalInput.GetValue());
    EXPECT_TRUE(m_UseGlobalOutput.GetValue());
    EXPECT_EQ(1, m_History.m_Saves);

    // Restoring an undo state records none.
    m_History.m_Restoring = true;
    m_Editor.GetPresets().ResetPresetMIDISettings();
    // Still the one save from the first reset. Recording during a restore would add a new undo
    // state while an old one is being put back.
    EXPECT_EQ(1, m_History.m_Saves);

    // Without a MIDI controller nothing happens.
    m_Connections.SetMIDIController(nullptr);
    Connect();
    m_Editor.GetPresets().ResetPresetMIDISettings();
    // Two copies from the two resets with a controller: the one during the restore still copied,
    // it just recorded no undo state. The third reset, without a controller, added none.
    EXPECT_EQ(2, m_Settings.m_InputCopies);
}
