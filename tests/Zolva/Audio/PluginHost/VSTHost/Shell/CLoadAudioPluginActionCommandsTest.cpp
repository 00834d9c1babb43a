// The plug-in shell's menu and its commands with the VST 2 test plug-in: the entries each state offers, bypass,
// presets, the clipboard between two shells, unloading, renaming, undo tracking and the Audio I/O window.

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Zolva/Audio/PluginHost/Processing/CProcessorIOMap.h"
#include "Zolva/Audio/Plugin/IAudioPlugin.h"
#include "Zolva/Audio/PluginHost/Shell/CShellParamIndexItem.h"
#include "Zolva/Audio/PluginHost/Shell/Windows/CAudioPluginIOWindow.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/ShellPropertyValues.h"
#include "Zolva/Audio/PluginHost/VSTHost/Shell/ShellWindowFixture.h"
#include "Zolva/Core/Serialization/Clipboard/CObjectClipboard.h"
#include "Zolva/Core/Serialization/Containers/TStdContainerSerializer.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/System/CClipboard.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysStringFineEditDialog.h"
#include "Zolva/GUI/Support/ModalSteps.h"

using Zolva::Audio::PluginHost::CAudioPluginIOWindow;
using Zolva::Audio::PluginHost::CLoadAudioPluginAction;
using Zolva::Audio::VSTHost::CVSTPluginPropertyValue;

namespace {

// Drives the plug-in shell as a user does: a menu choice or a direct command goes in, and the
// effect is read from the model's parameters, the property's value, the parameter mapping and the
// menu's own entries. SetUp adds the parameters to m_Model under the ids that the settings name,
// and a test then calls Connect, before or after it loads the plug-in. A second shell from Other
// works on another property of the same model and shares the mapping and the system clipboard.
// Commands that open a modal window need their answers queued before they are called.
class ShellMenuCommandsTest : public ZolvaTest::ShellWindowFixture
{
protected:
    void SetUp() override
    {
        ShellWindowFixture::SetUp();
        // The clipboard is shared by the whole process, and what it holds decides whether the
        // paste entries are enabled, so it is emptied before and after the test.
        Zolva::System::CClipboard::GetInstance().Clear();
        for (auto* param : {&m_TrackUndo, &m_Bypass, &m_Control1, &m_Control2, &m_Inputs, &m_Outputs})
        {
            // A wide range, so that the values the tests set, such as 2.0 connected inputs, lie
            // within the limits.
            param->GetParamInfo().SetMin(-1.0e7);
            param->GetParamInfo().SetMax(1.0e7);
        }
        m_Inputs.SetValue(2.0);
        // A fraction on purpose: the Audio I/O test expects it to be rounded to 2.
        m_Outputs.SetValue(1.6);
        m_Model.Add<Zolva::DataModel::Objects::ICaptureParam>("track_undo", &m_TrackUndo);
        m_Model.Add<Zolva::DataModel::Objects::ICaptureParam>("bypass", &m_Bypass);
        m_Model.Add<Zolva::DataModel::Objects::ICaptureParam>("control1", &m_Control1);
        m_Model.Add<Zolva::DataModel::Objects::ICaptureParam>("control2", &m_Control2);
        // The property and the name of the second shell, kept apart from those of the first so
        // that a paste can be seen to arrive there.
        m_Model.Add<Zolva::DataModel::Objects::ICaptureCustomProperty>("dsp.input_property5", &m_OtherProperty);
        m_Model.Add<Zolva::DataModel::Objects::ICaptureString>("other_name", &m_OtherCustomName);
        // The counters are members of this class, while m_CustomName and m_Mapping come from the
        // base and outlive them. TearDown therefore has to remove the listeners.
        m_TrackUndo.GetBeginCaptureEvent().AddListener(m_TrackUndoGestures);
        m_CustomName.GetBeginCaptureEvent().AddListener(m_CustomNameGestures);
        m_Mapping.GetBeginCaptureEvent().AddListener(m_MappingGestures);
        auto& settings = m_pAction->GetSettings();
        settings.trackPluginUndoParamId = "track_undo";
        settings.pluginBypassParamId = "bypass";
        // The controls that mapped parameters can take, three in all. Two shells with the same
        // list compete for the same slots.
        settings.mappingParametersIds = {Zolva::Core::CCharString("control0"), Zolva::Core::CCharString("control1"),
                                         Zolva::Core::CCharString("control2")};
        // Pasting loads a bundle outside the plug-ins folder only if the user has picked it
        // before, so the test bundle is noted as picked.
        Zolva::Audio::PluginHost::NotePickedPluginPath(VST2_TEST_PLUGIN);
    }
    void TearDown() override
    {
        // The second shell is connected to m_Model and has to let go of it before the base takes
        // its own objects down.
        if (m_pOther)
            m_pOther->Disconnect();
        m_pOther.reset();
        m_TrackUndo.GetBeginCaptureEvent().RemoveListener(&m_TrackUndoGestures);
        m_CustomName.GetBeginCaptureEvent().RemoveListener(&m_CustomNameGestures);
        m_Mapping.GetBeginCaptureEvent().RemoveListener(&m_MappingGestures);
        Zolva::System::CClipboard::GetInstance().Clear();
        ShellWindowFixture::TearDown();
    }

