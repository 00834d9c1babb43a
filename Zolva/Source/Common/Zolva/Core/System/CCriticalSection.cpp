/*
 * Wraps one pthread mutex, made in the constructor and destroyed with the object, as a lock that
 * counts its holder's takes, so each Lock or successful TryLock needs its own Unlock from the same
 * thread.
 */
#include "Zolva/Core/System/CCriticalSection.h"

namespace Zolva {
namespace System {

CCriticalSection::CCriticalSection()
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    const bool inherit = pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT) == 0;
    // A retry makes sense only if inheritance was accepted; otherwise this first attempt already
    // ran without it.
    if (pthread_mutex_init(&m_Mutex, &attributes) != 0 && inherit)
    {
        // A system without priority-inheriting mutexes still gets a working recursive lock.
        pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_NONE);
        pthread_mutex_init(&m_Mutex, &attributes);
    }
    pthread_mutexattr_destroy(&attributes);
}

CCriticalSection::~CCriticalSection()
{
    pthread_mutex_destroy(&m_Mutex);
}

void CCriticalSection::Lock()
{
    pthread_mutex_lock(&m_Mutex);
}

void CCriticalSection::Unlock()
{
    pthread_mutex_unlock(&m_Mutex);
}

bool CCriticalSection::TryLock()
{
    return pthread_mutex_trylock(&m_Mutex) == 0;
}

} // namespace System
} // namespace Zolva
