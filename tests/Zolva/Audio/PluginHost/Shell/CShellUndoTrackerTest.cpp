/*
 * Checks that the shell's undo tracker mirrors a bound capture parameter and that toggling writes
 * back to it. The fixture publishes the parameter in a test model, names its id in the shell's
 * settings and connects; the tests then change one side and look at the other. A counter on the
 * begin-capture event shows how many gestures a toggle opens.
 */
#include "Zolva/Audio/PluginHost/Shell/CShellUndoTracker.h"

#include "Zolva/Audio/PluginHost/Shell/CLoadAudioPluginAction.h"
#include "Zolva/Audio/PluginHost/Shell/ShellTestModel.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"

#include <gtest/gtest.h>

using Zolva::Audio::PluginHost::CLoadAudioPluginAction;
using Zolva::Audio::PluginHost::CShellUndoTracker;
using Zolva::DataModel::Objects::CCaptureParam;
using Zolva::DataModel::Objects::ICaptureParam;

namespace {

// A shell without plug-in whose only binding is the track-undo parameter.
class ShellUndoTrackerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_TrackUndo.GetParamInfo().SetMin(0.0);
        m_TrackUndo.GetParamInfo().SetMax(1.0);
        m_TrackUndo.SetValue(1.0);
        m_Model.Add<ICaptureParam>("track_undo", &m_TrackUndo);
        m_Shell.GetSettings().trackPluginUndoParamId = "track_undo";
        m_TrackUndo.GetBeginCaptureEvent().AddListener(m_Gestures);
        // The shell finds its binding by id, so the parameter must be in the model and its id in
        // the settings by now.
        m_Shell.Connect(m_Model);
    }
    void TearDown() override
    {
        m_Shell.Disconnect();
        // Members are destroyed in reverse order, the counter before the parameter, so the event
        // must let go of it here.
        m_TrackUndo.GetBeginCaptureEvent().RemoveListener(&m_Gestures);
    }

    CShellUndoTracker& Tracker() { return m_Shell.GetUndoTracker(); }

    ZolvaTest::CShellWindowModel m_Model;
    CCaptureParam m_TrackUndo;
    ZolvaTest::CShellWindowCounter m_Gestures;
    CLoadAudioPluginAction m_Shell{nullptr, nullptr, nullptr};
};

} // namespace

TEST_F(ShellUndoTrackerTest, FollowsTheTrackUndoParameterWhileConnected)
{
    EXPECT_TRUE(Tracker().IsTrackUndo());
    m_TrackUndo.SetValue(0.0);
    EXPECT_FALSE(Tracker().IsTrackUndo());
    m_TrackUndo.SetValue(1.0);
    EXPECT_TRUE(Tracker().IsTrackUndo());

    m_Shell.Disconnect();
    // The tracker held true at the disconnect, so only a change to 0.0 can show that it stopped
    // following.
    m_TrackUndo.SetValue(0.0);
    EXPECT_TRUE(Tracker().IsTrackUndo()) << "a disconnected shell no longer follows the parameter";
}

TEST_F(ShellUndoTrackerTest, ToggleTrackUndoWritesTheParameterInOneGestureEachTime)
{
    // SetUp leaves the value at 1.0, so the first toggle gives 0.0.
    for (double expected : {0.0, 1.0, 0.0})
    {
        const int gestures = m_Gestures.Runs();
        m_Shell.ToggleTrackUndo();
        EXPECT_EQ(expected != 0.0, Tracker().IsTrackUndo());
        EXPECT_EQ(expected, m_TrackUndo.GetValue());
        EXPECT_EQ(gestures + 1, m_Gestures.Runs());
    }
}
