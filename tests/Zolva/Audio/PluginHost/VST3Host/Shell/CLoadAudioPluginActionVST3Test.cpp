// The plug-in shell's VST 3 load dialog with the test module: its file dialog, the choice among the module's
// classes, and the class loaded into a new VST 3 value.

#include <gtest/gtest.h>

#include <string>

#include "Support/TemporaryFolder.h"
#include "Zolva/Audio/PluginHost/PropertyValue/PluginsFolderPolicy.h"
#include "Zolva/Audio/PluginHost/Shell/ShellTestModel.h"
#include "Zolva/Audio/PluginHost/VST3Host/PropertyValue/CVST3PluginPropertyValue.h"
#include "Zolva/Audio/PluginHost/VST3Host/Support/VST3LoadedModuleFixture.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"

using Zolva::Audio::VST3Host::CVST3PluginPropertyValue;

namespace {

// Points the default plug-in folders at a temporary root, so the directory the dialog opens in can
// be predicted, and forgets the paths that the loads mark as picked.
class LoadAudioPluginActionVST3Test : public ZolvaTest::VST3LoadedModuleFixture
{
protected:
    void SetUp() override
    {
        VST3LoadedModuleFixture::SetUp();
        Zolva::Audio::PluginHost::SetPluginsFoldersRoot(m_Root.Path().c_str());
    }
    void TearDown() override
    {
        Zolva::Audio::PluginHost::SetPluginsFoldersRoot(nullptr);
        Zolva::Audio::PluginHost::ForgetPickedPluginPaths();
        VST3LoadedModuleFixture::TearDown();
    }

    // Gives null when the property holds some other kind of value, so callers assert on it before
    // use. The pointer refers to the value inside the rig and is not owned.
    const CVST3PluginPropertyValue* Stored(ZolvaTest::CShellLoadRig& rig) const
    {
        return dynamic_cast<const CVST3PluginPropertyValue*>(&rig.m_Property.GetValue());
    }

    // Declared before the folder, so it is constructed first and outlives it; Cocoa objects
    // autoreleased during the test are held until the fixture goes away.
    Zolva::GUI::Private::CAutoreleasePoolScope m_Pool;
    TemporaryFolder m_Root;
};

} // namespace

TEST_F(LoadAudioPluginActionVST3Test, TheChosenClassOfTheModuleIsLoaded)
{
    ZolvaTest::CShellLoadRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.m_CustomName.SetValue("Before");
    ZolvaTest::SShellChoice choice;
    // Counts from zero: entry 1 is "Test Single Effect", which is why SingleId() is expected
    // below.
    choice.m_Pick = 1;
    // LoadVST3 runs its dialogs to the end before it returns, so every answer is queued beforehand
    // and in the order of use: the file for the panel, a look at the choice box that also makes
    // the pick, then the press that accepts it.
    CocoaStandInQueuePanelAnswer(VST3_TEST_MODULE);
    CocoaStandInQueueModalStep(&ZolvaTest::LookAtShellChoice, &choice);
    CocoaStandInQueueModalButtonPress(0, 0);
    rig.m_Action.LoadVST3();
    // Nothing left over means that both queued steps were used, so the choice box really appeared.
    EXPECT_EQ(0u, CocoaStandInPendingModalSteps());
    const CocoaStandInPanelRun* run = CocoaStandInLastPanelRun();
    ASSERT_NE(nullptr, run);
    EXPECT_STREQ("Open VST3 Plug-In (32-bit)", run->m_Title);
    EXPECT_EQ(m_Root.Path() + "/Library/Audio/Plug-Ins/VST3", std::string(run->m_Directory));
    EXPECT_STREQ("vst3", run->m_Types);
    // A .vst3 bundle is a folder on disk; the panel must offer it as one item instead of letting
    // the user step inside.
    EXPECT_FALSE(run->m_TreatsPackagesAsDirectories);
    ASSERT_TRUE(choice.m_Found);
    EXPECT_EQ("VST3 Plug-In Shell - Select", choice.m_Title);
    EXPECT_EQ((std::vector<std::string>{"Test Effect", "Test Single Effect"}), choice.m_Items);
    ASSERT_TRUE(rig.m_Action.IsPluginLoaded());
    ASSERT_NE(nullptr, Stored(rig));
    EXPECT_TRUE(Stored(rig)->GetClassId() == SingleId());
    EXPECT_EQ(1, rig.m_PropertyGestures.Runs());
    // The name "Before" set above belonged to the earlier content, and a successful load clears
    // it.
    EXPECT_STREQ("", rig.m_CustomName.GetValue());
    EXPECT_EQ(1.0, rig.m_ShowEditor.GetValue());

    // Cancelling the choice loads nothing.
    ZolvaTest::SShellChoice cancelled;
    CocoaStandInQueuePanelAnswer(VST3_TEST_MODULE);
    CocoaStandInQueueModalStep(&ZolvaTest::LookAtShellChoice, &cancelled);
    // Button 1 cancels where button 0 accepted. The gesture count staying at 1 shows that the
    // property was not touched again.
    CocoaStandInQueueModalButtonPress(1, 0);
    rig.m_Action.LoadVST3();
    EXPECT_TRUE(cancelled.m_Found);
    EXPECT_EQ(1, rig.m_PropertyGestures.Runs());
}

