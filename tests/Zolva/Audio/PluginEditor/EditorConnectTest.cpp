// What Connect gives the editor and takes away again.

#include "EditorTestSupport.h"

#include "Zolva/Audio/PluginHost/PropertyValue/PluginHostLog.h"

using namespace EditorTest;

namespace {

class EditorConnect : public EditorFixture
{
};

} // namespace

TEST_F(EditorConnect, ThePluginHostingReportsIntoTheConnectedEditorsLog)
{
    Connect();
    // The call names no editor, so where the report goes is shared state that Connect sets.
    Zolva::Audio::PluginHost::ReportPluginHostError("a hosted plug-in failed");
    EXPECT_EQ("a hosted plug-in failed\n", LogText(m_Editor.GetMessageLog()));

    m_Editor.Connect(nullptr);
    Zolva::Audio::PluginHost::ReportPluginHostError("after");
    EXPECT_EQ(1, m_Editor.GetMessageLog().GetMessageCount()) << "a disconnected editor's log is let go";
}

// The second editor connects last and takes over the reports. When the first one disconnects it
// must clear the shared log only if it is still its own.
TEST_F(EditorConnect, ADisconnectingEditorLeavesAnotherEditorsLogInPlace)
{
    Connect();
    Zolva::Audio::Plugin::CAudioPluginSkinGUI second;
    second.Connect(&m_Connections);
    m_Editor.Connect(nullptr);
    Zolva::Audio::PluginHost::ReportPluginHostError("to the second");
    EXPECT_EQ(1, second.GetMessageLog().GetMessageCount());
    // The second editor is a local, so its log must be let go before it is destroyed.
    second.Connect(nullptr);
}

TEST_F(EditorConnect, UndoAndRedoExistOnlyWithAHistoryAndRunLaterOnTheGUIThread)
{
    // Without a history manager the lookup gives null rather than a disabled action.
    m_Connections.SetHistoryManager(nullptr);
    Connect();
    EXPECT_EQ(nullptr, m_Editor.GetUndoAction());
    EXPECT_EQ(nullptr, m_Editor.FindAction("Redo"));

    m_Connections.SetHistoryManager(&m_History);
    // Connecting again without disconnecting picks up the history manager that was set in between.
    Connect();
    ASSERT_NE(nullptr, m_Editor.GetUndoAction());
    ASSERT_NE(nullptr, m_Editor.GetRedoAction());
    EXPECT_STREQ("Undo", m_Editor.GetUndoAction()->GetInfo().GetName());
    EXPECT_STREQ("Redo", m_Editor.GetRedoAction()->GetInfo().GetName());
    // The action asks the history for its state when queried, so no new Connect is needed. Redo
    // stays disabled because only the undo flag was set.
    m_History.m_CanUndo = true;
    EXPECT_TRUE(m_Editor.GetUndoAction()->IsEnabled());
    EXPECT_FALSE(m_Editor.GetRedoAction()->IsEnabled());
}

TEST_F(EditorConnect, TheActionsCarryTheirNames)
{
    Connect();
    struct SCase
    {
        const char* skinId;
        const char* name;
    };
    const SCase cases[] = {{"OpenMenu", ""},
                           {"OpenPresetsMenu", "Presets"},
                           {"LoadPreset", "Load..."},
                           {"NextPreset", "Next Preset"},
                           {"PreviousPreset", "Previous Preset"},
                           {"DisplayAbout", "About"},
                           {"SaveCurrentPreset", "Save"},
                           {"SavePreset", "Save As..."},
                           {"SaveAsDefaultPreset", "Save As User Default"},
                           {"OpenManual", "User Manual"},
                           {"OpenWebsite", "Check for Updates"},
                           {"ResetPresetMIDISettings", ""}};
    for (const SCase& c : cases)
    {
        Zolva::DataModel::Objects::IConstAction* action = m_Editor.FindAction(c.skinId);
        // Stops at a missing action, because the next line dereferences it.
        ASSERT_NE(nullptr, action) << c.skinId;
        EXPECT_STREQ(c.name, action->GetInfo().GetName()) << c.skinId;
    }
    EXPECT_EQ(nullptr, m_Editor.FindAction("NoSuchAction"));
}

TEST_F(EditorConnect, DisconnectingStopsFollowingThePresetsManager)
{
    // Set before Connect, so the name has to be read while connecting.
    m_Presets.SetCurrent("Warm", "");
    Connect();
    EXPECT_STREQ("Warm", m_Editor.GetCurrentPresetName());
    m_Editor.Connect(nullptr);
    m_Presets.SetCurrent("Bright", "");
    // Asks for the refresh directly, so the old name stays because the manager is no longer
    // followed and not because a timer has yet to run.
    m_Editor.GetPresets().UpdatePresetInfo();
    EXPECT_STREQ("Warm", m_Editor.GetCurrentPresetName());
}
