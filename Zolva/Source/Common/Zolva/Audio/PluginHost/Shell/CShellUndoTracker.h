#pragma once

#include "Zolva/Audio/Plugin/IAudioProcessor.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/System/CCriticalSection.h"

namespace Zolva {
namespace Audio {
namespace PluginHost {

class CLoadAudioPluginAction;

// The plug-in shell's undo tracking: turns every completed gesture on a parameter of the hosted plug-in into one
// undo step of the editor. The first change of a gesture marks the skin state changed at once (the shell's skin
// state command, on the model thread); the end of the outermost gesture closes it as one captured edit, when undo
// tracking is on (the track-undo parameter, or the menu's "Track Undo").
//
// Threads: the gesture handlers run on whatever thread the hosted plug-in reports on; they touch only the capture
// depth and the changed flag, under the tracker's lock (never blocking for long), and hand the rest to the model
// thread through the shell (CLoadAudioPluginAction::RunOnModelThread). Everything else runs on the model thread.
// Owned by the shell, which must outlive it.
class CShellUndoTracker
{
public:
    explicit CShellUndoTracker(CLoadAudioPluginAction& shell);

    CShellUndoTracker(const CShellUndoTracker&) = delete;
    CShellUndoTracker& operator=(const CShellUndoTracker&) = delete;

    // Listens to the shell's track-undo parameter (when bound); Disconnect stops.
    void Connect();
    void Disconnect();
    // The three gesture listeners on every parameter of the processor.
    void AddParameterListeners(Plugin::IAudioProcessor& processor);
    void RemoveParameterListeners(Plugin::IAudioProcessor& processor);
    // No gesture in progress, nothing changed (the plug-in went).
    void Reset();

    bool IsTrackUndo();
    // Switches undo tracking and writes the track-undo parameter (in a gesture).
    void ToggleTrackUndo();

private:
    void OnTrackUndoChanged();
    // Any thread.
    void OnParameterBeginGesture();
    void OnParameterChanged();
    void OnParameterEndGesture();
    // Model thread.
    void OnSkinStateNotification();
    void OnUndoStep();

    CLoadAudioPluginAction& m_Shell;
    // Guards the three below.
    System::CCriticalSection m_Lock;
    bool m_TrackUndo;
    int m_CaptureDepth;
    bool m_Changed;

    Core::TCommand<CShellUndoTracker> m_TrackUndoChangedCommand;
    Core::TCommand<CShellUndoTracker> m_ParameterBeginGestureCommand;
    Core::TCommand<CShellUndoTracker> m_ParameterChangedCommand;
    Core::TCommand<CShellUndoTracker> m_ParameterEndGestureCommand;
    Core::TCommand<CShellUndoTracker> m_SkinStateNotificationCommand;
    Core::TCommand<CShellUndoTracker> m_UndoStepCommand;
};

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
