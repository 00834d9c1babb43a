// The settings dialogs of the editor, driven through the modal script: the general pane's skin path, its lock by
// "Use global skin", the refresh rate of the global mode, Ok, Cancel, Escape and the close button, and the dialog
// state each mode keeps.

#include "EditorTestSupport.h"

#include "Support/TemporaryFolder.h"
#include "Zolva/Audio/DSP/Properties/CFilterProductInfo.h"
#include "Zolva/Audio/PluginEditor/CGeneralSettingsPane.h"
#include "Zolva/Audio/PluginEditor/CPluginSettingsDialog.h"
#include "Zolva/Audio/Plugin/IMIDIController.h"
#include "Zolva/Audio/Plugin/MIDIControl/CMIDICCMessage.h"
#include "Zolva/Audio/Plugin/MIDIControl/CMIDICCSettings.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/Audio/Plugin/Model/ModelTestSupport.h"
#include "Zolva/GUI/Support/TestViews.h"

#include <CocoaStandIn/Events.h>
#include <CocoaStandIn/ViewTree.h>
#include <CocoaStandIn/Windows.h>

#include <sys/stat.h>

using namespace EditorTest;
using Lines = std::vector<std::string>;

namespace {

// The three skins differ in name, so GetName() tells which one the editor has really loaded,
// independently of the path it reports.
const char kBlueSkin[] = "<SKIN name=\"blue\" width=\"120\" height=\"80\" background_color=\"#336699\"/>";
const char kPlainSkin[] = "<SKIN name=\"plain\" width=\"100\" height=\"60\" background_color=\"#000000\"/>";
const char kGreenSkin[] = "<SKIN name=\"green\" width=\"140\" height=\"90\" background_color=\"#00ff00\"/>";

class CFakeMIDIController : public Zolva::Audio::Plugin::IMIDIController
{
public:
    typedef Zolva::Containers::IVector<Zolva::Audio::Plugin::IMIDICCSetting> Settings;
    typedef Zolva::Containers::IConstVector<Zolva::Audio::Plugin::IMIDICCSetting> ConstSettings;

    Settings& GetInputCCSettings() override { return m_Input; }
    const ConstSettings& GetInputCCSettings() const override { return m_Input; }
    Settings& GetOutputCCSettings() override { return m_Output; }
    const ConstSettings& GetOutputCCSettings() const override { return m_Output; }
    Zolva::Audio::Plugin::IMIDICCMessage& GetLastCCMessage() override { return m_Last; }
    Zolva::Core::IEventProvider& GetChangeEvent() override { return m_Change; }

    // Two input settings go with the two input parameters of the fixture, and no output settings
    // with its empty output list. The lists are public so that tests can set channels and resize
    // them directly.
    Zolva::Audio::Plugin::CMIDICCSettings m_Input{2};
    Zolva::Audio::Plugin::CMIDICCSettings m_Output{0};
    Zolva::Audio::Plugin::CMIDICCMessage m_Last;
    Zolva::Core::CEventProvider m_Change;
};

// The plug-in's parameters of one direction.
class CFakeParams : public Zolva::Audio::Plugin::IPluginGUIConnections::CaptureParams
{
public:
    typedef Zolva::DataModel::TICaptureObject<double, Zolva::DataModel::Objects::IConstParamInfo> Param;