    // Kept out of SetUp because "Audio I/O..." depends on both counts being bound. Call it while
    // the shell is disconnected; the next Connect then finds them.
    void BindConnectedCounts()
    {
        m_Model.Add<Zolva::DataModel::Objects::IConstCaptureParam>("dsp.connected_inputs_count", &m_Inputs);
        m_Model.Add<Zolva::DataModel::Objects::IConstCaptureParam>("dsp.connected_outputs_count", &m_Outputs);
    }

    // A second shell on "dsp.input_property5" in the same model, sharing the mapping property and its controls.
    CLoadAudioPluginAction& Other()
    {
        // Built on first use and kept, so later calls in the same test get the same connected
        // shell.
        if (!m_pOther)
        {
            m_pOther.reset(new CLoadAudioPluginAction(nullptr, nullptr, nullptr));
            auto& settings = m_pOther->GetSettings();
            settings.pluginPropertyId = "dsp.input_property5";
            settings.sampleRateParamId = "dsp.sample_rate";
            settings.pluginCustomNameStringId = "other_name";
            settings.paramMappingPropertyId = "mapping";
            // Copied from the first shell, so that both draw on one set of slots.
            settings.mappingParametersIds = m_pAction->GetSettings().mappingParametersIds;
            // EXPECT and not ASSERT, since a GoogleTest ASSERT returns without a value and cannot
            // stand in a function that returns a reference.
            EXPECT_TRUE(m_pOther->Connect(m_Model));
        }
        return *m_pOther;
    }

    // A VST 2 value saved for a unique id whose bundle is gone.
    void PutMissingValue() { ZolvaTest::PutMissingPluginValue(m_Property, 0x476f6e65); }

    // Pops the menu up and chooses the entry at the path.
    void Choose(std::vector<long> path)
    {
        // The path holds one zero-based index per menu level, and separators count: {11} is "No
        // Plug-in" in the menu of a loaded plug-in, {2, 2} the third preset. It has to be queued
        // before Execute, which pops the menu up.
        CocoaStandInQueueMenuChoice(path.data(), path.size());
        m_pAction->Execute();
        // A choice still pending would mean that the menu did not come up and the command did not
        // run.
        EXPECT_EQ(0u, CocoaStandInPendingAnswers());
    }

    // Needs a loaded plug-in, as the handle is used unchecked. Ask again after a command that
    // re-creates the plug-in, because the reference belongs to the old one.
    Zolva::Audio::Plugin::IAudioProcessor& Processor() const
    {
        return m_pAction->GetPluginHandle()->Get()->GetAudioProcessor();
    }

    // Null when the property holds a value of another type.
    const Zolva::Audio::PluginHost::IAudioPluginPropertyValue* StoredValue() const
    {
        return dynamic_cast<const Zolva::Audio::PluginHost::IAudioPluginPropertyValue*>(&m_Property.GetValue());
    }

    // m_Bypass is the model's parameter and separate from the processor's own bypass state; the
    // tests check both. m_Control1 and m_Control2 join "control0" as targets for mapped
    // parameters.
    Zolva::DataModel::Objects::CCaptureParam m_TrackUndo, m_Bypass, m_Control1, m_Control2, m_Inputs, m_Outputs;
    Zolva::DataModel::Objects::CCaptureCustomProperty m_OtherProperty;
    Zolva::DataModel::Objects::CCaptureString m_OtherCustomName;
    // Each counts the gestures begun on one object, which shows whether a command made its change
    // as a single step.
    ZolvaTest::CShellWindowCounter m_TrackUndoGestures, m_CustomNameGestures, m_MappingGestures;
    std::unique_ptr<CLoadAudioPluginAction> m_pOther;
};

} // namespace

