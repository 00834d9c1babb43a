// The plug-in shell's Audio Unit load dialog with the test component bundle: its file dialog, the choice among the
// bundle's units, the unit loaded into a new Audio Unit value, and a bundle without units.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "Support/TemporaryFolder.h"
#include "Zolva/Audio/PluginHost/AUHost/AUHostTestUnits.h"
#include "Zolva/Audio/PluginHost/AUHost/PropertyValue/CAUPluginPropertyValue.h"
#include "Zolva/Audio/PluginHost/PropertyValue/PluginsFolderPolicy.h"
#include "Zolva/Audio/PluginHost/Shell/ShellTestModel.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"

using Zolva::Audio::AUHost::AUComponentId;
using Zolva::Audio::AUHost::CAUPluginPropertyValue;

namespace {

// Both the plug-ins folder root and the remembered picked paths live outside the fixture, so they
// are set or reset around every test. With the root in a temporary folder, the directory the
// dialog opens in can be compared exactly.
class LoadAudioPluginActionAUTest : public ZolvaTest::CAUHostTestUnits
{
protected:
    void SetUp() override { Zolva::Audio::PluginHost::SetPluginsFoldersRoot(m_Root.Path().c_str()); }
    void TearDown() override
    {
        Zolva::Audio::PluginHost::SetPluginsFoldersRoot(nullptr);
        // Paths picked by one test would otherwise still be remembered when the next one runs in
        // the same process.
        Zolva::Audio::PluginHost::ForgetPickedPluginPaths();
    }

    // Connects the rig with a value naming a unit that is not installed.
    static void ConnectWithAMissingUnit(ZolvaTest::CShellLoadRig& rig)
    {
        // The load has to fail here, yet the value keeps the name it was given: the tests below
        // find "Absent Unit" in the error box. The value is stored before Connect, so the action
        // meets a property that already holds the failed unit.
        CAUPluginPropertyValue missing;
        ASSERT_FALSE(missing.LoadPlugin({1u, 2u, 3u}, "Absent Unit"));
        rig.m_Property.SetValue(missing);
        ASSERT_TRUE(rig.Connect());
    }

    // Declared first and therefore destroyed last, after the temporary folder.
    Zolva::GUI::Private::CAutoreleasePoolScope m_Pool;
    TemporaryFolder m_Root;
};

} // namespace

TEST_F(LoadAudioPluginActionAUTest, TheChosenUnitOfTheBundleIsLoadedWithItsName)
{
    ZolvaTest::CShellLoadRig rig;
    ASSERT_TRUE(rig.Connect());
    ZolvaTest::SShellChoice choice;
    // Index 1 is the entry "Synth" among the four offered, so the unit stored at the end must be
    // the synth and not simply the first one of the bundle.
    choice.m_Pick = 1;
    // The panel answer, the look at the dialog and the button press are queued before LoadAU,
    // because the dialogs run inside that call. No pending steps afterwards proves that the choice
    // dialog really appeared.
    CocoaStandInQueuePanelAnswer(AU_TEST_BUNDLE);
    CocoaStandInQueueModalStep(&ZolvaTest::LookAtShellChoice, &choice);
    CocoaStandInQueueModalButtonPress(0, 0);
    rig.m_Action.LoadAU();
    EXPECT_EQ(0u, CocoaStandInPendingModalSteps());
    const CocoaStandInPanelRun* run = CocoaStandInLastPanelRun();
    ASSERT_NE(nullptr, run);
    EXPECT_STREQ("Open Audio Unit (32-bit)", run->m_Title);
    EXPECT_EQ(m_Root.Path() + "/Library/Audio/Plug-ins/Components", std::string(run->m_Directory));
    EXPECT_STREQ("component", run->m_Types);
    ASSERT_TRUE(choice.m_Found);
    EXPECT_EQ("AU Plug-In Shell - Select", choice.m_Title);
    ASSERT_EQ(4u, choice.m_Items.size());
    EXPECT_EQ("Synth", choice.m_Items[1]);
    ASSERT_TRUE(rig.m_Action.IsPluginLoaded());
    const auto* stored = dynamic_cast<const CAUPluginPropertyValue*>(&rig.m_Property.GetValue());
    ASSERT_NE(nullptr, stored);
    const AUComponentId synth = {0x61756D75u, 0x5473796Eu, 0x5A6C7661u}; // 'aumu' 'Tsyn' 'Zlva'
    EXPECT_TRUE(stored->GetComponentId() == synth);
    EXPECT_EQ(1, rig.m_PropertyGestures.Runs());
}

