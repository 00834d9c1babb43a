#pragma once

#include <pthread.h>
#include <time.h>

namespace Zolva {
namespace System {

// Helpers shared by the events' timed waits. The deadlines are absolute times on the clock that the events'
// condition variables measure against: the monotonic clock where the platform lets a condition variable use it
// (so a change of the time of day neither shortens nor stretches a wait), else the time of day.

// Initialises a condition variable that measures its timed waits against the wait clock. Returns the status of
// the initialisation (0 on success).
int InitWaitCondition(pthread_cond_t& condition);

// The current time on the wait clock.
timespec GetWaitClockTime();

// The deadline that lies milliseconds (not negative) after now: whole seconds are added to the seconds, the rest
// to the nanoseconds, with one carry into the seconds. A time-out of 0 gives a deadline that has already passed.
timespec ComputeWaitDeadline(const timespec& now, int milliseconds);

} // namespace System
} // namespace Zolva
