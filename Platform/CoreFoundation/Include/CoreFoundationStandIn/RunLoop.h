#pragma once

// What the run-loop stand-in offers beyond the platform's functions: handing work to another thread's run loop
// (the base of the Cocoa stand-in's perform-on-thread).

#include "CoreFoundation/CFRunLoop.h"

#ifdef __cplusplus
extern "C" {
#endif

// Queues the function to run once on the run loop's thread the next time that loop runs, in any mode, after
// the functions queued before it. Any thread; never runs the function inline.
void CFStandInRunLoopPerform(CFRunLoopRef loop, void (*function)(void* info), void* info);

#ifdef __cplusplus
}
#endif