    // Makes one parameter for each name, with a maximum of 10. An empty list gives a plug-in
    // without parameters in this direction.
    explicit CFakeParams(const Lines& names)
    {
        for (const std::string& name : names)
        {
            m_Params.emplace_back(new Zolva::DataModel::Objects::CCaptureParam);
            m_Params.back()->GetParamInfo().SetName(name.c_str());
            m_Params.back()->GetParamInfo().SetMax(10.0);
        }
    }
    int GetCount() const override { return static_cast<int>(m_Params.size()); }
    const Param& GetItem(int index) const override { return *m_Params[static_cast<std::size_t>(index)]; }
    Param& GetItem(int index) override { return *m_Params[static_cast<std::size_t>(index)]; }

private:
    // Held by pointer, so the references given out by GetItem do not depend on where the vector
    // keeps its elements.
    std::vector<std::unique_ptr<Zolva::DataModel::Objects::CCaptureParam>> m_Params;
};

// Collects the views of the running dialog that are of the class or derived from it. Without a
// modal window nil is passed on as the root, so no view is found.
std::vector<id> ModalViewsOfClass(const char* cls)
{
    std::vector<id> views;
    const id window = CocoaStandInModalWindow();
    CocoaStandInCollectViews(window ? ObjCSend(window, "contentView") : nil,
                   [cls](id view) { return ObjCSend<BOOL, Class>(view, "isKindOfClass:", objc_getClass(cls)); },
                   views);
    return views;
}

// What the dialog shows while it runs.
struct SDialogLook
{
    std::string m_Title;
    Lines m_Tabs;
    // The general pane's controls: "field" (the path field), "browse", "box" (a check box), "rate" (a second text
    // field), each followed by " [off]" when disabled.
    Lines m_Controls;
    std::string m_Path;
    std::string m_Rate;
    // Stays -1 when there is no dialog or no tab view, so it cannot be mistaken for the first tab.
    int m_SelectedTab = -1;
    // Buttons without caption (check boxes) on the selected tab.
    int m_CheckBoxes = 0;
};

// Reads the dialog from its native views, so it has to be called while the dialog is running, from
// a queued step. Called at another time it returns an empty look, whose empty title and control
// list make the checks fail.
SDialogLook LookAtDialog()
{
    SDialogLook look;
    const id window = CocoaStandInModalWindow();
    if (!window)
        return look;
    look.m_Title = AlertText(ObjCSend(window, "title"));
    for (id tabs : ModalViewsOfClass("NSTabView"))
    {
        for (NSInteger i = 0; i < ObjCSend<NSInteger>(tabs, "numberOfTabViewItems"); ++i)
            look.m_Tabs.push_back(AlertText(ObjCSend(ObjCSend<id, NSInteger>(tabs, "tabViewItemAtIndex:", i), "label")));
        look.m_SelectedTab =
            static_cast<int>(ObjCSend<NSInteger, id>(tabs, "indexOfTabViewItem:", ObjCSend(tabs, "selectedTabViewItem")));
    }
    // A check box is recognised by its empty title: its caption is not part of the button. "Ok",
    // "Cancel" and "Browse..." have titles and are not counted.
    for (id button : ModalViewsOfClass("NSButton"))
        if (AlertText(ObjCSend(button, "title")).empty())
            ++look.m_CheckBoxes;
    auto state = [](id view) { return ObjCSend<BOOL>(view, "isEnabled") ? std::string() : std::string(" [off]"); };
    const std::vector<id> fields = ModalViewsOfClass("NSTextField");
    // Text fields are told apart by their position: the first is the path, a later one the refresh
    // rate. A new text field in front of them would change what the tests read.
    for (std::size_t i = 0; i < fields.size(); ++i)
    {
        look.m_Controls.push_back((i == 0 ? "field" : "rate") + state(fields[i]));
        (i == 0 ? look.m_Path : look.m_Rate) = AlertText(ObjCSend(fields[i], "stringValue"));
    }
    // Buttons are added after the text fields, so the expected lists start with "field" and put
    // "box" before "browse", in the order of the views. "Ok" and "Cancel" match neither case and
    // are left out. A ticked and locked box would read "box [x] [off]".
    for (id button : ModalViewsOfClass("NSButton"))
    {
        const std::string title = AlertText(ObjCSend(button, "title"));
        if (title == "Browse...")
            look.m_Controls.push_back("browse" + state(button));
        else if (title.empty())
            look.m_Controls.push_back(std::string("box") +
                                      (ObjCSend<NSInteger>(button, "state") == NSOnState ? " [x]" : "") + state(button));
    }
    return look;
}

class SettingsDialog : public EditorFixture
{
protected:
    // The paths, the global skin and the connections are set up first, because Connect and Open
    // make use of them. At the end the editor is open and shows the plain skin as the global one,
    // which is the state the tests start from.
    void SetUp() override
    {
        EditorFixture::SetUp();
        m_DataPath.m_FactorySkins = m_Folder.Path() + "/Skins/";
        m_DataPath.m_UserSkins = m_Folder.Path() + "/UserSkins/";
        // The folder is made before File writes default.xml into it below.
        mkdir((m_Folder / "Skins").c_str(), 0700);
        mkdir((m_Folder / "UserSkins").c_str(), 0700);
        m_Settings.m_SkinFile = File("Skins/default.xml", kPlainSkin);
        m_Settings.m_DefaultSkinFile = m_Settings.m_SkinFile;
        m_Connections.SetProductInfo(&m_Product);
        m_Connections.SetMIDIController(&m_MIDI);
        m_Connections.SetInputParams(&m_InputParams);
        m_Connections.SetOutputParams(&m_OutputParams);
        m_Window = TestViews::NewWindow(NSMakeRect(100, 100, 400, 300), NSTitledWindowMask);
        Connect();
        // The tests compare skin names and paths with what is shown, so an editor that did not
        // open or load ends the test here.
        ASSERT_TRUE(m_Editor.Open(ObjCSend(m_Window, "contentView")));
        ASSERT_TRUE(m_Editor.GetSkinWindow().IsLoaded());
    }
    void TearDown() override
    {
        // The editor sits in the content view of m_Window, so it is closed before the window is.
        m_Editor.Close();
        // The editor lets go of the fake MIDI controller's message, which goes before it.
        m_Editor.Connect(nullptr);
        ObjCSend<void>(m_Window, "close");
        EditorFixture::TearDown();
    }

