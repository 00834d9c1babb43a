#pragma once

#include "Zolva/Core/Core/Flags/IEnable.h"
#include "Zolva/Core/System/CMTEventProvider.h"
#include "Zolva/Core/System/CMessageLoop.h"
#include "Zolva/Core/System/CTimerWithThreadSynchronization.h"
#include "Zolva/Core/System/IThreadInvoker.h"
#include "Zolva/Core/System/ITimerProvider.h"

#include <atomic>

namespace Zolva {
namespace System {

// A timer provider that keeps time on a private message-loop thread while every client command runs on a
// target thread (normally the GUI thread), through CTimerWithThreadSynchronization: a target that is busy gets
// one delivery per client, not a burst. Enabling starts the timing thread, disabling stops and joins it.
//
// Ownership: the target is not owned and must outlive the timer; client commands are not owned (RemoveTimer with
// destroy true deletes one on request).
//
// Threads: SetEnabled, AddTimer, RemoveTimer and the destructor are called on the target thread (the owner's);
// clients run there. The enabled-changed event is thread-safe. Disabling and destruction block until the
// timing thread has ended.
class CThreadedTimer : public virtual ITimerProvider, public virtual Core::IEnable
{
public:
    // Starts the timing thread when enabled (IsEnabled tells whether that worked).
    CThreadedTimer(IThreadInvoker* target, bool enabled);
    // Removes the clients' adapters, then stops the timing thread (disabling first is not required).
    ~CThreadedTimer() override;

    CThreadedTimer(const CThreadedTimer&) = delete;
    CThreadedTimer& operator=(const CThreadedTimer&) = delete;

    void AddTimer(int milliseconds, Core::ICommand* client) override;
    void RemoveTimer(Core::ICommand* client, bool destroy) override;

    // On a change only: true starts the timing thread unless it runs (when it cannot be started the timer stays
    // disabled and nothing is notified), false stops and joins it; then notifies the enabled-changed event.
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override;
    Core::IEventProvider& GetEnabledChangedEvent() override;

private:
    // Kept for the owner's reference; the synchronisation below does the invoking.
    [[maybe_unused]] IThreadInvoker* m_pTarget;
    CMessageLoop m_TimingLoop;
    CTimerWithThreadSynchronization m_ThreadSynchronization;
    std::atomic<bool> m_Enabled;
    CMTEventProvider m_EnabledChanged;
};

} // namespace System
} // namespace Zolva
