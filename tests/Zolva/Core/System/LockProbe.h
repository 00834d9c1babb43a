#pragma once

// Asks another thread for a critical section, for the tests of the locks: whether a thread other than the
// caller's could take it at this moment.

#include "Zolva/Core/System/CCriticalSection.h"

#include <thread>

namespace ZolvaTest {

// True when a new thread's TryLock takes the section (which that thread then gives back at once).
inline bool TryLockOnOtherThread(Zolva::System::CCriticalSection& section)
{
    bool obtained = false;
    std::thread other([&] {
        obtained = section.TryLock();
        if (obtained)
            section.Unlock();
    });
    other.join();
    return obtained;
}

} // namespace ZolvaTest
