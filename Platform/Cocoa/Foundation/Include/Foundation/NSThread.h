#pragma once

#include "Foundation/NSObject.h"

// Threads: +currentThread (one object per thread, for the process's life), +mainThread (the thread that loaded
// the stand-in), +isMainThread, -isMainThread. Every NSObject also answers
// -performSelector:onThread:withObject:waitUntilDone:: the message (no result, the object as argument) is sent
// on the thread the next time its run loop runs (CFRunLoopRunInMode, any mode), after the performs handed to it
// before; receiver and object are retained until then. With wait, the caller blocks until the message ran;
// waiting for the calling thread itself sends the message at once.
struct NSThread : NSObject
{
};
