#pragma once

#include <atomic>

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/System/TAsyncCommand.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

class CAudioPluginSkinGUI;

// The editor's change tracking: the changed-since-preset-loaded flag and the undo states. The instance's change
// events reach the editor on any thread; the tracker carries them to the GUI thread (its posted commands are revoked
// first at the editor's destruction). One state check is pending at a time; it records an undo state only for a
// change of the plug-in model or a hosted plug-in (the change relay), while the end of each gesture in the skin
// records one of its own, so that a drag is one undo step and host automation none. Changes made while a state
// loads (a preset, an undo state) ask for nothing.
//
// Threads: the request commands, the state-load counters and the flag's setter may run on any thread; the rest on
// the GUI thread. Owned by the editor, which must outlive it.
class CEditorChangeTracker
{
public:
    explicit CEditorChangeTracker(CAudioPluginSkinGUI& editor);

    CEditorChangeTracker(const CEditorChangeTracker&) = delete;
    CEditorChangeTracker& operator=(const CEditorChangeTracker&) = delete;

    // Nothing posted runs from here on (the editor's destruction).
    void Revoke();

    // State loads in progress (BeginStateLoad .. EndStateLoad), on any thread.
    void BeginStateLoad() { ++m_StateLoads; }
    void EndStateLoad();

    bool IsChangedSincePresetLoaded() const { return m_ChangedSincePresetLoaded.load(); }
    // Sets the flag, notifying the changed event on a change: at once on the GUI thread (or while the editor has no
    // view), else posted to the GUI thread, where the skin's objects listen.
    void SetChangedSincePresetLoaded(bool changed);
    Core::CEventProvider& GetChangedEvent() { return m_ChangedEvent; }

    // A new undo state: posted to the GUI thread while a skin is shown and the history is not restoring one.
    void RequestUndoSnapshot();
    void SaveUndoSnapshot();

    // The change relay (a change of the plug-in model or a hosted plug-in: worth an undo state of its own), the
    // requests of the instance's objects (a state check; the preset marked changed) and the skin's gesture end.
    Core::ICommand& GetChangeRelayCommand() { return m_ChangeRelayCommand; }
    Core::ICommand& GetStateCheckRequest() { return m_StateCheckRequest; }
    Core::ICommand& GetMarkChangedRequest() { return m_MarkChangedRequest; }
    Core::ICommand& GetGestureEndCommand() { return m_GestureEndCommand; }
    // The skin's state changed: only a user's gesture marks the preset changed (its end records the undo state);
    // a state set by the program (a preset, an undo state, a script) does not.
    void OnSkinStateChanged();

private:
    void OnChangeRelay();
    void RequestStateCheck();
    void RequestMarkChanged();
    void OnDeferredStateCheck();
    void OnMarkChanged();
    void OnGestureEnd();
    void NotifyChanged();

    CAudioPluginSkinGUI& m_Editor;
    // Written under the GUI lock, possibly by a state read on another thread; read by the skin on the GUI thread.
    std::atomic<bool> m_ChangedSincePresetLoaded;
    Core::CEventProvider m_ChangedEvent;
    Core::TCommand<CEditorChangeTracker> m_ChangeRelayCommand;
    Core::TCommand<CEditorChangeTracker> m_StateCheckRequest;
    Core::TCommand<CEditorChangeTracker> m_MarkChangedRequest;
    System::TAsyncCommand<CEditorChangeTracker> m_DeferredStateCheckCommand;
    System::TAsyncCommand<CEditorChangeTracker> m_MarkChangedCommand;
    System::TAsyncCommand<CEditorChangeTracker> m_ChangedNotification;
    Core::TCommand<CEditorChangeTracker> m_GestureEndCommand;
    std::atomic<bool> m_StateCheckPending;
    std::atomic<bool> m_RecordNextCheck;
    std::atomic<int> m_StateLoads;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
