/*
 * Builds a latch from a flag, a mutex and a condition variable: waiters check m_State under the
 * mutex before and after sleeping, and Set changes it under the same mutex, so a Set cannot slip
 * in unnoticed between a waiter's check and its sleep.
 */
#include "Zolva/Core/System/CEvent.h"

#include "Zolva/Core/System/WaitDeadline.h"

#include <errno.h>

namespace Zolva {
namespace System {

CEvent::CEvent(bool initialState) : m_State(initialState)
{
    InitWaitCondition(m_Condition);
    pthread_mutex_init(&m_Mutex, nullptr);
}

CEvent::~CEvent()
{
    pthread_cond_destroy(&m_Condition);
    pthread_mutex_destroy(&m_Mutex);
}

bool CEvent::Wait(int milliseconds)
{
    bool result = true;
    pthread_mutex_lock(&m_Mutex);
    if (milliseconds < 0)
    {
        while (!m_State)
        {
            // The wait gives up the mutex while asleep, which lets Set in, and holds it again on
            // return.
            if (pthread_cond_wait(&m_Condition, &m_Mutex) != 0)
            {
                result = false;
                break;
            }
        }
    }
    else if (!m_State)
    {
        // Computed once, before the loop, so wake-ups that find the event clear do not stretch the
        // wait: of 100 ms, one after 40 leaves 60.
        const timespec deadline = ComputeWaitDeadline(GetWaitClockTime(), milliseconds);
        while (!m_State)
        {
            const int status = pthread_cond_timedwait(&m_Condition, &m_Mutex, &deadline);
            if (status == ETIMEDOUT)
                break;
            if (status != 0)
            {
                result = false;
                break;
            }
        }
    }
    pthread_mutex_unlock(&m_Mutex);
    return result;
}

bool CEvent::Set()
{
    pthread_mutex_lock(&m_Mutex);
    m_State = true;
    const bool woken = pthread_cond_broadcast(&m_Condition) == 0;
    pthread_mutex_unlock(&m_Mutex);
    return woken;
}

bool CEvent::Reset()
{
    pthread_mutex_lock(&m_Mutex);
    m_State = false;
    pthread_mutex_unlock(&m_Mutex);
    return true;
}

bool CEvent::IsSet() const
{
    pthread_mutex_lock(&m_Mutex);
    const bool state = m_State;
    pthread_mutex_unlock(&m_Mutex);
    return state;
}

} // namespace System
} // namespace Zolva