    // Writes the text under the test's temporary folder and returns the full path, ready to be
    // typed into the dialog or compared with the editor's path.
    std::string File(const std::string& name, const std::string& text)
    {
        const std::string path = m_Folder / name;
        ModelTest::WriteTextFile(path, text);
        return path;
    }

    // The editor follows its own skin "mine.xml".
    std::string UseOwnSkin()
    {
        const std::string mine = File("mine.xml", kBlueSkin);
        // Selecting a file also ends the use of the global skin, so after this call the path field
        // of the preset dialog starts unlocked.
        m_Editor.GetSkinLoader().SelectSkinFile(mine.c_str());
        return mine;
    }

    // Queues a look at the dialog into the list.
    void QueueLook(std::vector<SDialogLook>& looks)
    {
        // The step runs later, when the dialog reaches it, and holds the list by reference, so the
        // list must live until the dialog has ended.
        WidgetTest::QueueStep([&looks] { looks.push_back(LookAtDialog()); });
    }

    // Gives -1 for a missing key, which keeps "nothing stored" apart from a stored 0.
    static int ReadStateInt(const Zolva::Serialization::CMemDataObject& state, const char* key)
    {
        int value = -1;
        return state.ReadInt(key, value) ? value : -1;
    }

    TemporaryFolder m_Folder;
    // "Orbit EQ" is the name that the dialog titles start with.
    Zolva::Audio::DSP::CFilterProductInfo m_Product{"Maker", "Orbit EQ", "2.5", "2026 Maker", "", 0, "OEQ"};
    CFakeMIDIController m_MIDI;
    CFakeParams m_InputParams{{"Gain", "Frequency"}};
    // No names, so the plug-in has no output parameters, which fits the zero output settings of
    // m_MIDI.
    CFakeParams m_OutputParams{{}};
    id m_Window = nil;
};

} // namespace

TEST_F(SettingsDialog, PresetSettingsShowTheGeneralPaneAndCancelChangesNothing)
{
    const std::string mine = UseOwnSkin();
    // Remembered as a base, because choosing the skin beforehand may already have recorded an undo
    // state.
    const int undoSaves = m_History.m_Saves;
    std::vector<SDialogLook> looks;
    // The steps are queued before the dialog is opened: ShowPresetSettings comes back when the
    // dialog has ended, so they have to wait for it, and they run in the order they were queued.
    QueueLook(looks);
    // Ticks "Use global skin" so that Cancel has a change to drop; the editor must still use its
    // own skin afterwards.
    CocoaStandInQueueModalSetCheckBox(0, YES);
    CocoaStandInQueueModalClick("Cancel");
    m_Editor.GetMainMenu().ShowPresetSettings();
    ASSERT_EQ(1u, looks.size());
    EXPECT_EQ("Orbit EQ Current Preset Settings", looks[0].m_Title);
    EXPECT_EQ((Lines{"field", "box", "browse"}), looks[0].m_Controls) << "no refresh rate in preset mode";
    EXPECT_EQ(mine, looks[0].m_Path);
    EXPECT_EQ(mine, m_Editor.GetSkinFilePath());
    EXPECT_FALSE(m_Editor.IsUsingGlobalSkin());
    EXPECT_EQ(undoSaves, m_History.m_Saves);
    // The dialog state is kept even after Cancel: it holds a version, "v", and the selected tab,
    // both 0 here.
    EXPECT_EQ(0, ReadStateInt(m_Editor.GetMainMenu().GetPresetSettingsDialogState(), "v"));
    EXPECT_EQ(0, ReadStateInt(m_Editor.GetMainMenu().GetPresetSettingsDialogState(), "tab"));
    EXPECT_EQ(0, m_Editor.GetMainMenu().GetGlobalSettingsDialogState().GetCount()) << "the two modes keep separate states";
}

TEST_F(SettingsDialog, TickingUseGlobalSkinLocksThePathAtOnce)
{
    UseOwnSkin();
    std::vector<SDialogLook> looks;
    QueueLook(looks);
    CocoaStandInQueueModalSetCheckBox(0, YES);
    QueueLook(looks);
    CocoaStandInQueueModalSetCheckBox(0, NO);
    QueueLook(looks);
    CocoaStandInQueueModalClick("Cancel");
    m_Editor.GetMainMenu().ShowPresetSettings();
    ASSERT_EQ(3u, looks.size());
    EXPECT_EQ((Lines{"field", "box", "browse"}), looks[0].m_Controls);
    // The box itself stays enabled while it locks the field and the button, otherwise the choice
    // could not be undone. The three looks are taken without Ok, so the lock follows the box and
    // not the stored value.
    EXPECT_EQ((Lines{"field [off]", "box [x]", "browse [off]"}), looks[1].m_Controls);
    EXPECT_EQ((Lines{"field", "box", "browse"}), looks[2].m_Controls);
}

