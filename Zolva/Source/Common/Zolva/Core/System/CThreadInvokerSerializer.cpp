/*
 * Queues posted commands under one lock and drains them from a timer tick under another. While
 * started, Execute takes one item at a time off the head and runs it with the queue lock released,
 * so a command can post more work. Start and Stop register this object itself as the timer's
 * command, and the flag they set also decides whether a batch goes on after each command. Invoke
 * bypasses the queue.
 */
#include "Zolva/Core/System/CThreadInvokerSerializer.h"

#include "Zolva/Core/Core/CAutoLock.h"

namespace Zolva {
namespace System {

CThreadInvokerSerializer::CThreadInvokerSerializer(IThreadInvoker* target, ITimerProvider* provider,
                                                   int refreshMilliseconds)
    : m_pProvider(provider), m_pTarget(target), m_RefreshTime(refreshMilliseconds), m_Started(false)
{
}

CThreadInvokerSerializer::~CThreadInvokerSerializer()
{
    Clear();
}

bool CThreadInvokerSerializer::Invoke(Core::ICommand* command, bool owned)
{
    if (m_pTarget)
        return m_pTarget->Invoke(command, owned);
    if (owned)
        delete command;
    return false;
}

bool CThreadInvokerSerializer::Post(Core::ICommand* command, bool owned)
{
    if (!command)
        return false;
    // The list node is built before the lock is taken, so the allocation happens outside it and
    // the splice merely relinks pointers.
    Queue item;
    item.emplace_back(command, owned);
    Core::CAutoLock lock(m_QueueLock);
    m_Queue.splice(m_Queue.end(), item);
    return true;
}

bool CThreadInvokerSerializer::IsCurrentThread() const
{
    return m_pTarget && m_pTarget->IsCurrentThread();
}

void CThreadInvokerSerializer::SetRefreshTime(int milliseconds)
{
    if (milliseconds == m_RefreshTime.load())
        return;
    m_RefreshTime.store(milliseconds);
    if (m_Started.load() && m_pProvider)
    {
        // The destroy flag is false because the registered command is this object.
        m_pProvider->RemoveTimer(AsCommand(), false);
        m_pProvider->AddTimer(milliseconds, AsCommand());
    }
}

int CThreadInvokerSerializer::GetRefreshTime() const
{
    return m_RefreshTime.load();
}

void CThreadInvokerSerializer::Start()
{
    if (m_Started.exchange(true))
        return;
    if (m_pProvider)
        m_pProvider->AddTimer(m_RefreshTime.load(), AsCommand());
}

void CThreadInvokerSerializer::Stop()
{
    // Cleared before unregistering, so a batch in progress ends after its current command.
    m_Started.store(false);
    if (m_pProvider)
        m_pProvider->RemoveTimer(AsCommand(), false);
}

void CThreadInvokerSerializer::Execute()
{
    Core::CAutoLock run(m_RunLock);
    while (m_Started.load())
    {
        Queue taken;
        {
            Core::CAutoLock lock(m_QueueLock);
            if (m_Queue.empty())
                break;
            // The node leaves the queue before its command runs, so a command that calls Clear
            // does not delete itself.
            taken.splice(taken.begin(), m_Queue, m_Queue.begin());
        }
        if (Core::ICommand* command = taken.front().Get())
            command->Execute();
        // Leaving the scope destroys the item and, when owned, its command.
    }
}

void CThreadInvokerSerializer::Clear()
{
    Core::CAutoLock run(m_RunLock);
    Queue dropped;
    {
        Core::CAutoLock lock(m_QueueLock);
        dropped.splice(dropped.end(), m_Queue);
    }
    // The commands are deleted outside the queue lock, so their destructors may post.
}

} // namespace System
} // namespace Zolva
