/*
 * Chooses at compile time the clock for timed condition waits and computes absolute deadlines on
 * it. InitWaitCondition and GetWaitClockTime must use the same clock, since a deadline built from
 * one clock means nothing to a condition variable that measures against another.
 */
#include "Zolva/Core/System/WaitDeadline.h"

#include <unistd.h>

namespace Zolva {
namespace System {

namespace {

#if defined(_POSIX_CLOCK_SELECTION) && _POSIX_CLOCK_SELECTION > 0 && defined(_POSIX_MONOTONIC_CLOCK) && \
    _POSIX_MONOTONIC_CLOCK >= 0
const clockid_t kWaitClock = CLOCK_MONOTONIC;
const bool kSelectClock = true;
#else
const clockid_t kWaitClock = CLOCK_REALTIME;
const bool kSelectClock = false;
#endif

} // namespace

int InitWaitCondition(pthread_cond_t& condition)
{
    // A default condition variable measures against CLOCK_REALTIME, which is what kWaitClock names
    // in this case.
    if (!kSelectClock)
        return pthread_cond_init(&condition, nullptr);
    pthread_condattr_t attributes;
    pthread_condattr_init(&attributes);
#if defined(_POSIX_CLOCK_SELECTION) && _POSIX_CLOCK_SELECTION > 0
    // The if above does not keep this call from being compiled, so the preprocessor has to leave
    // it out where clock selection is not offered.
    pthread_condattr_setclock(&attributes, kWaitClock);
#endif
    const int status = pthread_cond_init(&condition, &attributes);
    pthread_condattr_destroy(&attributes);
    return status;
}

timespec GetWaitClockTime()
{
    timespec now;
    clock_gettime(kWaitClock, &now);
    return now;
}

timespec ComputeWaitDeadline(const timespec& now, int milliseconds)
{
    const long kNanosecondsPerSecond = 1000000000L;
    timespec deadline;
    deadline.tv_sec = now.tv_sec + milliseconds / 1000;
    deadline.tv_nsec = now.tv_nsec + static_cast<long>(milliseconds % 1000) * 1000000L;
    // 2500 ms after 10 s 700000000 ns gives 12 s 1200000000 ns, carried to 13 s 200000000 ns. Both
    // parts are below one second, so one carry is enough.
    if (deadline.tv_nsec >= kNanosecondsPerSecond)
    {
        deadline.tv_nsec -= kNanosecondsPerSecond;
        deadline.tv_sec += 1;
    }
    return deadline;
}

} // namespace System
} // namespace Zolva