TEST_F(SettingsDialog, ADialogOpenedWithUseGlobalSkinStartsLocked)
{
    // The fixture never chose a skin of its own here, so the editor follows the global one and the
    // dialog must open with the lock already on.
    ASSERT_TRUE(m_Editor.IsUsingGlobalSkin());
    std::vector<SDialogLook> looks;
    QueueLook(looks);
    // Escape ends the dialog as Cancel does.
    WidgetTest::QueueStep([] {
        // "\x1b" is the Escape character. The event is posted from a step because the modal window
        // does not exist before the dialog runs.
        CocoaStandInPostEvent(CocoaStandInKeyEvent(NSKeyDown, CocoaStandInModalWindow(), "\x1b", nullptr, 0));
    });
    m_Editor.GetMainMenu().ShowPresetSettings();
    ASSERT_EQ(1u, looks.size());
    EXPECT_EQ((Lines{"field [off]", "box [x]", "browse [off]"}), looks[0].m_Controls);
    EXPECT_TRUE(m_Editor.IsUsingGlobalSkin());
    EXPECT_EQ(0, ReadStateInt(m_Editor.GetMainMenu().GetPresetSettingsDialogState(), "tab"));
}

TEST_F(SettingsDialog, OkLoadsTheTypedSkinAndRecordsTheChange)
{
    UseOwnSkin();
    const std::string green = File("green.xml", kGreenSkin);
    const int undoSaves = m_History.m_Saves;
    int stateChanges = 0;
    // Counts how often the editor reports a changed state. It refers to the local stateChanges, so
    // it is taken off the event again before either goes out of scope.
    struct CCounter : Zolva::Core::ICommand
    {
        explicit CCounter(int& count) : m_Count(count) {}
        void Execute() override { ++m_Count; }
        int& m_Count;
    } counter(stateChanges);
    m_Editor.GetStateChangedEvent().AddListener(&counter);
    // Index 0 is the first text field, the skin path.
    CocoaStandInQueueModalType(0, green.c_str());
    CocoaStandInQueueModalClick("Ok");
    m_Editor.GetMainMenu().ShowPresetSettings();
    m_Editor.GetStateChangedEvent().RemoveListener(&counter);
    EXPECT_EQ(green, m_Editor.GetSkinFilePath());
    EXPECT_FALSE(m_Editor.IsUsingGlobalSkin());
    EXPECT_STREQ("green", m_Editor.GetSkinWindow().GetName());
    EXPECT_TRUE(m_Editor.IsChangedSincePresetLoaded());
    // One Ok is one change: a single undo state and a single event, although the dialog hands back
    // both a path and the use-global flag.
    EXPECT_EQ(undoSaves + 1, m_History.m_Saves);
    EXPECT_EQ(1, stateChanges);
}

TEST_F(SettingsDialog, OkWithUseGlobalSkinTickedLoadsTheGlobalSkin)
{
    UseOwnSkin();
    CocoaStandInQueueModalSetCheckBox(0, YES);
    CocoaStandInQueueModalClick("Ok");
    m_Editor.GetMainMenu().ShowPresetSettings();
    EXPECT_TRUE(m_Editor.IsUsingGlobalSkin());
    // The path of mine.xml, still in the field when the box was ticked, is not used: ticking the
    // box makes the global file win.
    EXPECT_EQ(m_Settings.m_SkinFile, m_Editor.GetSkinFilePath());
    EXPECT_STREQ("plain", m_Editor.GetSkinWindow().GetName());
}

TEST_F(SettingsDialog, ATypedSkinThatFailsKeepsTheSkinShownBefore)
{
    const std::string mine = UseOwnSkin();
    const std::string missing = m_Folder / "missing.xml";
    CocoaStandInQueueModalType(0, missing.c_str());
    CocoaStandInQueueModalClick("Ok");
    std::vector<std::string> boxes;
    // Answers for two boxes are queued, and the check below looks at the last text shown, so it
    // holds whether one or two boxes appear.
    AnswerBox(boxes);
    AnswerBox(boxes);
    m_Editor.GetMainMenu().ShowPresetSettings();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ("Error: Could not load skin file. The skin shown before is kept.", boxes.back());
    EXPECT_EQ(mine, m_Editor.GetSkinFilePath());
    // Path and loaded skin are checked separately: the editor has to go back to mine.xml in both,
    // not just keep the picture while it remembers the missing file.
    EXPECT_STREQ("blue", m_Editor.GetSkinWindow().GetName());
    EXPECT_NE(std::string::npos, LogText(m_Editor.GetMessageLog()).find(missing));
}

