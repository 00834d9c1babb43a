/*
 * Checks that the change tracker raises its event only when the flag takes a new value. The
 * fixture connects the editor before it hangs a counter on the tracker's event, and takes the
 * counter off while the editor is still up.
 */
#include "Zolva/Audio/PluginEditor/CEditorChangeTracker.h"

#include "EditorTestSupport.h"

using EditorTest::EditorFixture;
using Zolva::Audio::Plugin::CEditorChangeTracker;

namespace {

// Counts its runs.
class CChangeCounter : public Zolva::Core::ICommand
{
public:
    void Execute() override { ++m_Count; }
    int m_Count = 0;
};

class EditorChangeTracker : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        Connect();
        Tracker().GetChangedEvent().AddListener(&m_Changes);
    }
    void TearDown() override
    {
        Tracker().GetChangedEvent().RemoveListener(&m_Changes);
        EditorFixture::TearDown();
    }

    CEditorChangeTracker& Tracker() { return m_Editor.GetChangeTracker(); }

    CChangeCounter m_Changes;
};

} // namespace

TEST_F(EditorChangeTracker, TheFlagNotifiesOnlyRealChanges)
{
    // Without the editor's view the notification runs at once, on the caller's thread.
    for (bool value : {true, true, false, false, true})
        Tracker().SetChangedSincePresetLoaded(value);
    // Starting from false, the first, third and fifth values are changes and the two repeats are
    // not.
    EXPECT_EQ(3, m_Changes.m_Count);
    EXPECT_TRUE(m_Editor.IsChangedSincePresetLoaded());
}
