#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/IRefreshTime.h"
#include "Zolva/Core/Core/Ownership/TOwnership.h"
#include "Zolva/Core/System/CCriticalSection.h"
#include "Zolva/Core/System/IThreadInvoker.h"
#include "Zolva/Core/System/ITimerProvider.h"

#include <atomic>
#include <list>

namespace Zolva {
namespace System {

// A thread invoker that collects posted commands and runs them in one batch at every tick of a timer (every
// 50 ms in a skin window), on the timer provider's thread; Invoke and IsCurrentThread go straight to the target
// invoker. Its owner starts it once it may run commands, and stops and clears it before going away: the
// destructor clears the queue but does not unregister from the timer provider.
//
// Ownership: posted commands with owned true belong to the serializer (deleted after they ran, or unrun by
// Clear); provider and target are not owned.
//
// Threads: any thread may Post. Start, Stop, SetRefreshTime and Clear belong to the owner's thread. A batch runs
// with the run lock held and no queue lock: a command may post (it runs in the same batch), invoke, stop or clear
// the serializer. Clear from another thread waits for a running batch to end.
class CThreadInvokerSerializer : public virtual IThreadInvoker,
                                 private virtual Core::ICommand,
                                 public virtual Core::IRefreshTime
{
public:
    // Empty queue, not started.
    CThreadInvokerSerializer(IThreadInvoker* target, ITimerProvider* provider, int refreshMilliseconds);
    ~CThreadInvokerSerializer() override;

    CThreadInvokerSerializer(const CThreadInvokerSerializer&) = delete;
    CThreadInvokerSerializer& operator=(const CThreadInvokerSerializer&) = delete;

    // Forwarded to the target invoker; its result. Without a target: false (an owned command is deleted unrun).
    bool Invoke(Core::ICommand* command, bool owned) override;
    // Appends the command to the queue; true. Nothing wakes up: it runs at the next tick once started. False for
    // a null command.
    bool Post(Core::ICommand* command, bool owned) override;
    // The target invoker's answer; false without a target.
    bool IsCurrentThread() const override;

    // Same value: nothing. Else stores it and, when started, re-registers at the new period.
    void SetRefreshTime(int milliseconds) override;
    int GetRefreshTime() const override;

    // Registers with the timer provider at the refresh time; nothing when already started.
    void Start();
    // Unregisters from the timer provider; queued commands stay queued.
    void Stop();
    // Deletes every queued command unrun (owned ones), after a batch in progress.
    void Clear();

private:
    typedef std::list<Core::TOwnership<Core::ICommand>> Queue;

    // One tick: runs the queue while it is not empty and the serializer is started.
    void Execute() override;

    Core::ICommand* AsCommand() { return this; }

    Queue m_Queue;
    ITimerProvider* m_pProvider;
    IThreadInvoker* m_pTarget;
    CCriticalSection m_QueueLock;
    CCriticalSection m_RunLock;
    std::atomic<int> m_RefreshTime;
    std::atomic<bool> m_Started;
};

} // namespace System
} // namespace Zolva