TEST_F(SettingsDialog, BrowsePreselectsTheExistingFileAndWritesTheChoice)
{
    const std::string mine = UseOwnSkin();
    const std::string green = File("green.xml", kGreenSkin);
    std::string preselected;
    std::vector<SDialogLook> looks;
    // Queued before the click on "Browse...", because the panel opens inside that click and takes
    // its answer at once.
    CocoaStandInQueuePanelAnswer(green.c_str());
    CocoaStandInQueueModalClick("Browse...");
    WidgetTest::QueueStep([&preselected] {
        const CocoaStandInPanelRun* run = CocoaStandInLastPanelRun();
        // The folder, the file name and the types are joined with "|", so one comparison covers
        // them. For mine.xml that gives the folder with its trailing slash, then "mine.xml", then
        // "xml".
        preselected = run ? std::string(run->m_Directory) + "|" + run->m_File + "|" + run->m_Types : "(no panel)";
    });
    QueueLook(looks);
    CocoaStandInQueueModalClick("Cancel");
    m_Editor.GetMainMenu().ShowPresetSettings();
    EXPECT_EQ(m_Folder.Path() + "/|mine.xml|xml", preselected);
    ASSERT_EQ(1u, looks.size());
    // The chosen file is already in the field while the dialog is open, but the editor takes it
    // over with Ok alone.
    EXPECT_EQ(green, looks[0].m_Path);
    EXPECT_EQ(mine, m_Editor.GetSkinFilePath()) << "Cancel drops the choice";
}

// The pane on its own, in a window of the test: "Browse..." over an empty or a missing path.
TEST_F(SettingsDialog, BrowseOverAnEmptyOrMissingPathPreselectsNothing)
{
    Zolva::DataModel::CCaptureText path("");
    // Set to false so that the path is not locked.
    Zolva::Core::TValue<bool> useGlobal(false);
    Zolva::Audio::Plugin::CGeneralSettingsPane pane(path, &useGlobal, nullptr);
    const id window = TestViews::NewWindow(NSMakeRect(0, 0, 700, 520), NSTitledWindowMask);
    Zolva::GUI::CIsolationWidget host;
    host.SetSize(Zolva::Core::C2DSize(700, 520));
    ASSERT_TRUE(host.Create(static_cast<NSView*>(ObjCSend(window, "contentView"))));
    ASSERT_TRUE(pane.CreateOn(host));
    for (const std::string& start : {std::string(), m_Folder / "missing.xml"})
    {
        path.SetValue(start.c_str());
        // A null answer cancels the panel, which must leave the empty or missing path as it was.
        CocoaStandInQueuePanelAnswer(nullptr);
        pane.OnBrowse();
        const CocoaStandInPanelRun* run = CocoaStandInLastPanelRun();
        ASSERT_NE(nullptr, run);
        EXPECT_STREQ("", run->m_File) << start;
        EXPECT_STREQ("xml", run->m_Types) << start;
        EXPECT_EQ(start, path.GetValue()) << "a cancelled panel changes nothing";
    }
    const std::string green = File("green.xml", kGreenSkin);
    CocoaStandInQueuePanelAnswer(green.c_str());
    pane.OnBrowse();
    // A real choice has to arrive in both places: in the value that the pane edits and in the text
    // field that shows it.
    EXPECT_EQ(green, path.GetValue());
    // GetText() may return null, which is turned into an empty string before the comparison.
    EXPECT_EQ(green, pane.GetPathField().GetText() ? pane.GetPathField().GetText() : "");
    // Taken down from the inside out: the pane, the host it was created on, then the window that
    // holds the host.
    pane.Destroy();
    host.Destroy();
    ObjCSend<void>(window, "close");
}

