// The plug-in shell's load and relocate dialogs with the VST 2 test bundles, answered by the stand-in's scripted
// panels, modal steps and button presses.

#include <cstring>
#include <string>
#include <vector>

#include "Zolva/Audio/PluginHost/VSTHost/Support/ShellPropertyValues.h"
#include "Zolva/Audio/PluginHost/VSTHost/Shell/ShellWindowFixture.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"

using Zolva::Audio::PluginHost::CLoadAudioPluginAction;
using Zolva::Audio::VSTHost::CVSTPluginPropertyValue;

namespace {

// Turns a null C string into an empty one, because building a std::string from null is undefined.
// A panel that recorded no title, folder or type then shows up as a failed comparison instead of a
// crash.
std::string PanelText(const char* text)
{
    return text ? text : "";
}

class LoadAudioPluginActionDialogsTest : public ZolvaTest::ShellWindowFixture
{
protected:
    // The parameter count is set after the base set-up and before a test loads the plug-in. With
    // three parameters, index 1 is a valid one to assign in the mapping test.
    void SetUp() override
    {
        ShellWindowFixture::SetUp();
        m_pSetup->numParams = 3;
    }

    // The property's value as a VST 2 value, null when it is none.
    const CVSTPluginPropertyValue* StoredVST() const
    {
        // The cast is made on the address, so a value of another type gives null; a cast on the
        // reference would throw instead.
        return dynamic_cast<const CVSTPluginPropertyValue*>(&m_Property.GetValue());
    }

    // A VST 2 value saved for the unique id whose bundle is gone.
    void PutMissingValue(int uniqueId)
    {
        // Passing the id of the fixture's own plug-in makes VST2_TEST_PLUGIN the matching file for
        // a relocation; a bundle with any other id is a mismatch.
        ZolvaTest::PutMissingPluginValue(m_Property, uniqueId);
    }
};

} // namespace

TEST_F(LoadAudioPluginActionDialogsTest, LoadVSTReplacesThePluginClearsNameAndAssignmentsAndOpensTheEditor)
{
    // The old state is built first: a loaded plug-in, a custom name and one assignment. Without
    // it, the later checks for an empty name and a {-1, -1} entry could pass without LoadVST
    // clearing anything.
    LoadIntoProperty();
    ASSERT_TRUE(Connect());
    m_CustomName.SetValue("Old Name");
    ASSERT_TRUE(m_pAction->GetMapping().ToggleParamMapping(1));
    ASSERT_EQ((std::vector<std::pair<int, int>>{{2, 1}}), Entries());
    const auto* before = m_pAction->GetPluginHandle();
    m_VSTPath.SetValue(m_Root.Path().c_str());

    // The panel runs inside LoadVST, so its answer has to be queued before the call. A pending
    // count of 0 afterwards shows that the panel really opened and used the answer.
    CocoaStandInQueuePanelAnswer(VST2_TEST_PLUGIN);
    m_pAction->LoadVST();
    EXPECT_EQ(0u, CocoaStandInPendingAnswers());
    const CocoaStandInPanelRun* run = CocoaStandInLastPanelRun();
    ASSERT_NE(nullptr, run);
    EXPECT_TRUE(run->m_IsOpenPanel);
    EXPECT_EQ("Open VST Plug-In (32-bit)", PanelText(run->m_Title));
    EXPECT_EQ(m_Root.Path(), PanelText(run->m_Directory)) << "the VST path string gives the start folder";
    EXPECT_EQ("vst", PanelText(run->m_Types));
    // A .vst bundle is a directory on disk. The panel must not treat packages as directories, or
    // the user would browse into the bundle instead of picking it.
    EXPECT_FALSE(run->m_TreatsPackagesAsDirectories);

    // The same file loaded again is a new plug-in all the same.
    EXPECT_TRUE(m_pAction->IsPluginLoaded());
    EXPECT_NE(before, m_pAction->GetPluginHandle());
    EXPECT_EQ(1, m_PropertyGestures.Runs());
    EXPECT_STREQ("", m_CustomName.GetValue());
    EXPECT_EQ((std::vector<std::pair<int, int>>{{-1, -1}}), Entries());
    EXPECT_TRUE(WindowShown());
    EXPECT_EQ(1.0, m_ShowEditor.GetValue());
    // The file picked counts as the user's: saved data naming it may load it.
    EXPECT_TRUE(Zolva::Audio::PluginHost::IsPluginPathLoadable(VST2_TEST_PLUGIN, m_Root.Path().c_str()));

    // Without a VST path the dialog starts in the VST plug-ins folder; cancel loads nothing.
    m_VSTPath.SetValue("");
    // The handle is read again because the first load replaced it; the cancelled dialog has to
    // leave this newer one in place. A null answer stands for cancel.
    const auto* loaded = m_pAction->GetPluginHandle();
    CocoaStandInQueuePanelAnswer(nullptr);
    m_pAction->LoadVST();
    // The expected folder lies below the test's root path, so the result doesn't depend on the
    // plug-in folders of the machine running the test.
    EXPECT_EQ(m_Root.Path() + "/Library/Audio/Plug-ins/VST", PanelText(CocoaStandInLastPanelRun()->m_Directory));
    EXPECT_EQ(loaded, m_pAction->GetPluginHandle());
    // The count is still the 1 from the first load, so cancelling opened no gesture on the
    // property.
    EXPECT_EQ(1, m_PropertyGestures.Runs());
}

