/*
 * Builds an auto-reset event from a flag guarded by a mutex and a condition variable: Signal sets
 * the flag and wakes one waiter, and Wait clears it when it returns with a signal.
 */
#include "Zolva/Core/System/CWaitableEvent.h"

#include "Zolva/Core/System/WaitDeadline.h"

#include <errno.h>

namespace Zolva {
namespace System {

CWaitableEvent::CWaitableEvent(bool initiallyPending) : m_Pending(initiallyPending)
{
    InitWaitCondition(m_Condition);
    pthread_mutex_init(&m_Mutex, nullptr);
}

CWaitableEvent::~CWaitableEvent()
{
    pthread_cond_destroy(&m_Condition);
    pthread_mutex_destroy(&m_Mutex);
}

bool CWaitableEvent::Wait(int milliseconds)
{
    bool result = true;
    pthread_mutex_lock(&m_Mutex);
    if (m_Pending)
    {
        m_Pending = false;
    }
    else
    {
        int status;
        if (milliseconds < 0)
        {
            status = pthread_cond_wait(&m_Condition, &m_Mutex);
        }
        else
        {
            const timespec deadline = ComputeWaitDeadline(GetWaitClockTime(), milliseconds);
            status = pthread_cond_timedwait(&m_Condition, &m_Mutex, &deadline);
        }
        // A time-out keeps result true, so the result alone does not tell a signal from a
        // time-out.
        if (status == 0)
            m_Pending = false;
        else if (status != ETIMEDOUT)
            result = false;
    }
    pthread_mutex_unlock(&m_Mutex);
    return result;
}

bool CWaitableEvent::Signal()
{
    pthread_mutex_lock(&m_Mutex);
    // Set under the mutex, so a waiter cannot miss it between testing the flag and going to sleep.
    m_Pending = true;
    const bool woken = pthread_cond_signal(&m_Condition) == 0;
    pthread_mutex_unlock(&m_Mutex);
    return woken;
}

bool CWaitableEvent::IsPending() const
{
    pthread_mutex_lock(&m_Mutex);
    const bool pending = m_Pending;
    pthread_mutex_unlock(&m_Mutex);
    return pending;
}

} // namespace System
} // namespace Zolva