TEST_F(SettingsDialog, GlobalSettingsShowTheRefreshRateAndSaveOnOk)
{
    const std::string green = File("green.xml", kGreenSkin);
    const std::string global = m_Settings.m_SkinFile;
    ASSERT_TRUE(m_Editor.IsUsingGlobalSkin());
    const int saves = m_Settings.m_Saves;
    std::vector<SDialogLook> looks;
    QueueLook(looks);
    // Index 1 is the second text field, the refresh rate, which exists in the global mode alone.
    // The look queued next shows how the field displays the typed value.
    CocoaStandInQueueModalType(1, "120.4");
    QueueLook(looks);
    CocoaStandInQueueModalType(0, green.c_str());
    CocoaStandInQueueModalClick("Ok");
    m_Editor.GetMainMenu().ShowGlobalSettings();
    ASSERT_EQ(2u, looks.size());
    EXPECT_EQ("Orbit EQ Global Settings", looks[0].m_Title);
    EXPECT_EQ((Lines{"field", "rate", "browse"}), looks[0].m_Controls) << "no use-global check box in global mode";
    EXPECT_EQ(global, looks[0].m_Path);
    EXPECT_EQ("50", looks[0].m_Rate);
    EXPECT_EQ("120", looks[1].m_Rate) << "whole numbers";
    EXPECT_EQ(saves + 1, m_Settings.m_Saves);
    EXPECT_EQ(green, m_Settings.m_SkinFile);
    // The field shows 120, but the stored rate keeps the fraction that was typed, so the value
    // must not be read back from the rounded text.
    EXPECT_DOUBLE_EQ(120.4, m_Settings.m_RefreshRate);
    // Ok in the global mode also writes the MIDI mappings, once for input and once for output,
    // with a single save for the whole dialog.
    EXPECT_EQ(1, m_Settings.m_InputWrites);
    EXPECT_EQ(1, m_Settings.m_OutputWrites);
    // The editor follows the global skin: it shows the new one.
    EXPECT_EQ(green, m_Editor.GetSkinFilePath());
    EXPECT_STREQ("green", m_Editor.GetSkinWindow().GetName());
    EXPECT_EQ(0, ReadStateInt(m_Editor.GetMainMenu().GetGlobalSettingsDialogState(), "tab"));
    // Still empty, as the preset dialog was not opened in this test.
    EXPECT_EQ(0, m_Editor.GetMainMenu().GetPresetSettingsDialogState().GetCount());
}

TEST_F(SettingsDialog, TheRefreshRateStaysWithinOneToFiveHundred)
{
    struct SCase
    {
        const char* m_Typed;
        double m_Stored;
    };
    // 900 is cut to the upper limit 500, 0 and -5 are raised to the lower limit 1, and "abc" is no
    // number and leaves the rate at 50.
    const SCase cases[] = {{"900", 500.0}, {"0", 1.0}, {"-5", 1.0}, {"abc", 50.0}};
    for (const SCase& c : cases)
    {
        // Set again in each round. Otherwise "abc" would start from the 1.0 left by "-5", and the
        // expected 50 would not hold.
        m_Settings.m_RefreshRate = 50.0;
        CocoaStandInQueueModalType(1, c.m_Typed);
        CocoaStandInQueueModalClick("Ok");
        m_Editor.GetMainMenu().ShowGlobalSettings();
        EXPECT_DOUBLE_EQ(c.m_Stored, m_Settings.m_RefreshRate) << c.m_Typed;
    }
}

TEST_F(SettingsDialog, ChangingTheGlobalSkinLeavesAnEditorWithItsOwnSkinAlone)
{
    const std::string mine = UseOwnSkin();
    const std::string green = File("green.xml", kGreenSkin);
    CocoaStandInQueueModalType(0, green.c_str());
    // The close button ends the dialog as Cancel does: nothing is saved.
    WidgetTest::QueueStep([] { CocoaStandInPressCloseButton(CocoaStandInModalWindow()); });
    m_Editor.GetMainMenu().ShowGlobalSettings();
    EXPECT_EQ(0, m_Settings.m_Saves);
    EXPECT_NE(green, m_Settings.m_SkinFile);

    // Typed again, because the dialog closed before has dropped the first entry.
    CocoaStandInQueueModalType(0, green.c_str());
    CocoaStandInQueueModalClick("Ok");
    m_Editor.GetMainMenu().ShowGlobalSettings();
    EXPECT_EQ(green, m_Settings.m_SkinFile);
    // Ok changes the global file, but this editor has chosen mine.xml and must neither reload nor
    // change its path.
    EXPECT_EQ(mine, m_Editor.GetSkinFilePath());
    EXPECT_STREQ("blue", m_Editor.GetSkinWindow().GetName());
}

