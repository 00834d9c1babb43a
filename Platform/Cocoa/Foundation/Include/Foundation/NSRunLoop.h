#pragma once

#include "Foundation/NSObject.h"

#include <CoreFoundation/CFRunLoop.h>

// The calling thread's run loop: +currentRunLoop (one object per thread) and -getCFRunLoop.
struct NSRunLoop : NSObject
{
};
