/*
 * Runs a linked list of listeners synchronously while letting them add, remove, notify again or
 * destroy the provider. Nested Notify calls share one cursor and current node; each chains a stack
 * record through which Remove and the destructor reach the outer passes.
 */
#include "Zolva/Core/Core/Events/CEventProvider.h"

#include "Zolva/Core/Core/Events/ListenerNodes.h"

namespace Zolva {
namespace Core {

CEventProvider::CEventProvider()
    : m_pFirst(nullptr), m_pLast(nullptr), m_pCursor(nullptr), m_pCurrent(nullptr), m_Enabled(true),
      m_pPasses(nullptr)
{
}

CEventProvider::~CEventProvider()
{
    // Tells each Notify still on the stack to return without touching members.
    for (SPass* pass = m_pPasses; pass; pass = pass->m_pOuter)
        pass->m_ProviderDestroyed = true;
    DeleteListenerNodes(m_pFirst);
}

void CEventProvider::AddListener(ICommand* listener)
{
    if (!listener)
        return;
    AppendListenerNode(m_pFirst, m_pLast, new SNode{listener, false, m_pLast, nullptr});
    // A pass that had run out of nodes stands at the list end and does not see the new node.
}

void CEventProvider::AddListener(ICommand& listener)
{
    AddListener(&listener);
}

void CEventProvider::RemoveListener(ICommand*& listener, bool destroy)
{
    if (!listener)
        return;
    for (SNode* node = m_pFirst; node; node = node->m_pNext)
    {
        if (node->m_pListener == listener)
        {
            Remove(node);
            break;
        }
    }
    if (destroy)
    {
        delete listener;
        listener = nullptr;
    }
}

void CEventProvider::RemoveListener(ICommand* listener)
{
    SNode* node = m_pFirst;
    while (node)
    {
        // Taken first because Remove deletes the node; the walk continues, so duplicate
        // registrations go too.
        SNode* next = node->m_pNext;
        if (node->m_pListener == listener)
            Remove(node);
        node = next;
    }
}

void CEventProvider::Remove(SNode* node)
{
    if (node == m_pCurrent)
        m_pCurrent = nullptr;
    for (SPass* pass = m_pPasses; pass; pass = pass->m_pOuter)
        if (pass->m_pOuterCurrent == node)
            pass->m_pOuterCurrent = nullptr;
    // Moves a running pass on to the successor, so it never visits the deleted node.
    if (node == m_pCursor)
        m_pCursor = node->m_pNext;
    DeleteListenerNode(m_pFirst, m_pLast, node);
}

void CEventProvider::Notify()
{
    if (!m_Enabled.load())
        return;
    SPass pass{m_pCurrent, m_pPasses, false};
    m_pPasses = &pass;
    // A nested pass restarts the shared cursor and leaves it null, which ends the outer pass too.
    // With A, B, C, if A notifies again, the inner pass skips busy A and runs B and C; the outer
    // one then stops, so both run once.
    m_pCursor = m_pFirst;
    while (m_pCursor)
    {
        SNode* node = m_pCursor;
        m_pCurrent = node;
        m_pCursor = node->m_pNext;
        if (!node->m_Busy)
        {
            node->m_Busy = true;
            node->m_pListener->Execute();
            if (pass.m_ProviderDestroyed)
                return;
            // The listener may have removed its own node, which nulls the current node.
            if (m_pCurrent)
                m_pCurrent->m_Busy = false;
        }
    }
    m_pCurrent = pass.m_pOuterCurrent;
    m_pPasses = pass.m_pOuter;
}

} // namespace Core
} // namespace Zolva
