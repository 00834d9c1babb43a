#pragma once

#include "Foundation/NSObjCRuntime.h"

// The root class. Instances answer +alloc, +class, -init, -retain, -release, -autorelease, -retainCount,
// -dealloc, -class and -isKindOfClass:. The retain count starts at 1 with +alloc; the last -release sends
// -dealloc. Retain and release may be sent from any thread.
struct NSObject : objc_object
{
};
