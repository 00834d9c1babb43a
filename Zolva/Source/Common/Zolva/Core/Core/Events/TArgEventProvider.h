#pragma once

#include "Zolva/Core/Core/Events/TIArgEventProvider.h"
#include "Zolva/Core/Core/Events/TIArgNotify.h"
#include "Zolva/Core/Core/Events/ListenerNodes.h"

namespace Zolva {
namespace Core {

// An event whose listeners receive an argument of type A: a list of listener commands in registration order that
// Notify runs one after the other on the calling thread. Listeners are not owned. Used by one thread at a time.
//
// Re-entrancy: a listener may add, remove or notify during a pass.
// - A nested Notify skips the running listener and runs all the others; the outer pass then continues with its
//   next listener, so the listeners after the re-notifying one run twice.
// - A listener added during a pass is appended and runs in that pass.
// - A listener removed during a pass before its turn does not run; a running listener that is removed (by itself
//   or by a nested pass) is not run again, and its registration is freed when its run returns.
// - A listener may destroy the provider: every running pass of it ends as soon as the listener returns, without
//   touching the provider again (whoever called Notify must not touch it either).
// A pass allocates nothing; adding allocates one node.
template <class A>
class TArgEventProvider : public virtual TIArgEventProvider<A>, public virtual TIArgNotify<A>
{
public:
    typedef TIArgCommand<A> Listener;

    TArgEventProvider() : m_pFirst(nullptr), m_pLast(nullptr), m_pPasses(nullptr) {}

    // Frees the registrations (listeners are not deleted) and ends the passes still running.
    ~TArgEventProvider() override
    {
        for (SPass* pass = m_pPasses; pass; pass = pass->m_pOuter)
            pass->m_ProviderDestroyed = true;
        DeleteListenerNodes(m_pFirst);
    }

    TArgEventProvider(const TArgEventProvider&) = delete;
    TArgEventProvider& operator=(const TArgEventProvider&) = delete;

    // Appends a registration at the end of the list; a null listener is not registered.
    void AddListener(Listener* listener) override
    {
        if (!listener)
            return;
        AppendListenerNode(m_pFirst, m_pLast, new SNode{listener, false, m_pLast, nullptr});
    }

    void AddListener(Listener& listener) override { AddListener(&listener); }

    void RemoveListener(Listener*& listener, bool destroy) override
    {
        if (!listener)
            return;
        RemoveListener(listener);
        if (destroy)
        {
            delete listener;
            listener = nullptr;
        }
    }

    void RemoveListener(Listener* listener) override
    {
        if (!listener)
            return;
        SNode* node = m_pFirst;
        while (node)
        {
            SNode* next = node->m_pNext;
            if (node->m_pListener == listener)
            {
                if (node->m_Busy)
                    node->m_pListener = nullptr; // its pass frees it when the run returns
                else
                    Unlink(node);
            }
            node = next;
        }
    }

    void Notify(A argument) override
    {
        SPass pass{m_pPasses, false};
        m_pPasses = &pass;
        SNode* node = m_pFirst;
        while (node)
        {
            if (node->m_Busy)
            {
                node = node->m_pNext;
                continue;
            }
            node->m_Busy = true;
            node->m_pListener->Execute(argument);
            if (pass.m_ProviderDestroyed)
                return;
            node->m_Busy = false;
            SNode* next = node->m_pNext;
            if (!node->m_pListener)
                Unlink(node);
            node = next;
        }
        m_pPasses = pass.m_pOuter;
    }

    bool HasListeners() const
    {
        for (const SNode* node = m_pFirst; node; node = node->m_pNext)
            if (node->m_pListener)
                return true;
        return false;
    }

private:
    // A busy node is being run by exactly one pass, which alone holds it across the run; a removed busy node keeps
    // its place with a null listener until that pass frees it.
    struct SNode
    {
        Listener* m_pListener;
        bool m_Busy;
        SNode* m_pPrevious;
        SNode* m_pNext;
    };

    // One running Notify, on its stack: the pass it is nested in, and whether a listener destroyed the provider.
    struct SPass
    {
        SPass* m_pOuter;
        bool m_ProviderDestroyed;
    };

    void Unlink(SNode* node) { DeleteListenerNode(m_pFirst, m_pLast, node); }

    SNode* m_pFirst;
    SNode* m_pLast;
    // The innermost running pass.
    SPass* m_pPasses;
};

} // namespace Core
} // namespace Zolva
