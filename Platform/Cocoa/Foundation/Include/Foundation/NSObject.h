#pragma once

#include "Foundation/NSObjCRuntime.h"

// The root class. Instances answer +alloc, +class, -init, -retain, -release, -autorelease, -retainCount,
// -dealloc, -class and -isKindOfClass:; the class answers +conformsToProtocol: (the class or a superclass adopts the
// protocol) and +instancesRespondToSelector:. The retain count starts at 1 with +alloc; the last -release sends
// -dealloc. Retain and release may be sent from any thread.
struct NSObject : objc_object
{
};