TEST_F(LoadAudioPluginActionVST3Test, AModuleWithoutClassesGivesTheLoadErrorBox)
{
    ZolvaTest::CShellLoadRig rig;
    ASSERT_TRUE(rig.Connect());
    // Set before the load, so the module opens but offers no audio class to choose from.
    m_pSetup->noAudioClasses = true;
    std::vector<ZolvaTest::SShellBox> boxes;
    CocoaStandInQueuePanelAnswer(VST3_TEST_MODULE);
    CocoaStandInQueueModalStep(&ZolvaTest::LookAtShellBox, &boxes);
    CocoaStandInQueueModalButtonPress(0, 0);
    rig.m_Action.LoadVST3();
    EXPECT_EQ(0u, CocoaStandInPendingModalSteps());
    // An assertion rather than an expectation, because boxes[0] is read next.
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Error Loading the Plug-In", boxes[0].m_Title);
    // The box names the plug-in as a failed load would, so a second value fails on the same path
    // to supply the expected name.
    CVST3PluginPropertyValue probe;
    probe.LoadPlugin(VST3_TEST_MODULE, ::VST3::FUID());
    EXPECT_EQ(std::string("Could not load \"") + probe.GetPluginName() +
                  "\"\n\nPlease check that this is a compatible 32-bit VST3 plug-in.",
              boxes[0].m_Text);
    EXPECT_FALSE(rig.m_Action.HoldsPluginValue());
}

TEST_F(LoadAudioPluginActionVST3Test, TheMenuOfAMissingPluginOffersNoRelocate)
{
    ZolvaTest::CShellLoadRig rig;
    CVST3PluginPropertyValue missing;
    // The load fails by intent, yet the value still counts as a plug-in value: below,
    // HoldsPluginValue is true while IsPluginLoaded is false, which is the state of a missing
    // plug-in.
    ASSERT_FALSE(missing.LoadPlugin(VST3_TEST_MODULE, ::VST3::FUID()));
    rig.m_Property.SetValue(missing);
    ASSERT_TRUE(rig.Connect());
    ASSERT_TRUE(rig.m_Action.HoldsPluginValue());
    ASSERT_FALSE(rig.m_Action.IsPluginLoaded());
    const std::vector<std::string> entries = ZolvaTest::ShellMenuEntries(rig.m_Action);
    // The whole list is compared in order, so a Relocate entry at any position would fail the
    // test.
    EXPECT_EQ((std::vector<std::string>{"More Info", "Bypass [off]", "-", "Load VST...", "Load AU...", "Paste [off]",
                                        "No Plug-in", "-", "Track Undo [x]"}),
              entries);
}
