#pragma once

#include <pthread.h>

namespace Zolva {
namespace System {

// A manual-reset event: once set, it stays set (and every wait returns at once) until Reset. Set wakes every
// waiting thread. Any thread may use it; the internal mutex is held only for the few instructions of each
// operation and never while user code runs. Wait blocks; the other operations do not.
class CEvent
{
public:
    explicit CEvent(bool initialState = false);
    virtual ~CEvent();

    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    // Waits until the event is set, for at most milliseconds (negative: no time-out). The result tells whether
    // the wait itself worked, not whether the event fired: true when the event is set and also when the time-out
    // passed first; false only when the condition wait failed. A wake-up that finds the event still clear does
    // not end the wait.
    bool Wait(int milliseconds);
    // Sets the event and wakes every waiting thread; true when the wake-up call succeeded.
    bool Set();
    // Clears the event; always true.
    bool Reset();
    // A snapshot of the state (true when set), for callers that must tell a fired wait from a timed-out one.
    bool IsSet() const;

private:
    pthread_cond_t m_Condition;
    mutable pthread_mutex_t m_Mutex;
    bool m_State;
};

} // namespace System
} // namespace Zolva
