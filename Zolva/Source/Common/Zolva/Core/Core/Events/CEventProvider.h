#pragma once

#include "Zolva/Core/Core/Events/IEventProvider.h"
#include "Zolva/Core/Core/Events/INotify.h"

#include <atomic>

namespace Zolva {
namespace Core {

// An event: a list of listener commands in registration order that Notify runs one after the other on the
// calling thread. Listeners are not owned. Used by one thread at a time (CMTEventProvider is the thread-safe
// form); the enabling operations may be called from any thread.
//
// Re-entrancy: a listener may add, remove or notify during a pass.
// - A listener that calls Notify starts a nested pass over the whole list that skips the running listener;
//   when it returns, the outer pass ends: listeners after the re-notifying one run once, those before it twice.
// - A listener added during a pass is appended and runs in that pass unless the pass has reached the last node.
// - A listener removed during a pass before its turn does not run; a removed running listener (itself or one of
//   an outer pass) is not touched again.
// - A listener may destroy the provider: every running pass of it ends as soon as the listener returns, without
//   touching the provider again (whoever called Notify must not touch it either).
// A pass allocates nothing; adding allocates one node.
class CEventProvider : public virtual IEventProvider, public virtual INotify
{
public:
    CEventProvider();
    // Frees the registrations (listeners are not deleted) and ends the passes still running.
    ~CEventProvider() override;

    CEventProvider(const CEventProvider&) = delete;
    CEventProvider& operator=(const CEventProvider&) = delete;

    // Appends a registration at the end of the list; a null listener is not registered.
    void AddListener(ICommand* listener) override;
    void AddListener(ICommand& listener) override;
    // Removes the first registration of the listener; see IEventProvider.
    void RemoveListener(ICommand*& listener, bool destroy) override;
    // Removes every registration of the listener.
    void RemoveListener(ICommand* listener) override;
    // Runs the listeners (nothing while notifications are disabled).
    void Notify() override;

    // While off, Notify does nothing; switching back on does not replay what was missed. Takes no lock.
    void EnableNotifications(bool on) { m_Enabled.store(on); }
    bool AreNotificationsEnabled() const { return m_Enabled.load(); }
    bool HasListeners() const { return m_pFirst != nullptr; }

private:
    struct SNode
    {
        ICommand* m_pListener;
        bool m_Busy;
        SNode* m_pPrevious;
        SNode* m_pNext;
    };

    // One running Notify: the current node of the pass it is nested in (null for an outermost pass), restored
    // when it returns, and whether a listener destroyed the provider. Lives on the stack of Notify.
    struct SPass
    {
        SNode* m_pOuterCurrent;
        SPass* m_pOuter;
        bool m_ProviderDestroyed;
    };

    void Remove(SNode* node);

    SNode* m_pFirst;
    SNode* m_pLast;
    // During a pass, the node the pass continues with; null (the list end) otherwise.
    SNode* m_pCursor;
    // During a pass, the node whose listener runs; null otherwise or when that node was removed.
    SNode* m_pCurrent;
    std::atomic<bool> m_Enabled;
    // The innermost running pass, so that removing a node also forgets it in the passes it is nested in.
    SPass* m_pPasses;
};

} // namespace Core
} // namespace Zolva
