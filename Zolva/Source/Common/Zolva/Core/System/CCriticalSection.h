#pragma once

#include "Zolva/Core/Core/ILock.h"

#include <pthread.h>

namespace Zolva {
namespace System {

// The framework's lock: a recursive mutex with priority inheritance. The thread that holds it may take it again
// at once (each hold is given back with one Unlock); a high-priority thread waiting for it lifts the holder's
// priority while the holder keeps it. Any thread may use it. Code on the audio thread prefers TryLock and retries
// later rather than block. Never copied: it is a member of the object it guards (or a static) and lives exactly
// as long as that object.
class CCriticalSection : public virtual Core::ILock
{
public:
    CCriticalSection();

    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    // Blocks until the calling thread holds the section; a holder takes it again without waiting.
    void Lock() override;
    // Gives up one hold; the section is free when every hold has been given back.
    void Unlock() override;
    ~CCriticalSection() override;
    // Takes the section without waiting: true when obtained (also when the caller already holds it; pair each
    // success with Unlock), false when another thread holds it. Never blocks.
    virtual bool TryLock();

private:
    pthread_mutex_t m_Mutex;
};

} // namespace System
} // namespace Zolva
