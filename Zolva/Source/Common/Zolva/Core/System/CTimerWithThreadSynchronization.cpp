/*
 * Carries timer ticks from the provider's thread to client runs on the target thread. A tick
 * enters an adapter's Execute, which posts a CDelivery; on the target thread the delivery locks
 * the shared SDeliveryTarget and, if the owner is still set, RunClient looks the client up in the
 * adapter map, marks its adapter ready and runs the client. The delivery lock is taken before an
 * adapter's lock, and the adapter's Execute does not take the delivery lock itself, so a removal
 * can hold it while waiting for a tick.
 */
#include "Zolva/Core/System/CTimerWithThreadSynchronization.h"

#include "Zolva/Core/Core/CAutoLock.h"

namespace Zolva {
namespace System {

// Shares ownership of the target, so the lock and the owner pointer outlive the timer object even
// when the client deletes it during its run.
class CTimerWithThreadSynchronization::CDelivery : public Core::ICommand
{
public:
    CDelivery(const std::shared_ptr<SDeliveryTarget>& target, Core::ICommand* client)
        : m_pTarget(target), m_pClient(client)
    {
    }

    void Execute() override
    {
        Core::CAutoLock lock(m_pTarget->m_Lock);
        if (m_pTarget->m_pOwner)
            m_pTarget->m_pOwner->RunClient(m_pClient);
    }

private:
    std::shared_ptr<SDeliveryTarget> m_pTarget;
    Core::ICommand* m_pClient;
};

CTimerWithThreadSynchronization::CThreadSyncCommandAdapter::CThreadSyncCommandAdapter(
    Core::ICommand* client, CTimerWithThreadSynchronization* owner)
    : m_pClient(client), m_pOwner(owner), m_Ready(true), m_DroppedTicks(0)
{
}

CTimerWithThreadSynchronization::CThreadSyncCommandAdapter::~CThreadSyncCommandAdapter() {}

void CTimerWithThreadSynchronization::CThreadSyncCommandAdapter::Execute()
{
    {
        Core::CAutoLock lock(m_Lock);
        // The first tick posts; while that delivery waits, 16 ticks are counted and dropped, and
        // the next one posts again and restarts the count at 0.
        if (!m_Ready && m_DroppedTicks < kMaxDroppedTicks)
        {
            ++m_DroppedTicks;
            return;
        }
        m_Ready = false;
        m_DroppedTicks = 0;
    }
    IThreadInvoker* const target = m_pOwner->m_pTarget;
    if (!target || !target->Post(new CDelivery(m_pOwner->m_pDeliveryTarget, m_pClient), true))
    {
        // Nothing is on its way: the next tick may post again.
        Core::CAutoLock lock(m_Lock);
        m_Ready = true;
    }
}

CTimerWithThreadSynchronization::CTimerWithThreadSynchronization(ITimerProvider* provider, IThreadInvoker* target)
    : m_pProvider(provider), m_pTarget(target), m_pDeliveryTarget(std::make_shared<SDeliveryTarget>())
{
    m_pDeliveryTarget->m_pOwner = this;
}

CTimerWithThreadSynchronization::~CTimerWithThreadSynchronization()
{
    Core::CAutoLock lock(m_pDeliveryTarget->m_Lock);
    m_pDeliveryTarget->m_pOwner = nullptr;
    for (const auto& entry : m_Adapters)
    {
        if (m_pProvider)
            m_pProvider->RemoveTimer(entry.second, true);
        else
            delete entry.second;
    }
    m_Adapters.clear();
}

void CTimerWithThreadSynchronization::AddTimer(int milliseconds, Core::ICommand* client)
{
    if (!client)
        return;
    Core::CAutoLock lock(m_pDeliveryTarget->m_Lock);
    CThreadSyncCommandAdapter*& adapter = m_Adapters[client];
    if (!adapter)
        adapter = new CThreadSyncCommandAdapter(client, this);
    if (m_pProvider)
        m_pProvider->AddTimer(milliseconds, adapter);
}

void CTimerWithThreadSynchronization::RemoveTimer(Core::ICommand* client, bool destroy)
{
    {
        Core::CAutoLock lock(m_pDeliveryTarget->m_Lock);
        const auto found = m_Adapters.find(client);
        if (found != m_Adapters.end())
        {
            CThreadSyncCommandAdapter* adapter = found->second;
            m_Adapters.erase(found);
            if (m_pProvider)
                m_pProvider->RemoveTimer(adapter, true);
            else
                delete adapter;
        }
    }
    if (destroy && client)
        delete client;
}

void CTimerWithThreadSynchronization::RunClient(Core::ICommand* client)
{
    if (!client)
        return;
    // The pointer serves only as a key until it is found, so a client removed in the meantime is
    // not touched.
    const auto found = m_Adapters.find(client);
    if (found == m_Adapters.end())
        return;
    {
        CThreadSyncCommandAdapter* adapter = found->second;
        // Released before the client runs: the client may remove itself, which deletes this
        // adapter and its lock.
        Core::CAutoLock lock(adapter->m_Lock);
        adapter->m_Ready = true;
    }
    client->Execute();
}

} // namespace System
} // namespace Zolva