TEST_F(ShellMenuCommandsTest, TheEntriesFollowWhatThePropertyHolds)
{
    ASSERT_TRUE(Connect());
    // In these texts "[off]" marks a disabled entry, "[x]" a checked one and "-" a separator.
    EXPECT_EQ((std::vector<std::string>{"Load VST...", "Load AU...", "Paste [off]", "Paste with Map [off]", "-",
                                        "Track Undo [x]"}),
              ZolvaTest::ShellMenuEntries(*m_pAction));

    // A VST 2 plug-in that is gone can be relocated; its bypass cannot be switched.
    PutMissingValue();
    // Holding a value and having a plug-in loaded are two states: here the value is there, but its
    // bundle cannot be found.
    ASSERT_TRUE(m_pAction->HoldsPluginValue());
    EXPECT_EQ((std::vector<std::string>{"More Info", "Relocate...", "Bypass [off]", "-", "Load VST...", "Load AU...",
                                        "Paste [off]", "Paste with Map [off]", "No Plug-in", "-", "Track Undo [x]"}),
              ZolvaTest::ShellMenuEntries(*m_pAction));

    // Loaded: "Audio I/O..." only once both connected counts are bound.
    LoadIntoProperty();
    ASSERT_TRUE(m_pAction->IsPluginLoaded());
    // The other tests choose by position in this list: 1 is "Bypass", 3 "Cut", 5 "Center Editor",
    // 11 "No Plug-in" and 15 "Rename...".
    const std::vector<std::string> loaded{"Show Editor", "Bypass", "Presets", "Cut", "Copy", "Center Editor", "-",
                                          "Load VST...", "Load AU...", "Paste [off]", "Paste with Map [off]",
                                          "No Plug-in", "-", "Params Map", "-", "Rename...", "Track Undo [x]"};
    EXPECT_EQ(loaded, ZolvaTest::ShellMenuEntries(*m_pAction));
    m_pAction->Disconnect();
    BindConnectedCounts();
    ASSERT_TRUE(Connect());
    std::vector<std::string> withAudioIO = loaded;
    // Index 14 is the separator after "Params Map", so the new entry comes directly below "Params
    // Map" and moves what follows down by one.
    withAudioIO.insert(withAudioIO.begin() + 14, "Audio I/O...");
    EXPECT_EQ(withAudioIO, ZolvaTest::ShellMenuEntries(*m_pAction));

    // Without name string there is no "Rename..."; the shown editor reads "Hide Editor".
    m_pAction->Disconnect();
    m_pAction->GetSettings().pluginNameStringId = "";
    ASSERT_TRUE(Connect());
    // Set through the bound parameter, not through the menu; the entry's text has to follow it all
    // the same.
    m_ShowEditor.SetValue(1.0);
    const std::vector<std::string> entries = ZolvaTest::ShellMenuEntries(*m_pAction);
    EXPECT_EQ("Hide Editor", entries.front());
    EXPECT_EQ(0, static_cast<int>(std::count(entries.begin(), entries.end(), "Rename...")));
}

TEST_F(ShellMenuCommandsTest, BypassIsCheckedExactlyWhenTheProcessorIsBypassedAndChoosingItFlipsBoth)
{
    LoadIntoProperty();
    ASSERT_TRUE(Connect());
    ASSERT_FALSE(Processor().IsBypassed());
    EXPECT_EQ("Bypass", ZolvaTest::ShellMenuEntries(*m_pAction)[1]);

    Choose({1});
    EXPECT_TRUE(Processor().IsBypassed());
    EXPECT_EQ(1.0, m_Bypass.GetValue());
    EXPECT_EQ("Bypass [x]", ZolvaTest::ShellMenuEntries(*m_pAction)[1]);

    Choose({1});
    EXPECT_FALSE(Processor().IsBypassed());
    EXPECT_EQ(0.0, m_Bypass.GetValue());

    // The processor switched behind the shell's back shows as it is.
    Processor().SetBypass(true);
    EXPECT_EQ("Bypass [x]", ZolvaTest::ShellMenuEntries(*m_pAction)[1]);
}