TEST_F(LoadAudioPluginActionDialogsTest, AShellFileOffersItsPluginsAndCancelLoadsNothing)
{
    ZolvaTest::CVSTTestBundle shell(VST2_TEST_SHELL);
    ASSERT_TRUE(shell.IsUsable());
    // The third sub-plug-in is entered before the dialog runs, since the list of choices is read
    // from the bundle during LoadVST.
    shell.m_pSetup->shellIds[2] = 3000;
    std::strcpy(shell.m_pSetup->shellNames[2], "Shell Three");
    ASSERT_TRUE(Connect());

    ZolvaTest::SShellChoice choice;
    CocoaStandInQueuePanelAnswer(VST2_TEST_SHELL);
    // Modal steps run in the order queued: the first records the title and items while the dialog
    // is up, the second presses a button to end it. The press with 1 cancels here, and the one
    // with 0 further down accepts.
    CocoaStandInQueueModalStep(&ZolvaTest::LookAtShellChoice, &choice);
    CocoaStandInQueueModalButtonPress(1, 0);
    m_pAction->LoadVST();
    EXPECT_EQ(0u, CocoaStandInPendingModalSteps());
    ASSERT_TRUE(choice.m_Found);
    EXPECT_EQ("VST Plug-In Shell - Select", choice.m_Title);
    EXPECT_EQ((std::vector<std::string>{"Shell One", "Shell Two", "Shell Three"}), choice.m_Items);
    EXPECT_FALSE(m_pAction->HoldsPluginValue());
    EXPECT_EQ(0, m_PropertyGestures.Runs());

    // The third one chosen is the one loaded.
    ZolvaTest::SShellChoice second;
    // The pick counts from zero, so 2 selects "Shell Three", whose id was set to 3000 above.
    // Seeing 3000 at creation shows that the choice was mapped to its id and not passed on as a
    // list position.
    second.m_Pick = 2;
    CocoaStandInQueuePanelAnswer(VST2_TEST_SHELL);
    CocoaStandInQueueModalStep(&ZolvaTest::LookAtShellChoice, &second);
    CocoaStandInQueueModalButtonPress(0, 0);
    m_pAction->LoadVST();
    EXPECT_EQ(0u, CocoaStandInPendingModalSteps());
    ASSERT_TRUE(m_pAction->IsPluginLoaded());
    EXPECT_EQ(3000, shell.m_pSetup->currentIdAtCreation) << "the shell created the chosen sub-plug-in";
    ASSERT_NE(nullptr, StoredVST());
    EXPECT_STREQ(VST2_TEST_SHELL, StoredVST()->GetPath().c_str());
    // One run in total: the cancelled choice added none and the accepted one added a single
    // gesture.
    EXPECT_EQ(1, m_PropertyGestures.Runs());
}

TEST_F(LoadAudioPluginActionDialogsTest, AFileThatDoesNotLoadShowsTheErrorBoxOnlyWithARootWidget)
{
    ASSERT_TRUE(Connect());
    // The probe tries the same file directly. This confirms that the file can't load and supplies
    // the name the error text should quote, as the value still gives a plug-in name after the
    // failed load.
    CVSTPluginPropertyValue probe;
    ASSERT_FALSE(probe.LoadPlugin(VST2_TEST_NO_ENTRY, 0));
    std::vector<ZolvaTest::SShellBox> boxes;
    CocoaStandInQueuePanelAnswer(VST2_TEST_NO_ENTRY);
    CocoaStandInQueueModalStep(&ZolvaTest::LookAtShellBox, &boxes);
    CocoaStandInQueueModalButtonPress(0, 0);
    m_pAction->LoadVST();
    EXPECT_EQ(0u, CocoaStandInPendingModalSteps());
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Error Loading the Plug-In", boxes[0].m_Title);
    EXPECT_EQ(std::string("Could not load \"") + probe.GetPluginName() +
                  "\"\n\nPlease check that this is a compatible 32-bit VST plug-in.",
              boxes[0].m_Text);
    EXPECT_EQ(static_cast<NSUInteger>(NSCriticalAlertStyle), boxes[0].m_Style);
    EXPECT_FALSE(m_pAction->HoldsPluginValue());
    EXPECT_EQ(0, m_PropertyGestures.Runs());

    // Without root widget: silent, and a shell file is loaded without a choice (id 0).
    m_pAction->Disconnect();
    m_Model.Remove("zolvaUI.widget");
    ASSERT_TRUE(Connect());
    boxes.clear();
    // This step is bait: it runs only if a modal box appears. One step still pending after LoadVST
    // proves that the failure was silent. It is then cleared so that it can't be counted in the
    // shell check that follows.
    CocoaStandInQueueModalStep(&ZolvaTest::LookAtShellBox, &boxes);
    CocoaStandInQueuePanelAnswer(VST2_TEST_NO_ENTRY);
    m_pAction->LoadVST();
    EXPECT_EQ(1u, CocoaStandInPendingModalSteps()) << "no box ran";
    CocoaStandInClearModalSteps();
    ZolvaTest::CVSTTestBundle shell(VST2_TEST_SHELL);
    ASSERT_TRUE(shell.IsUsable());
    // No modal step is queued for the shell file. Loading goes straight from the panel to
    // creation, with id 0 in place of a chosen sub-plug-in.
    CocoaStandInQueuePanelAnswer(VST2_TEST_SHELL);
    m_pAction->LoadVST();
    EXPECT_EQ(0u, CocoaStandInPendingModalSteps());
    EXPECT_EQ(0, shell.m_pSetup->currentIdAtCreation) << "no choice offered: id 0";
    EXPECT_TRUE(m_pAction->IsPluginLoaded());
}

