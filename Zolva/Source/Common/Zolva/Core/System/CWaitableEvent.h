#pragma once

#include <pthread.h>

namespace Zolva {
namespace System {

// An auto-reset event: a signal stays pending until one wait consumes it; several signals before a wait collapse
// into one. Signal wakes one waiting thread. Any thread may use it; the internal mutex is held only for the few
// instructions of each operation and never while user code runs. Wait blocks; Signal does not.
class CWaitableEvent
{
public:
    explicit CWaitableEvent(bool initiallyPending = false);
    virtual ~CWaitableEvent();

    CWaitableEvent(const CWaitableEvent&) = delete;
    CWaitableEvent& operator=(const CWaitableEvent&) = delete;

    // Consumes a pending signal at once, or waits once for a signal for at most milliseconds (negative: no
    // time-out). The result tells whether the wait itself worked: true when a signal was consumed, when the
    // time-out passed (the pending flag is then left alone) and when the wait was woken; false only when the
    // condition wait failed. The wait is single: callers must tolerate a return before any signal and wait again.
    bool Wait(int milliseconds);
    // Makes a signal pending and wakes one waiting thread; true when the wake-up call succeeded.
    bool Signal();
    // A snapshot of the pending flag.
    bool IsPending() const;

private:
    pthread_cond_t m_Condition;
    mutable pthread_mutex_t m_Mutex;
    bool m_Pending;
};

} // namespace System
} // namespace Zolva