TEST_F(ShellMenuCommandsTest, APresetChosenInTheSubMenuIsApplied)
{
    // Set before loading, so that the plug-in comes up with three programs for the sub-menu to
    // list.
    m_pSetup->numPrograms = 3;
    LoadIntoProperty();
    ASSERT_TRUE(Connect());
    Zolva::GUI::CMenu menu("Shell");
    // Builds the native menu without popping it up, so that the sub-menu under entry 2, "Presets",
    // can be looked into.
    m_pAction->GetMenu().BuildMenu(menu);
    const id presets = ObjCSend(ObjCSend<id, NSInteger>(menu.GetNativeMenu(), "itemAtIndex:", 2), "submenu");
    ASSERT_NE(nil, presets);
    ASSERT_EQ(3, ObjCSend<NSInteger>(presets, "numberOfItems"));
    EXPECT_EQ("Dark", ZolvaTest::ShellBoxText(ObjCSend(ObjCSend<id, NSInteger>(presets, "itemAtIndex:", 2), "title")));

    Choose({2, 2});
    // Read from the test plug-in's own setup, so the choice is known to have reached the plug-in
    // itself.
    EXPECT_EQ(2, m_pSetup->currentProgram);
}

TEST_F(ShellMenuCommandsTest, CutAndPasteMoveThePluginItsNameAndItsMappedParametersToAnotherShell)
{
    LoadIntoProperty();
    ASSERT_TRUE(Connect());
    m_CustomName.SetValue("Lead");
    // Mapped as 2, then 0, against the order of the indices. The later paste can then show that
    // the order of mapping is kept and not a sorted one.
    ASSERT_TRUE(m_pAction->GetMapping().ToggleParamMapping(2));
    ASSERT_TRUE(m_pAction->GetMapping().ToggleParamMapping(0));
    // A pair is the shell's property number and the parameter's index: 2 stands for the fixture's
    // shell, 5 for the one on "dsp.input_property5". A freed slot stays in the list as {-1, -1}.
    ASSERT_EQ((std::vector<std::pair<int, int>>{{2, 2}, {2, 0}}), Entries());

    Choose({3}); // Cut
    EXPECT_FALSE(m_pAction->HoldsPluginValue());
    EXPECT_STREQ("", m_CustomName.GetValue());
    EXPECT_EQ((std::vector<std::pair<int, int>>{{-1, -1}, {-1, -1}}), Entries());
    // Cutting empties the value, the name and the mapping, yet the property sees one gesture.
    EXPECT_EQ(1, m_PropertyGestures.Runs());
    EXPECT_EQ((std::vector<std::string>{"Load VST...", "Load AU...", "Paste", "Paste with Map", "-", "Track Undo [x]"}),
              ZolvaTest::ShellMenuEntries(*m_pAction));

    // "Paste" in the other shell: the plug-in with its name, no parameter mapped.
    CLoadAudioPluginAction& other = Other();
    other.Paste();
    ASSERT_TRUE(other.IsPluginLoaded());
    EXPECT_STREQ("Lead", m_OtherCustomName.GetValue());
    EXPECT_EQ((std::vector<std::pair<int, int>>{{-1, -1}, {-1, -1}}), Entries());
    ASSERT_NE(nullptr, other.GetEditorControl().GetEditorWindow());
    EXPECT_TRUE(other.GetEditorControl().GetEditorWindow()->IsCreated()) << "the pasted plug-in shows its editor";

    // "Paste with Map": the parameters again, on the first free slots, in the order they were mapped.
    other.PasteWithMap();
    // The two freed slots are filled again, so the list does not grow: parameter 2 goes into the
    // first and parameter 0 into the second.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{5, 2}, {5, 0}}), Entries());
    EXPECT_STREQ("Lead", m_OtherCustomName.GetValue());

    // Pasted once more: this shell's assignments are made afresh, not toggled off.
    other.PasteWithMap();
    EXPECT_EQ((std::vector<std::pair<int, int>>{{5, 2}, {5, 0}}), Entries());
}

