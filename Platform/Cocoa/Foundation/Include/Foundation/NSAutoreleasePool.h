#pragma once

#include "Foundation/NSObject.h"

// A pool of autoreleased objects. Pools form a stack per thread: -init pushes the new pool, -autorelease
// adds to the top pool of the sending thread, and -release (or -drain) of a pool first drains the pools above
// it, then releases its objects in the order they were added (objects autoreleased meanwhile are released
// too) and frees the pool. A pool cannot be retained or autoreleased. Autoreleasing with no pool in place
// prints a message and leaks the object.
struct NSAutoreleasePool : NSObject
{
};
