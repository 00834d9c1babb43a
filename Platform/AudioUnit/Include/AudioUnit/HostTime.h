#pragma once

// The host clock: nanoseconds of the monotonic clock (never goes back, unaffected by changes of the wall time).

#include "AudioUnit/MacTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

UInt64 AudioGetCurrentHostTime(void);
// Host time is already in nanoseconds: both conversions answer their argument.
UInt64 AudioConvertHostTimeToNanos(UInt64 hostTime);
UInt64 AudioConvertNanosToHostTime(UInt64 nanos);

#ifdef __cplusplus
}
#endif
