#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/IRefreshTime.h"
#include "Zolva/Core/Core/Ownership/TOwnership.h"
#include "Zolva/Core/System/ITimerProvider.h"

#include <atomic>

namespace Zolva {
namespace System {

// Turns any number of executions of a command between two timer ticks into one execution at the next tick: Execute
// only marks a request, and the adapter's own timer (50 ms at first) runs the client when a request is pending and
// the adapter is not paused. A request made while paused survives the pause.
//
// Ownership: the client is deleted with the adapter only when the ownership flag given at construction is 1. The
// adapter owns its timer command, registered with the provider (not owned, must outlive the adapter) from
// construction to destruction.
//
// Threads: Execute may be called from any thread and never blocks or allocates. The client runs on the provider's
// thread. SetRefreshTime, SetPaused and the destructor belong to the owner's thread.
class CTimerCommandAdapter : public virtual Core::ICommand, public virtual Core::IRefreshTime
{
public:
    CTimerCommandAdapter(ITimerProvider* provider, Core::ICommand* client, int ownership);
    // Unregisters and deletes the timer command, then deletes the client when owned.
    ~CTimerCommandAdapter() override;

    CTimerCommandAdapter(const CTimerCommandAdapter&) = delete;
    CTimerCommandAdapter& operator=(const CTimerCommandAdapter&) = delete;

    // Requests one run of the client at the next tick.
    void Execute() override;
    // Replaces the timer command by a new one registered at the new period (also for an equal value).
    void SetRefreshTime(int milliseconds) override;
    int GetRefreshTime() const override;
    // The tick: when active and a request is pending, clears the request and runs the client.
    virtual void OnTimer();

    void SetPaused(bool paused) { m_Active.store(!paused); }
    bool IsPaused() const { return !m_Active.load(); }

private:
    void RegisterTimer(int milliseconds);
    void UnregisterTimer();

    std::atomic<bool> m_Pending;
    ITimerProvider* m_pProvider;
    Core::TOwnership<Core::ICommand> m_Client;
    Core::ICommand* m_pTimerCommand;
    std::atomic<bool> m_Active;
    int m_RefreshTime;
};

} // namespace System
} // namespace Zolva
