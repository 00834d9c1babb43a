#pragma once

#include "CoreFoundation/CFBase.h"

typedef double CFTimeInterval;
typedef CFTimeInterval CFAbsoluteTime;

#ifdef __cplusplus
extern "C" {
#endif

// Seconds since 1 January 2001, 00:00 UTC, from the system clock.
CFAbsoluteTime CFAbsoluteTimeGetCurrent(void);

#ifdef __cplusplus
}
#endif
