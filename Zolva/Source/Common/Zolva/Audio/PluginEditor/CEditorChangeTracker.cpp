/*
 * Collects change notices from several threads and turns them into three results on the GUI
 * thread: the changed flag with its event, undo states in the host's history, and the editor's
 * state-changed notice. The request commands run where they are called and only post; the posted
 * handlers do the work. Atomics carry what both sides share: the pending mark, the wish for an
 * undo state and the count of state loads.
 */
#include "Zolva/Audio/PluginEditor/CEditorChangeTracker.h"

#include "Zolva/Audio/PluginEditor/CAudioPluginSkinGUI.h"
#include "Zolva/Core/Core/CAutoLock.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// The posted commands take the thread invoker of the editor's isolation widget, so that widget
// must exist before the tracker is built.
CEditorChangeTracker::CEditorChangeTracker(CAudioPluginSkinGUI& editor)
    : m_Editor(editor), m_ChangedSincePresetLoaded(false),
      m_ChangeRelayCommand(this, &CEditorChangeTracker::OnChangeRelay),
      m_StateCheckRequest(this, &CEditorChangeTracker::RequestStateCheck),
      m_MarkChangedRequest(this, &CEditorChangeTracker::RequestMarkChanged),
      m_DeferredStateCheckCommand(&editor.GetIsolationWidget().GetThreadInvoker(), this,
                                  &CEditorChangeTracker::OnDeferredStateCheck),
      m_MarkChangedCommand(&editor.GetIsolationWidget().GetThreadInvoker(), this, &CEditorChangeTracker::OnMarkChanged),
      m_ChangedNotification(&editor.GetIsolationWidget().GetThreadInvoker(), this, &CEditorChangeTracker::NotifyChanged),
      m_GestureEndCommand(this, &CEditorChangeTracker::OnGestureEnd), m_StateCheckPending(false),
      m_RecordNextCheck(false), m_StateLoads(0)
{
}

void CEditorChangeTracker::Revoke()
{
    m_DeferredStateCheckCommand.Revoke();
    m_MarkChangedCommand.Revoke();
    m_ChangedNotification.Revoke();
}

// An end without a begin leaves the count at 0; a negative count would keep RequestMarkChanged
// from posting.
void CEditorChangeTracker::EndStateLoad()
{
    if (m_StateLoads.load() > 0)
        --m_StateLoads;
}

void CEditorChangeTracker::SetChangedSincePresetLoaded(bool changed)
{
    // The exchange shows which caller really changed the value: of two threads setting true at
    // once, one notifies.
    if (m_ChangedSincePresetLoaded.exchange(changed) == changed)
        return;
    if (m_Editor.IsViewOpen() && !m_Editor.GetIsolationWidget().IsOwnerThread())
        m_ChangedNotification.Post();
    else
        NotifyChanged();
}

void CEditorChangeTracker::NotifyChanged()
{
    m_ChangedEvent.Notify();
}

void CEditorChangeTracker::RequestUndoSnapshot()
{
    Core::CAutoLock lock(m_Editor.GetGUILock());
    Serialization::IHistoryManager* history = m_Editor.GetConnections().GetHistoryManager();
    if (m_Editor.IsSkinShown() && history && !history->IsRestoring())
        m_Editor.GetIsolationWidget().GetThreadInvoker().Post(
            new Core::TCommand<CEditorChangeTracker>(this, &CEditorChangeTracker::SaveUndoSnapshot), true);
}

// Asks again whether the history is restoring, since a restore may have begun after the post.
void CEditorChangeTracker::SaveUndoSnapshot()
{
    Serialization::IHistoryManager* history = m_Editor.GetConnections().GetHistoryManager();
    if (history && !history->IsRestoring())
        history->SaveState();
}

void CEditorChangeTracker::OnChangeRelay()
{
    // The plug-in model or a hosted plug-in changed: worth an undo state of its own.
    m_RecordNextCheck.store(true);
    // The wish is stored before the request, so a check that is already pending picks it up too.
    RequestStateCheck();
    RequestMarkChanged();
}

void CEditorChangeTracker::RequestStateCheck()
{
    if (m_StateLoads.load() > 0)
        return;
    // A failed post must clear the mark again, or each later request would believe a check is
    // still on its way.
    if (!m_StateCheckPending.exchange(true) && !m_DeferredStateCheckCommand.Post())
        m_StateCheckPending.store(false);
}

void CEditorChangeTracker::RequestMarkChanged()
{
    if (m_StateLoads.load() == 0)
        m_MarkChangedCommand.Post();
}

void CEditorChangeTracker::OnDeferredStateCheck()
{
    // Cleared before the work, so a change that arrives during the check can post another one.
    m_StateCheckPending.store(false);
    // Values the host automates are no undo steps; the skin's gestures record theirs when they end.
    if (m_RecordNextCheck.exchange(false))
        SaveUndoSnapshot();
    m_Editor.NotifyStateChanged();
}

// While the skin is still captured the gesture goes on, and no undo state is taken yet.
void CEditorChangeTracker::OnGestureEnd()
{
    if (m_Editor.IsSkinCaptured())
        return;
    SaveUndoSnapshot();
    m_Editor.NotifyStateChanged();
}

void CEditorChangeTracker::OnMarkChanged()
{
    SetChangedSincePresetLoaded(true);
}

void CEditorChangeTracker::OnSkinStateChanged()
{
    if (m_Editor.IsSkinCaptured())
        SetChangedSincePresetLoaded(true);
    m_Editor.NotifyStateChanged();
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
