/*
 * Reduces the events of all hosted parameters to a gesture depth and a changed flag, and turns
 * these into calls on the model thread. The first change posts the skin state notification; the
 * gesture end that brings the depth to 0 posts the undo step, which checks the state again because
 * it may have changed before the step runs. AddParameterListeners and RemoveParameterListeners are
 * paired on the same processor, with Reset after the removal, since a gesture still open then
 * never delivers its end.
 */
#include "Zolva/Audio/PluginHost/Shell/CShellUndoTracker.h"

#include "Zolva/Audio/PluginHost/Shell/CLoadAudioPluginAction.h"
#include "Zolva/Core/Core/CAutoLock.h"

namespace Zolva {
namespace Audio {
namespace PluginHost {

CShellUndoTracker::CShellUndoTracker(CLoadAudioPluginAction& shell)
    : m_Shell(shell), m_TrackUndo(true), m_CaptureDepth(0), m_Changed(false),
      m_TrackUndoChangedCommand(this, &CShellUndoTracker::OnTrackUndoChanged),
      m_ParameterBeginGestureCommand(this, &CShellUndoTracker::OnParameterBeginGesture),
      m_ParameterChangedCommand(this, &CShellUndoTracker::OnParameterChanged),
      m_ParameterEndGestureCommand(this, &CShellUndoTracker::OnParameterEndGesture),
      m_SkinStateNotificationCommand(this, &CShellUndoTracker::OnSkinStateNotification),
      m_UndoStepCommand(this, &CShellUndoTracker::OnUndoStep)
{
}

void CShellUndoTracker::Connect()
{
    if (DataModel::Objects::ICaptureParam* param = m_Shell.GetBindings().pTrackUndoParam)
        param->GetValueChangedEvent().AddListener(m_TrackUndoChangedCommand);
}

void CShellUndoTracker::Disconnect()
{
    if (DataModel::Objects::ICaptureParam* param = m_Shell.GetBindings().pTrackUndoParam)
        param->GetValueChangedEvent().RemoveListener(&m_TrackUndoChangedCommand);
}

void CShellUndoTracker::AddParameterListeners(Plugin::IAudioProcessor& processor)
{
    // The same three commands go on every parameter, so the handlers cannot tell which one
    // reported and the depth counts gestures across all of them: two parameters held together give
    // depth 2 and close as one step.
    Plugin::IAudioProcessor::Parameters& parameters = processor.GetParameters();
    for (int i = 0; i < parameters.GetCount(); ++i)
    {
        auto& parameter = parameters.GetItem(i);
        parameter.GetBeginCaptureEvent().AddListener(m_ParameterBeginGestureCommand);
        parameter.GetValueChangedEvent().AddListener(m_ParameterChangedCommand);
        parameter.GetEndCaptureEvent().AddListener(m_ParameterEndGestureCommand);
    }
}

void CShellUndoTracker::RemoveParameterListeners(Plugin::IAudioProcessor& processor)
{
    Plugin::IAudioProcessor::Parameters& parameters = processor.GetParameters();
    for (int i = 0; i < parameters.GetCount(); ++i)
    {
        auto& parameter = parameters.GetItem(i);
        parameter.GetBeginCaptureEvent().RemoveListener(&m_ParameterBeginGestureCommand);
        parameter.GetValueChangedEvent().RemoveListener(&m_ParameterChangedCommand);
        parameter.GetEndCaptureEvent().RemoveListener(&m_ParameterEndGestureCommand);
    }
}

void CShellUndoTracker::Reset()
{
    Core::CAutoLock lock(m_Lock);
    m_CaptureDepth = 0;
    m_Changed = false;
}

bool CShellUndoTracker::IsTrackUndo()
{
    Core::CAutoLock lock(m_Lock);
    return m_TrackUndo;
}

void CShellUndoTracker::ToggleTrackUndo()
{
    bool track;
    {
        Core::CAutoLock lock(m_Lock);
        m_TrackUndo = !m_TrackUndo;
        track = m_TrackUndo;
    }
    // Written after the lock is released, because the change can come back through
    // OnTrackUndoChanged, which takes m_Lock itself.
    CLoadAudioPluginAction::SetInGesture(m_Shell.GetBindings().pTrackUndoParam, track ? 1.0 : 0.0);
}

void CShellUndoTracker::OnTrackUndoChanged()
{
    const DataModel::Objects::ICaptureParam* param = m_Shell.GetBindings().pTrackUndoParam;
    const bool track = param && param->GetValue() != 0.0;
    Core::CAutoLock lock(m_Lock);
    m_TrackUndo = track;
}

void CShellUndoTracker::OnParameterBeginGesture()
{
    Core::CAutoLock lock(m_Lock);
    ++m_CaptureDepth;
}

void CShellUndoTracker::OnParameterChanged()
{
    {
        Core::CAutoLock lock(m_Lock);
        // A long drag reports many changes but posts once: the flag stays set until an undo step
        // or an untracked gesture end clears it.
        if (m_Changed)
            return;
        m_Changed = true;
    }
    m_Shell.RunOnModelThread(m_SkinStateNotificationCommand);
}

void CShellUndoTracker::OnParameterEndGesture()
{
    bool closed = false;
    {
        Core::CAutoLock lock(m_Lock);
        // An end without a matching begin leaves the depth at 0; a negative depth would shift the
        // close of every later gesture.
        if (m_CaptureDepth > 0)
            --m_CaptureDepth;
        if (m_CaptureDepth == 0)
        {
            closed = m_TrackUndo;
            // Without undo tracking the gesture still ends: later changes notify again.
            if (!m_TrackUndo)
                m_Changed = false;
        }
    }
    if (closed && m_Shell.GetInvoker())
        m_Shell.RunOnModelThread(m_UndoStepCommand);
}

void CShellUndoTracker::OnSkinStateNotification()
{
    if (Core::ICommand* command = m_Shell.GetSkinStateCommand())
        command->Execute();
}

void CShellUndoTracker::OnUndoStep()
{
    bool changed = false;
    {
        Core::CAutoLock lock(m_Lock);
        if (!m_TrackUndo)
            return;
        // Another gesture began before this posted step ran. Clearing the flag lets the next
        // change of that gesture notify again, and its own end posts the step.
        if (m_CaptureDepth != 0)
        {
            m_Changed = false;
            return;
        }
        // Read and cleared under one lock, so a change that arrives afterwards counts for the next
        // step.
        changed = m_Changed;
        m_Changed = false;
    }
    if (!changed)
        return;
    Core::ICapture* capture = m_Shell.GetSkinCapture();
    if (capture)
        capture->BeginCapture();
    OnSkinStateNotification();
    if (capture)
        capture->EndCapture();
}

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