TEST_F(SettingsDialog, AStoredStateSelectsItsTabOnlyWithBothKeys)
{
    Zolva::Audio::Plugin::CMIDICCMessage message;
    Zolva::DataModel::CCaptureText path("");
    Zolva::Audio::Plugin::CConstParamsView params;
    Zolva::Audio::Plugin::CMIDICCSettings settings;
    Zolva::Core::TValue<bool> useGlobal(false);
    struct SCase
    {
        const char* m_Name;
        bool m_WriteVersion;
        bool m_WriteTab;
        bool m_Read;
    };
    // Reading succeeds when both keys are present; a state that lacks the version or the tab is
    // refused.
    const SCase cases[] = {{"both", true, true, true}, {"no version", false, true, false}, {"no tab", true, false, false}};
    for (const SCase& c : cases)
    {
        // A new dialog for each case, so a state read in one round cannot influence the next. It
        // is never shown: reading and writing the state must work without a window.
        Zolva::Audio::Plugin::CPluginSettingsDialog dialog(message, path, params, settings, params, settings, nullptr,
                                                           &useGlobal, nullptr, nullptr);
        Zolva::Serialization::CMemDataObject state;
        if (c.m_WriteVersion)
            state.WriteInt("v", 0);
        if (c.m_WriteTab)
            state.WriteInt("tab", 0);
        EXPECT_EQ(c.m_Read, dialog.DeSerialize(state)) << c.m_Name;
        Zolva::Serialization::CMemDataObject written;
        // Writing does not depend on the read before it: a dialog that refused its state still
        // writes a full one, with the version and the first tab.
        EXPECT_TRUE(dialog.Serialize(written));
        EXPECT_EQ(0, ReadStateInt(written, "v")) << c.m_Name;
        EXPECT_EQ(0, ReadStateInt(written, "tab")) << c.m_Name;
        // No Ok was given, so the result is false.
        EXPECT_FALSE(dialog.GetResult());
    }
}

TEST_F(SettingsDialog, OkInPresetModeAppliesTheMappingOrTheGlobalOneByTheUseGlobalFlags)
{
    // 9 is the channel the global mapping brings in and 3 the preset's own, so the channel found
    // after Ok shows which mapping was applied.
    m_Settings.m_GlobalChannel = 9;
    m_MIDI.m_Input.GetItem(0).SetChannel(3);
    struct SCase
    {
        bool m_InputUseGlobal;
        int m_Channel;
    };
    // With the flag off the preset's channel 3 stays; with it on, the global mapping replaces it
    // with 9. The dialog is closed with Ok without touching a control, so the flag alone decides.
    for (const SCase& c : {SCase{false, 3}, SCase{true, 9}})
    {
        m_UseGlobalInput.SetValue(c.m_InputUseGlobal);
        // Put back before each round, so a channel left by an earlier Ok cannot pass for the
        // result of this one.
        m_MIDI.m_Input.GetItem(0).SetChannel(3);
        CocoaStandInQueueModalClick("Ok");
        m_Editor.GetMainMenu().ShowPresetSettings();
        EXPECT_EQ(c.m_Channel, m_MIDI.m_Input.GetItem(0).GetChannel()) << c.m_InputUseGlobal;
        EXPECT_EQ(c.m_InputUseGlobal, m_UseGlobalInput.GetValue());
        EXPECT_FALSE(m_UseGlobalOutput.GetValue());
    }
}

TEST_F(SettingsDialog, APlugInWithoutOutputParametersHasNoOutputTab)
{
    std::vector<SDialogLook> looks;
    QueueLook(looks);
    CocoaStandInQueueModalClick("Cancel");
    m_Editor.GetMainMenu().ShowPresetSettings();
    QueueLook(looks);
    CocoaStandInQueueModalClick("Cancel");
    m_Editor.GetMainMenu().ShowGlobalSettings();
    ASSERT_EQ(2u, looks.size());
    // The fixture has two input settings and no output settings, so the output tab is missing in
    // both modes.
    EXPECT_EQ((Lines{"General", "Control Input"}), looks[0].m_Tabs);
    EXPECT_EQ((Lines{"General", "Control Input"}), looks[1].m_Tabs);
}

TEST_F(SettingsDialog, WithoutInputParametersOnlyTheOutputTabIsAdded)
{
    // The input tab has to go when the list of input settings is empty, even though the two named
    // input parameters are still connected. One output setting is made to go with the parameter
    // "Level".
    m_MIDI.m_Input.GetVector().Resize(0, true);
    m_MIDI.m_Output.GetVector().Resize(1, false);
    CFakeParams outputs({"Level"});
    m_Connections.SetOutputParams(&outputs);
    // Connects again to take over the new output parameters, and the editor is then opened once
    // more in the same window.
    Connect();
    ASSERT_TRUE(m_Editor.Open(ObjCSend(m_Window, "contentView")));
    std::vector<SDialogLook> looks;
    QueueLook(looks);
    CocoaStandInQueueModalClick("Cancel");
    m_Editor.GetMainMenu().ShowPresetSettings();
    ASSERT_EQ(1u, looks.size());
    EXPECT_EQ((Lines{"General", "Control Output"}), looks[0].m_Tabs);
    // The output parameters are local to this test, so the editor lets go of them before they are
    // destroyed.
    m_Editor.Connect(nullptr);
}