TEST_F(LoadAudioPluginActionDialogsTest, RelocatingAsksUntilAFileHoldsTheSamePlugin)
{
    ZolvaTest::CVSTTestBundle other(VST2_TEST_PLUGIN_MAIN);
    ASSERT_TRUE(other.IsUsable());
    // The second bundle gets an id different from the fixture's plug-in. It loads as a plug-in but
    // isn't the one the stored value names, which is what makes relocation refuse it.
    other.m_pSetup->uniqueID = 0x4f746872;
    PutMissingValue(m_pSetup->uniqueID);
    ASSERT_TRUE(Connect());
    ASSERT_FALSE(m_pAction->IsPluginLoaded());
    m_VSTPath.SetValue(m_Root.Path().c_str());

    // Cancel: the stored configuration is untouched.
    CocoaStandInQueuePanelAnswer(nullptr);
    m_pAction->Relocate();
    const CocoaStandInPanelRun* run = CocoaStandInLastPanelRun();
    ASSERT_NE(nullptr, run);
    EXPECT_EQ("Locate Gone Synth (32-bit)", PanelText(run->m_Title));
    EXPECT_EQ(m_Root.Path(), PanelText(run->m_Directory));
    EXPECT_EQ("vst", PanelText(run->m_Types));
    EXPECT_FALSE(run->m_TreatsPackagesAsDirectories);
    EXPECT_EQ(0, m_PropertyGestures.Runs());
    ASSERT_NE(nullptr, StoredVST());
    EXPECT_FALSE(StoredVST()->GetPlugin());

    // Another plug-in's file: the error box, then the dialog again; the right file is taken.
    std::vector<ZolvaTest::SShellBox> boxes;
    // Panel answers and modal steps are separate queues. The first answer opens the wrong bundle,
    // the two steps read and dismiss the error box, and the second answer serves the panel that
    // comes up again, all within one Relocate call.
    CocoaStandInQueuePanelAnswer(VST2_TEST_PLUGIN_MAIN);
    CocoaStandInQueueModalStep(&ZolvaTest::LookAtShellBox, &boxes);
    CocoaStandInQueueModalButtonPress(0, 0);
    CocoaStandInQueuePanelAnswer(VST2_TEST_PLUGIN);
    m_pAction->Relocate();
    EXPECT_EQ(0u, CocoaStandInPendingAnswers());
    EXPECT_EQ(0u, CocoaStandInPendingModalSteps());
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Error Relocating the Plug-In", boxes[0].m_Title);
    EXPECT_EQ("Could not reload \"Gone Synth (32-bit)\" from this file.\n\nPlease select a compatible plug-in.",
              boxes[0].m_Text);
    EXPECT_TRUE(m_pAction->IsPluginLoaded());
    // Only the accepted file writes the property: the earlier cancel and the refused bundle add
    // nothing, so the count is 1.
    EXPECT_EQ(1, m_PropertyGestures.Runs());
    ASSERT_NE(nullptr, StoredVST());
    EXPECT_EQ(m_pSetup->uniqueID, StoredVST()->GetUniqueID());
    // A relocated value is remembered by its new file: cancelling another relocation keeps it.
    CocoaStandInQueuePanelAnswer(nullptr);
    // This time the value already has its plug-in. Cancelling must neither write the property
    // again nor bring back the path of the missing bundle.
    m_pAction->Relocate();
    EXPECT_EQ(1, m_PropertyGestures.Runs());
    EXPECT_STREQ(VST2_TEST_PLUGIN, StoredVST()->GetPath().c_str());
}
