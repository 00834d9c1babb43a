/*
 * Serves many periodic clients from a single registration with a provider. AddTimer and
 * RemoveTimer edit a linked list and keep the base period up to date; each tick, Execute adds the
 * base to the clients' elapsed times and runs those that are due. UpdateRegistration then brings
 * the provider in line with the wanted state. m_Lock guards the data and is released around
 * outside calls, while m_TickLock spans a whole tick so that RemoveTimer can wait for its end.
 */
#include "Zolva/Core/System/CTimerSerializer.h"

#include "Zolva/Core/Core/CAutoLock.h"
#include "Zolva/Core/Core/Events/ListenerNodes.h"

#include <climits>

namespace Zolva {
namespace System {

namespace {

const int kMinimumPeriod = 10;

// Euclid's algorithm: 20 and 50 become (50, 20), (20, 10), (10, 0) and give 10. A zero argument
// yields the other one.
int GreatestCommonDivisor(int first, int second)
{
    while (second != 0)
    {
        const int rest = first % second;
        first = second;
        second = rest;
    }
    return first;
}

} // namespace

CTimerSerializer::CTimerSerializer(ITimerProvider* provider)
    : m_pFirst(nullptr), m_pLast(nullptr), m_pCursor(nullptr), m_Base(-1), m_pProvider(provider), m_Enabled(true),
      m_InTick(false), m_pRegisteredProvider(nullptr), m_RegisteredPeriod(-1), m_Registering(false)
{
}

CTimerSerializer::~CTimerSerializer()
{
    Core::DeleteListenerNodes(m_pFirst);
}

// Adding 9 before the truncating division rounds up: 41 becomes 50, 40 stays 40, and anything
// below 10 takes the 19 and becomes 10. Near the int limit the result is capped at the largest
// multiple of 10 that fits.
int CTimerSerializer::RoundPeriod(int milliseconds)
{
    // Computed wide so that periods near the int limit neither overflow nor round past it.
    const long long rounded = ((milliseconds >= kMinimumPeriod ? milliseconds + 9LL : 19LL) / 10) * 10;
    return rounded > INT_MAX ? INT_MAX - INT_MAX % 10 : static_cast<int>(rounded);
}

int CTimerSerializer::ComputeBase() const
{
    if (!m_pFirst)
        return -1;
    // Zero is the neutral start: its divisor with the first period is that period.
    int base = 0;
    for (const SClient* client = m_pFirst; client; client = client->m_pNext)
        base = GreatestCommonDivisor(base, client->m_Period);
    return base < kMinimumPeriod ? kMinimumPeriod : base;
}

void CTimerSerializer::AddTimer(int milliseconds, Core::ICommand* command)
{
    if (!command)
        return;
    bool reRegister = false;
    {
        Core::CAutoLock lock(m_Lock);
        const int period = RoundPeriod(milliseconds);
        Core::AppendListenerNode(m_pFirst, m_pLast, new SClient{command, 0, period, m_pLast, nullptr});

        // Folding the new period into the old base is enough here: a base of 20 and a period of 50
        // give 10.
        int base = m_Base == -1 ? period : GreatestCommonDivisor(m_Base, period);
        if (base == 0)
            base = kMinimumPeriod;
        reRegister = base != m_Base && m_Enabled;
        m_Base = base;
    }
    if (reRegister)
    {
        // Runs after the lock's scope has ended, since SetEnabled calls the provider and the
        // listeners.
        SetEnabled(false);
        SetEnabled(true);
    }
}

void CTimerSerializer::RemoveTimer(Core::ICommand* command, bool destroy)
{
    if (!command)
        return;
    bool waitForTick = false;
    bool reRegister = false;
    bool unregister = false;
    {
        Core::CAutoLock lock(m_Lock);
        // Without destroy only the first client of the command goes; with destroy every one does, since the
        // command is deleted below and no client may run it afterwards.
        bool removed = false;
        SClient* client = m_pFirst;
        while (client)
        {
            // Read first, because Unlink deletes the node.
            SClient* const next = client->m_pNext;
            if (client->m_pCommand == command && (destroy || !removed))
            {
                Unlink(client);
                removed = true;
            }
            client = next;
        }
        if (removed)
        {
            waitForTick = m_InTick;
            if (!m_pFirst)
            {
                m_Base = -1;
                unregister = true;
            }
            else
            {
                // A removal can raise the base, which the old base alone cannot tell: periods 20
                // and 50 have base 10, and without the 50 it is 20. So the whole list is folded
                // again.
                const int base = ComputeBase();
                reRegister = base != m_Base && m_Enabled;
                m_Base = base;
            }
        }
    }
    // m_Lock must be free by now: the running tick needs it to finish, so waiting with it held
    // would deadlock.
    if (waitForTick)
    {
        // The command may be running in a tick on another thread: wait for that tick to end. On the tick's own
        // thread the recursive lock is taken at once.
        m_TickLock.Lock();
        m_TickLock.Unlock();
    }
    if (destroy)
        delete command;
    if (unregister)
        UpdateRegistration();
    else if (reRegister)
    {
        SetEnabled(false);
        SetEnabled(true);
    }
}

void CTimerSerializer::Unlink(SClient* client)
{
    // Without this step the tick would go on at a deleted node.
    if (m_pCursor == client)
        m_pCursor = client->m_pNext;
    Core::DeleteListenerNode(m_pFirst, m_pLast, client);
}

void CTimerSerializer::Execute()
{
    Core::CAutoLock tick(m_TickLock);
    Core::CAutoLock lock(m_Lock);
    // A tick started from inside a client command of a running tick does nothing.
    if (m_InTick)
        return;
    m_InTick = true;
    SClient* client = m_pFirst;
    while (client)
    {
        // Kept in a member rather than a local, so that Unlink can move it while a client command
        // runs unlocked.
        m_pCursor = client->m_pNext;
        Core::ICommand* due = nullptr;
        // With periods 20 and 50 and a base of 10, the first client is due at every second tick
        // and the other at every fifth. The sum is wide so that it cannot overflow int.
        const long long elapsed = static_cast<long long>(client->m_Elapsed) + (m_Base > 0 ? m_Base : 0);
        if (elapsed >= client->m_Period)
        {
            // Any excess is dropped: if the base rises from 10 to 20 at an elapsed time of 30, a
            // period of 40 is met at 50 and counting restarts from 0.
            client->m_Elapsed = 0;
            due = client->m_pCommand;
        }
        else
            client->m_Elapsed = static_cast<int>(elapsed);
        if (due)
        {
            // From here the client node may be removed and deleted by the command or another
            // thread, so the code uses the copied command pointer and afterwards continues from
            // the cursor.
            m_Lock.Unlock();
            due->Execute();
            m_Lock.Lock();
        }
        client = m_pCursor;
    }
    m_pCursor = nullptr;
    m_InTick = false;
}

void CTimerSerializer::SetEnabled(bool enabled)
{
    {
        Core::CAutoLock lock(m_Lock);
        if (enabled == m_Enabled)
            return;
        m_Enabled = enabled;
    }
    // The registration is updated before listeners hear of the change, and both happen with m_Lock
    // released.
    UpdateRegistration();
    m_EnabledChanged.Notify();
}

bool CTimerSerializer::IsEnabled() const
{
    Core::CAutoLock lock(m_Lock);
    return m_Enabled;
}

Core::IEventProvider& CTimerSerializer::GetEnabledChangedEvent()
{
    return m_EnabledChanged;
}

void CTimerSerializer::ResetCounters()
{
    Core::CAutoLock lock(m_Lock);
    for (SClient* client = m_pFirst; client; client = client->m_pNext)
        client->m_Elapsed = 0;
}

void CTimerSerializer::SetTimerProvider(ITimerProvider* provider)
{
    SetEnabled(false);
    {
        Core::CAutoLock lock(m_Lock);
        m_pProvider = provider;
    }
    SetEnabled(true);
}

int CTimerSerializer::GetBasePeriod() const
{
    Core::CAutoLock lock(m_Lock);
    return m_Base;
}

void CTimerSerializer::UpdateRegistration()
{
    m_Lock.Lock();
    if (m_Registering)
    {
        m_Lock.Unlock();
        return;
    }
    m_Registering = true;
    for (;;)
    {
        // A null provider stands for the unregistered state, whether the cause is disabling, an
        // empty list or no provider at all.
        ITimerProvider* const wantedProvider = (m_Enabled && m_Base != -1) ? m_pProvider : nullptr;
        const int wantedPeriod = wantedProvider ? m_Base : -1;
        if (wantedProvider == m_pRegisteredProvider && wantedPeriod == m_RegisteredPeriod)
            break;
        ITimerProvider* const registered = m_pRegisteredProvider;
        m_Lock.Unlock();
        if (registered)
            registered->RemoveTimer(AsCommand(), false);
        if (wantedProvider)
            wantedProvider->AddTimer(wantedPeriod, AsCommand());
        // The state may have changed while the lock was free, so what was just applied is recorded
        // and the loop compares again. If the base went from 20 to 10 meanwhile, the next round
        // replaces the 20 ms registration.
        m_Lock.Lock();
        m_pRegisteredProvider = wantedProvider;
        m_RegisteredPeriod = wantedPeriod;
    }
    m_Registering = false;
    m_Lock.Unlock();
}

} // namespace System
} // namespace Zolva
