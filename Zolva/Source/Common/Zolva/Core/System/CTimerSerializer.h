#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/Flags/IEnable.h"
#include "Zolva/Core/System/CCriticalSection.h"
#include "Zolva/Core/System/CMTEventProvider.h"
#include "Zolva/Core/System/ITimerProvider.h"

namespace Zolva {
namespace System {

// Multiplexes any number of client timers onto one timer of an underlying provider. Periods are rounded up to a
// multiple of 10 ms (10 ms at least); the serializer registers itself with the provider at the greatest common
// divisor of its clients' periods (the base) and, at each tick, runs every client whose period has elapsed, in
// order of addition. Every message loop has one (CMessageLoop::GetTimerProvider).
//
// Ownership: client commands are never owned (RemoveTimer with destroy true deletes one on request). The
// underlying provider is not owned. The destructor does not unregister: disable the serializer or remove its
// clients first.
//
// Threads: the tick runs on the underlying provider's thread; while a client command runs, only the tick lock is
// held (which nothing but another tick and RemoveTimer from another thread wait for). AddTimer, RemoveTimer,
// SetEnabled and SetTimerProvider may be called from any thread, also from a client command during a tick; the
// provider is called with no lock of the serializer held.
// Re-entrancy: a client added during a tick is appended and visited in that tick unless the tick has reached the
// last client; a client removed during a tick before its turn is not visited; a client that removes itself does
// not stop the tick from visiting the clients after it; a tick started from inside a client command does nothing.
// Called from another thread while a tick runs, RemoveTimer waits until that tick is over before it returns (so
// the command may be deleted then): do not call it so while holding a lock that a client command takes.
class CTimerSerializer : private virtual Core::ICommand, public virtual ITimerProvider, public virtual Core::IEnable
{
public:
    // No clients, base -1 (none), enabled. The provider may be null (then nothing is registered).
    explicit CTimerSerializer(ITimerProvider* provider);
    // Frees the client list only.
    ~CTimerSerializer() override;

    CTimerSerializer(const CTimerSerializer&) = delete;
    CTimerSerializer& operator=(const CTimerSerializer&) = delete;

    // Appends a client with the rounded period; the same command added twice becomes two clients. A null
    // command is ignored. When the base changes while enabled, the serializer is disabled and enabled again,
    // which re-registers it at the new base (the enabled-changed event is notified twice).
    void AddTimer(int milliseconds, Core::ICommand* command) override;
    // Removes the first client with that command (null: nothing at all); with destroy true it removes every
    // client of the command (one added twice has two) and then deletes the command (even when no client had it),
    // so no later tick can run a deleted command. Unregisters (base -1) when no client is left, else recomputes
    // the base as for AddTimer.
    void RemoveTimer(Core::ICommand* command, bool destroy) override;

    // On a change only: stores the flag, registers at the base (enabling with clients) or unregisters (any other
    // case), then notifies the enabled-changed event on the calling thread.
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override;
    Core::IEventProvider& GetEnabledChangedEvent() override;

    // Sets every client's elapsed time to 0.
    void ResetCounters();
    // Moves the serializer to another provider: disables it, replaces the provider and enables it again, so it
    // ends enabled on the new provider whatever it was before.
    void SetTimerProvider(ITimerProvider* provider);

    // The base period in milliseconds, -1 while there is no client.
    int GetBasePeriod() const;
    // Period rounding: up to a multiple of 10 ms, 10 ms for anything below 10 (zero and negative included).
    static int RoundPeriod(int milliseconds);

private:
    struct SClient
    {
        Core::ICommand* m_pCommand;
        int m_Elapsed;
        int m_Period;
        SClient* m_pPrevious;
        SClient* m_pNext;
    };

    // One tick of the base period.
    void Execute() override;

    Core::ICommand* AsCommand() { return this; }
    // Takes the client out of the list (moving the tick cursor past it) and deletes it. Under m_Lock.
    void Unlink(SClient* client);
    // Greatest common divisor of the clients' periods, at least 10; -1 without clients. Under m_Lock.
    int ComputeBase() const;
    // Brings the registration with the provider in line with the wanted state (enabled, a base, a provider).
    // Called without m_Lock held; the provider is called without any lock of the serializer held. One thread
    // applies at a time: a thread that finds another one applying leaves the work to it, which re-checks the
    // wanted state after each change it made.
    void UpdateRegistration();

    SClient* m_pFirst;
    SClient* m_pLast;
    // During a tick: the client the tick visits next.
    SClient* m_pCursor;
    int m_Base;
    ITimerProvider* m_pProvider;
    bool m_Enabled;
    System::CMTEventProvider m_EnabledChanged;

    // Guards every field above except the event; held only for short stretches, never while a provider or a
    // client command is called.
    mutable CCriticalSection m_Lock;
    // Held by the thread that runs a tick, for the whole tick.
    CCriticalSection m_TickLock;
    bool m_InTick;
    // The registration that is in force: the provider and the period (null and -1 when not registered).
    ITimerProvider* m_pRegisteredProvider;
    int m_RegisteredPeriod;
    bool m_Registering;
};

} // namespace System
} // namespace Zolva