TEST_F(ShellMenuCommandsTest, PasteWithMapReportsTheParametersThatFoundNoSlot)
{
    LoadIntoProperty();
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(m_pAction->GetMapping().ToggleParamMapping(0));
    ASSERT_TRUE(m_pAction->GetMapping().ToggleParamMapping(1));
    ASSERT_TRUE(m_pAction->GetMapping().ToggleParamMapping(2));
    // Puts the parameters 0, 1 and 2 on the clipboard while they occupy all three slots.
    m_pAction->Copy();

    // The other shell finds a single free slot: the first parameter is assigned and kept, the box says the rest.
    CLoadAudioPluginAction& other = Other();
    // Toggling a mapped parameter takes it off again. That frees the first slot and leaves
    // parameters 1 and 2 of this shell in the other two.
    ASSERT_TRUE(m_pAction->GetMapping().ToggleParamMapping(0));
    std::vector<ZolvaTest::SShellBox> boxes;
    // The report is modal, so both steps are queued before the paste: the first records the box,
    // the second presses its button to close it.
    CocoaStandInQueueModalStep(&ZolvaTest::LookAtShellBox, &boxes);
    CocoaStandInQueueModalButtonPress(0, 0);
    other.PasteWithMap();
    EXPECT_EQ(0u, CocoaStandInPendingModalSteps());
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Incomplete Parameter Mapping", boxes[0].m_Title);
    EXPECT_EQ("Could not map all parameters: all controls are already assigned.", boxes[0].m_Text);
    // Parameter 0 took the free slot and stays there; parameters 1 and 2 found none, and one box
    // reports them together.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{5, 0}, {2, 1}, {2, 2}}), Entries());
}

TEST_F(ShellMenuCommandsTest, ACopyWithoutMappedParametersOffersNoPasteWithMap)
{
    LoadIntoProperty();
    ASSERT_TRUE(Connect());
    // A plug-in value that something else copied under a scope of its own is not the shell's to paste.
    Zolva::Serialization::CObjectClipboard objects(&Zolva::System::CClipboard::GetInstance());
    // The object is a genuine plug-in value; what differs from the shell's own copy is the scope
    // and name it is stored under.
    ASSERT_TRUE(objects.Copy(m_Property.GetValue(), "{1CB9A905-C305-400d-8779-1D74B17255AB}", "Elsewhere"));
    EXPECT_FALSE(m_pAction->GetCommands().CanPastePlugin());

    m_pAction->GetMapping().ToggleParamMapping(1);
    m_pAction->Copy();
    ASSERT_TRUE(m_pAction->GetCommands().CanPastePlugin());
    ASSERT_TRUE(m_pAction->GetCommands().CanPastePluginWithMap());

    // The next copy clears what the first left.
    m_pAction->GetMapping().ToggleParamMapping(1);
    m_CustomName.SetValue("");
    m_pAction->Copy();
    EXPECT_TRUE(m_pAction->GetCommands().CanPastePlugin());
    EXPECT_FALSE(m_pAction->GetCommands().CanPastePluginWithMap());
    const std::vector<std::string> entries = ZolvaTest::ShellMenuEntries(*m_pAction);
    // The search compares whole texts, so a disabled "Paste [off]" would not be found here.
    EXPECT_NE(entries.end(), std::find(entries.begin(), entries.end(), "Paste"));
    EXPECT_NE(entries.end(), std::find(entries.begin(), entries.end(), "Paste with Map [off]"));

    // An empty name pastes as empty: the name display falls back to the product name.
    CLoadAudioPluginAction& other = Other();
    // A name to be overwritten: if the paste skipped empty names, "Old" would still be there
    // afterwards.
    m_OtherCustomName.SetValue("Old");
    // Called directly, although the menu has the entry disabled. The plug-in is pasted and the
    // mapping stays empty.
    other.PasteWithMap();
    EXPECT_TRUE(other.IsPluginLoaded());
    EXPECT_STREQ("", m_OtherCustomName.GetValue());
    EXPECT_EQ((std::vector<std::pair<int, int>>{{-1, -1}}), Entries());
}