TEST_F(LoadAudioPluginActionAUTest, ABundleWithoutUnitsIsLoadedByItsFileNameAndFails)
{
    ZolvaTest::CShellLoadRig rig;
    ASSERT_TRUE(rig.Connect());
    // An empty folder with the bundle extension: the panel can return it, but it has no units to
    // choose from. The error text then names it by its file name without ".component".
    const std::string empty = m_Root / "Nothing Here.component";
    ASSERT_EQ(0, mkdir(empty.c_str(), 0755));
    std::vector<ZolvaTest::SShellBox> boxes;
    CocoaStandInQueuePanelAnswer(empty.c_str());
    CocoaStandInQueueModalStep(&ZolvaTest::LookAtShellBox, &boxes);
    CocoaStandInQueueModalButtonPress(0, 0);
    rig.m_Action.LoadAU();
    EXPECT_EQ(0u, CocoaStandInPendingModalSteps());
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Error Loading the Plug-In", boxes[0].m_Title);
    EXPECT_EQ("Could not load \"Nothing Here\"\n\nPlease check that this is a compatible 32-bit Audio Unit plug-in.",
              boxes[0].m_Text);
    // A failed load leaves no plug-in value behind and runs no gesture on the property, whereas
    // the successful load above runs exactly one.
    EXPECT_FALSE(rig.m_Action.HoldsPluginValue());
    EXPECT_EQ(0, rig.m_PropertyGestures.Runs());
}

TEST_F(LoadAudioPluginActionAUTest, AMissingUnitIsReportedByItsName)
{
    ZolvaTest::CShellLoadRig rig;
    // A fatal assertion inside a helper only returns from the helper, so the macro is needed to
    // end the test as well.
    ASSERT_NO_FATAL_FAILURE(ConnectWithAMissingUnit(rig));
    std::vector<ZolvaTest::SShellBox> boxes;
    CocoaStandInQueueModalStep(&ZolvaTest::LookAtShellBox, &boxes);
    CocoaStandInQueueModalButtonPress(0, 0);
    // Asking for the editor of a unit that could not be loaded brings up the error box instead: no
    // window exists afterwards and the show-editor value is 0.
    rig.m_Action.GetEditorControl().ShowEditorOrReport(true, true);
    EXPECT_EQ(0u, CocoaStandInPendingModalSteps());
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Error Loading Absent Unit", boxes[0].m_Title);
    EXPECT_EQ("Could not load the following plug-in:\nAbsent Unit\n\n"
              "Please check that your plug-in is properly installed and 32-bit compatible.\n",
              boxes[0].m_Text);
    EXPECT_EQ(0.0, rig.m_ShowEditor.GetValue());
    EXPECT_EQ(nullptr, rig.m_Action.GetEditorControl().GetEditorWindow());
}

TEST_F(LoadAudioPluginActionAUTest, TheMenuOfAMissingUnitOffersNoRelocate)
{
    ZolvaTest::CShellLoadRig rig;
    ASSERT_NO_FATAL_FAILURE(ConnectWithAMissingUnit(rig));
    // The whole menu is compared in order, so an additional entry of any kind, a relocate command
    // included, fails the test.
    EXPECT_EQ((std::vector<std::string>{"More Info", "Bypass [off]", "-", "Load VST...", "Load AU...", "Paste [off]",
                                        "No Plug-in", "-", "Track Undo [x]"}),
              ZolvaTest::ShellMenuEntries(rig.m_Action));
}