TEST_F(SettingsDialog, EscapeAndTheCloseButtonCancelAndTheDialogReopensOnTheTabShownLast)
{
    // A recognisable channel in the preset's mapping; the 4 must still be there after both
    // cancelled dialogs.
    m_MIDI.m_Input.GetItem(1).SetChannel(4);
    std::vector<SDialogLook> looks;
    // Escape on the input tab.
    CocoaStandInQueueModalSelectTab(1);
    // Index 0 counts on the selected tab: on the input tab it is "Use global setting", which is
    // why m_UseGlobalInput is checked below.
    CocoaStandInQueueModalSetCheckBox(0, YES);
    WidgetTest::QueueStep([] {
        CocoaStandInPostEvent(CocoaStandInKeyEvent(NSKeyDown, CocoaStandInModalWindow(), "\x1b", nullptr, 0));
    });
    m_Editor.GetMainMenu().ShowPresetSettings();
    EXPECT_EQ(1, ReadStateInt(m_Editor.GetMainMenu().GetPresetSettingsDialogState(), "tab"));
    EXPECT_FALSE(m_UseGlobalInput.GetValue()) << "Escape changes nothing";
    // The close button: the dialog reopened on the input tab.
    QueueLook(looks);
    CocoaStandInQueueModalSelectTab(0);
    // Back on the general tab index 0 is "Use global skin". It is ticked at the start and unticked
    // here, so the close button has a change to drop.
    CocoaStandInQueueModalSetCheckBox(0, NO);
    WidgetTest::QueueStep([] { CocoaStandInPressCloseButton(CocoaStandInModalWindow()); });
    m_Editor.GetMainMenu().ShowPresetSettings();
    ASSERT_EQ(1u, looks.size());
    // The look was taken before the step that goes back to the first tab, so it shows the tab the
    // dialog opened on, the one left with Escape.
    EXPECT_EQ(1, looks[0].m_SelectedTab);
    EXPECT_EQ(0, ReadStateInt(m_Editor.GetMainMenu().GetPresetSettingsDialogState(), "tab"));
    EXPECT_TRUE(m_Editor.IsUsingGlobalSkin()) << "the close button changes nothing";
    EXPECT_EQ(4, m_MIDI.m_Input.GetItem(1).GetChannel());
    // The global dialog keeps its own state: it opens on its first tab.
    QueueLook(looks);
    CocoaStandInQueueModalSelectTab(1);
    CocoaStandInQueueModalClick("Cancel");
    m_Editor.GetMainMenu().ShowGlobalSettings();
    ASSERT_EQ(2u, looks.size());
    EXPECT_EQ(0, looks[1].m_SelectedTab);
    EXPECT_EQ(1, ReadStateInt(m_Editor.GetMainMenu().GetGlobalSettingsDialogState(), "tab"));
    // Leaving the global dialog on tab 1 does not touch the preset dialog's state, which still
    // holds the 0 from the close button.
    EXPECT_EQ(0, ReadStateInt(m_Editor.GetMainMenu().GetPresetSettingsDialogState(), "tab"));
}

TEST_F(SettingsDialog, UseGlobalSettingTickedOnTheInputTabTakesTheGlobalMappingOnOk)
{
    m_Settings.m_GlobalChannel = 9;
    m_MIDI.m_Input.GetItem(0).SetChannel(3);
    m_MIDI.m_Input.GetItem(1).SetChannel(5);
    std::vector<SDialogLook> looks;
    CocoaStandInQueueModalSelectTab(1);
    // Taken before the box is ticked; this look serves just to count the check boxes for the
    // comparison with the global dialog.
    QueueLook(looks);
    CocoaStandInQueueModalSetCheckBox(0, YES);
    CocoaStandInQueueModalClick("Ok");
    m_Editor.GetMainMenu().ShowPresetSettings();
    EXPECT_TRUE(m_UseGlobalInput.GetValue());
    EXPECT_FALSE(m_UseGlobalOutput.GetValue());
    // Both settings had channels of their own, 3 and 5. The global mapping replaces the whole
    // input list, not just the first entry, while the output flag stays off.
    EXPECT_EQ(9, m_MIDI.m_Input.GetItem(0).GetChannel());
    EXPECT_EQ(9, m_MIDI.m_Input.GetItem(1).GetChannel());

    // The global dialog's input tab has no "Use global setting" box: one check box less.
    CocoaStandInQueueModalSelectTab(1);
    QueueLook(looks);
    CocoaStandInQueueModalClick("Cancel");
    m_Editor.GetMainMenu().ShowGlobalSettings();
    ASSERT_EQ(2u, looks.size());
    // Compared with the preset dialog instead of a fixed number, so the check does not depend on
    // how many other check boxes the tab has.
    EXPECT_EQ(looks[0].m_CheckBoxes - 1, looks[1].m_CheckBoxes);
}