TEST_F(ShellMenuCommandsTest, ThePastedNameIsReadAsStoredAndWhatTheClipboardNamesMustBeTrusted)
{
    LoadIntoProperty();
    ASSERT_TRUE(Connect());
    m_CustomName.SetValue("Lead");
    m_pAction->Copy();
    Zolva::Core::CCharString format;
    // Builds the clipboard format under which the shell keeps the name, so that the test can put
    // its own bytes in place of the copied ones.
    Zolva::Serialization::CObjectClipboard::MakeFormatName(format, "PluginName",
                                                           "{A4DF3AE3-ED5B-4804-9290-FDBC9350A708}");
    auto& clipboard = Zolva::System::CClipboard::GetInstance();

    const struct
    {
        // A std::string built with an explicit length, because a plain literal would end at its
        // first zero byte and lose what comes after it.
        std::string bytes;
        const char* expected;
    } cases[] = {
        {std::string("Pad", 3), "Pad"},             // no terminator
        {std::string("Ab\0cd\0", 6), "Ab"},          // cut at the first zero
        {std::string("", 0), ""},                    // nothing at all
        {std::string("\0Hidden", 7), ""},            // an empty name
    };
    CLoadAudioPluginAction& other = Other();
    for (const auto& each : cases)
    {
        // Replaces the name alone. The plug-in value from the Copy above stays on the clipboard,
        // so the paste still has something to load.
        ASSERT_TRUE(clipboard.SetData(each.bytes.data(), static_cast<unsigned>(each.bytes.size()), format.GetString()));
        other.Paste();
        EXPECT_STREQ(each.expected, m_OtherCustomName.GetValue()) << each.expected;
    }

    // Pasted data names its bundle: one the user never picked, outside the plug-ins folder, does not load.
    Zolva::Audio::PluginHost::ForgetPickedPluginPaths();
    // The pastes in the loop leave the editor showing, so it is hidden before the paste that fails
    // to load.
    other.GetEditorControl().SetEditorVisible(false, false);
    std::vector<ZolvaTest::SShellBox> boxes;
    CocoaStandInQueueModalStep(&ZolvaTest::LookAtShellBox, &boxes);
    CocoaStandInQueueModalButtonPress(0, 0);
    other.Paste();
    EXPECT_EQ(1u, boxes.size()) << "the missing plug-in's report";
    // The value is pasted even so. The shell is left as with a missing plug-in: it holds a value
    // but has nothing loaded.
    EXPECT_TRUE(other.HoldsPluginValue());
    EXPECT_FALSE(other.IsPluginLoaded());
}

TEST_F(ShellMenuCommandsTest, NoPluginEmptiesTheShellInOneGesture)
{
    LoadIntoProperty();
    ASSERT_TRUE(Connect());
    m_CustomName.SetValue("Lead");
    m_pAction->GetMapping().ToggleParamMapping(1);
    // The editor is opened first, so that the missing window at the end shows that the command
    // closed it.
    m_pAction->GetEditorControl().ShowEditor();
    ASSERT_TRUE(WindowOpen());
    // Taken just before the choice, so that gestures from the preparation do not count.
    const int gestures = m_PropertyGestures.Runs();
    Choose({11}); // "No Plug-in"
    EXPECT_FALSE(m_pAction->HoldsPluginValue());
    EXPECT_EQ(gestures + 1, m_PropertyGestures.Runs());
    EXPECT_STREQ("", m_CustomName.GetValue());
    EXPECT_EQ((std::vector<std::pair<int, int>>{{-1, -1}}), Entries());
    EXPECT_EQ(nullptr, Window());
    // The displayed name falls back to this text, while the custom name itself is empty.
    EXPECT_STREQ("No Plug-in", m_Name.GetValue());
}

TEST_F(ShellMenuCommandsTest, TrackUndoStartsOnAndIsSwitchedInAGesture)
{
    ASSERT_TRUE(Connect());
    // A value between off and on: 0.5 counts as on. The first choice therefore gives 0.0, and the
    // second gives 1.0, not the 0.5 from before.
    m_TrackUndo.SetValue(0.5);
    EXPECT_EQ("Track Undo [x]", ZolvaTest::ShellMenuEntries(*m_pAction).back());
    // Without a plug-in the menu is short, and "Track Undo" stands at index 5 behind two load
    // entries, two paste entries and a separator.
    Choose({5});
    EXPECT_EQ(0.0, m_TrackUndo.GetValue());
    EXPECT_EQ(1, m_TrackUndoGestures.Runs());
    EXPECT_EQ("Track Undo", ZolvaTest::ShellMenuEntries(*m_pAction).back());
    Choose({5});
    EXPECT_EQ(1.0, m_TrackUndo.GetValue());
    EXPECT_EQ(2, m_TrackUndoGestures.Runs());
    EXPECT_EQ("Track Undo [x]", ZolvaTest::ShellMenuEntries(*m_pAction).back());
}

