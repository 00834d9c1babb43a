/*
 * Host time is the monotonic clock counted in nanoseconds, so both conversions return their
 * argument unchanged.
 */
#include "AudioUnit/HostTime.h"

#include <time.h>

extern "C" {

UInt64 AudioGetCurrentHostTime(void)
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<UInt64>(now.tv_sec) * 1000000000ull + static_cast<UInt64>(now.tv_nsec);
}

UInt64 AudioConvertHostTimeToNanos(UInt64 hostTime)
{
    return hostTime;
}

UInt64 AudioConvertNanosToHostTime(UInt64 nanos)
{
    return nanos;
}

} // extern "C"