TEST_F(ShellMenuCommandsTest, EditorEntriesShowHideAndCentreTheEditor)
{
    LoadIntoProperty();
    ASSERT_TRUE(Connect());
    Choose({0}); // "Show Editor"
    EXPECT_TRUE(WindowShown());
    EXPECT_EQ(1.0, m_ShowEditor.GetValue());
    // The same index as before; the entry has changed its text and meaning with the editor's
    // state.
    Choose({0}); // "Hide Editor"
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(0.0, m_ShowEditor.GetValue());

    // "Center Editor" opens it and puts it in the middle of the screen (1000 x 800).
    Choose({5});
    ASSERT_TRUE(WindowShown());
    EXPECT_EQ(1.0, m_ShowEditor.GetValue());
    const Zolva::Core::C2DPoint position = Window()->GetPosition();
    const Zolva::Core::C2DSize size = Window()->GetSize();
    // Half of the screen's width of 1000 is 500: a window 300 wide would stand at 350, and 350 +
    // 150 = 500. The tolerance of 1 leaves room for rounding to whole pixels.
    EXPECT_NEAR(500.0, position.GetX() + size.GetWidth() / 2.0, 1.0);
}

TEST_F(ShellMenuCommandsTest, RenameEditsTheCustomNameInADialogAtThePopupPlace)
{
    LoadIntoProperty();
    ASSERT_TRUE(Connect());
    std::string title;
    bool found = false;
    // Runs inside the dialog's modal loop, while Choose below is still waiting. The locals it
    // captures by reference are alive for that time.
    WidgetTest::QueueStep([&] {
        auto* dialog = dynamic_cast<Zolva::DataModel::GUIWidgets::CGUISysStringFineEditDialog*>(
            Zolva::GUI::Private::WindowFromNative(CocoaStandInModalWindow()));
        // With another window in front, found stays false and the check after Choose fails.
        if (!dialog)
            return;
        found = true;
        title = ZolvaTest::ShellBoxText(ObjCSend(CocoaStandInModalWindow(), "title"));
        EXPECT_EQ(120, dialog->GetEditBox().GetSize().GetWidth());
        // Stands in for typing: the dialog edits this string, and the displayed name has to follow
        // it.
        m_CustomName.SetValue("Renamed");
        // Ends the modal loop, so that Choose can return.
        dialog->Destroy();
    });
    Choose({15}); // "Rename..."
    EXPECT_EQ(0u, CocoaStandInPendingModalSteps());
    EXPECT_TRUE(found);
    EXPECT_EQ(1, m_CustomNameGestures.Runs()) << "the dialog's time is one gesture on the name";
    EXPECT_STREQ("Renamed", m_Name.GetValue());
    EXPECT_NE(nullptr, m_pAction->GetCommands().GetRenameDialog()) << "kept until the next rename or Disconnect";
    m_pAction->Disconnect();
    EXPECT_EQ(nullptr, m_pAction->GetCommands().GetRenameDialog());
}

TEST_F(ShellMenuCommandsTest, AudioIOOkRecreatesTheValueWithTheNewMapInOneGesture)
{
    // The counts have to be bound before Connect for the window to know the host's channels.
    BindConnectedCounts();
    m_pSetup->numInputs = 3;
    LoadIntoProperty();
    ASSERT_TRUE(Connect());
    m_CustomName.SetValue("Lead");
    // Kept for comparison of the address only, to tell whether the plug-in was re-created.
    const auto* before = m_pAction->GetPluginHandle();

    std::string title;
    int hostChannels = -1;
    WidgetTest::QueueStep([&] {
        auto* window = dynamic_cast<CAudioPluginIOWindow*>(
            Zolva::GUI::Private::WindowFromNative(CocoaStandInModalWindow()));
        ASSERT_NE(nullptr, window);
        title = ZolvaTest::ShellBoxText(ObjCSend(CocoaStandInModalWindow(), "title"));
        // The list has "None" in front of the channels, so one is taken off: three items mean 2
        // host channels.
        hostChannels = window->GetInputChannelList(0).GetItemCount() - 1;
        ASSERT_TRUE(CocoaStandInPickPopUpItem(window->GetInputsCountList()->GetNativeHandle(), 3)); // 2 inputs
        // Sends the second input to the same channel as the first, which differs from the straight
        // routing and can be recognised in the stored map.
        ASSERT_TRUE(CocoaStandInPickPopUpItem(window->GetInputChannelList(1).GetNativeHandle(), 1)); // Channel 1
        window->GetOkButton().Click();
    });
    CocoaStandInQueueModalWait(1.0);
    const int gestures = m_PropertyGestures.Runs();
    // Returns once the step has pressed "Ok"; until then the steps queued above run in the
    // window's loop.
    m_pAction->EditAudioIO();
    CocoaStandInClearModalSteps();
    EXPECT_EQ("Lead Audio I/O", title);
    EXPECT_EQ(2, hostChannels) << "the larger of the rounded connected counts (2 and 1.6)";
    ASSERT_NE(nullptr, StoredValue());
    const Zolva::Audio::DSP::CProcessorIOMap& map = StoredValue()->GetIOMap();
    EXPECT_EQ(2, map.GetInputsCount());
    EXPECT_EQ(0, map.GetInputChannel(0));
    EXPECT_EQ(0, map.GetInputChannel(1));
    // The outputs were not touched in the window, so they stay automatic.
    EXPECT_EQ(-1, map.GetOutputsCount());
    EXPECT_EQ(gestures + 1, m_PropertyGestures.Runs());
    EXPECT_TRUE(m_pAction->IsPluginLoaded());
    EXPECT_NE(before, m_pAction->GetPluginHandle()) << "the plug-in is re-created with the routing";
    EXPECT_STREQ("Lead", m_CustomName.GetValue());
}

TEST_F(ShellMenuCommandsTest, AudioIOCancelOrAnUnchangedRoutingLeavesTheValue)
{
    BindConnectedCounts();
    LoadIntoProperty();
    ASSERT_TRUE(Connect());
    const auto* before = m_pAction->GetPluginHandle();
    const struct
    {
        bool ok;
        // The two ways to leave the value alone: a change that is cancelled, and "Ok" without a
        // change.
        bool change;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& each : cases)
    {
        WidgetTest::QueueStep([&] {
            auto* window = dynamic_cast<CAudioPluginIOWindow*>(
                Zolva::GUI::Private::WindowFromNative(CocoaStandInModalWindow()));
            ASSERT_NE(nullptr, window);
            if (each.change)
            {
                // Item 2 is "1 Input". The change reaches the window's copy of the map, and
                // "Cancel" discards that copy.
                ASSERT_TRUE(CocoaStandInPickPopUpItem(window->GetInputsCountList()->GetNativeHandle(), 2));
            }
            (each.ok ? window->GetOkButton() : window->GetCancelButton()).Click();
        });
        CocoaStandInQueueModalWait(1.0);
        m_pAction->EditAudioIO();
        CocoaStandInClearModalSteps();
        EXPECT_EQ(0, m_PropertyGestures.Runs()) << each.ok;
        // The same handle as before means that the plug-in was not re-created, so its running
        // state is kept.
        EXPECT_EQ(before, m_pAction->GetPluginHandle()) << each.ok;
        EXPECT_EQ(-1, StoredValue()->GetIOMap().GetInputsCount()) << each.ok;
    }
}

TEST_F(ShellMenuCommandsTest, PastedParameterIndicesThePluginDoesNotHaveArePassedOver)
{
    LoadIntoProperty();
    ASSERT_TRUE(Connect());
    // Puts the plug-in itself on the clipboard. No parameter is mapped, so the list of parameters
    // below is the test's own.
    m_pAction->Copy();
    std::vector<Zolva::Audio::PluginHost::CShellParamIndexItem> pasted;
    // For a plug-in with parameters 0 to 2, 7 is far too high, -3 is negative and 3 is just past
    // the end; 1 is the valid one.
    for (int index : {7, -3, 1, 3})
        pasted.emplace_back(index);
    Zolva::Serialization::CObjectClipboard objects(&Zolva::System::CClipboard::GetInstance());
    // Stored in the form and under the name that PasteWithMap reads, so the shell takes the list
    // for one of its own.
    ASSERT_TRUE(objects.Copy(
        Zolva::Serialization::TStdContainerSerializer<std::vector<Zolva::Audio::PluginHost::CShellParamIndexItem>>(
            pasted, "item"),
        nullptr, "PluginParamsMap"));
    Other().PasteWithMap();
    EXPECT_TRUE(Other().IsPluginLoaded());
    // Parameter 1 gets the first slot although it came third in the list: the indices passed over
    // use up no slot.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{5, 1}}), Entries()) << "the test plug-in has parameters 0 to 2";
}
