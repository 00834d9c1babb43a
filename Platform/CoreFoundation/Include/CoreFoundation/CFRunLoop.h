#pragma once

#include "CoreFoundation/CFDate.h"
#include "CoreFoundation/CFString.h"

// Run loops, one per thread (created when a thread first asks for its own), and run-loop timers. A timer is
// scheduled in named modes of a run loop; it fires only while its run loop runs in one of them
// (CFRunLoopRunInMode), on that run loop's thread. Scheduling, removing and invalidating may be done from any
// thread; the run loop holds a reference to each timer it schedules, and to a firing timer for the duration of
// its callout, so a callout may remove or release its own timer.

typedef const struct CFStandInRunLoop* CFRunLoopRef;
typedef struct CFStandInRunLoopTimer* CFRunLoopTimerRef;
typedef int32_t SInt32;

typedef void (*CFRunLoopTimerCallBack)(CFRunLoopTimerRef timer, void* info);

struct CFRunLoopTimerContext
{
    CFIndex version;
    void* info;
    const void* (*retain)(const void* info);
    void (*release)(const void* info);
    CFStringRef (*copyDescription)(const void* info);
};

enum
{
    kCFRunLoopRunFinished = 1,
    kCFRunLoopRunStopped = 2,
    kCFRunLoopRunTimedOut = 3,
    kCFRunLoopRunHandledSource = 4
};

#ifdef __cplusplus
extern "C" {
#endif

extern const CFStringRef kCFRunLoopDefaultMode;
// A timer scheduled in the common modes fires in every mode.
extern const CFStringRef kCFRunLoopCommonModes;

CFRunLoopRef CFRunLoopGetCurrent(void);
// The run loop of the thread that loaded the stand-in (the process's main thread).
CFRunLoopRef CFRunLoopGetMain(void);
// Runs the calling thread's run loop in the mode: performs handed to it (CoreFoundationStandIn/RunLoop.h) run in
// any mode, timers of the mode fire when due. Returns kCFRunLoopRunStopped after CFRunLoopStop,
// kCFRunLoopRunHandledSource after a perform when returnAfterSourceHandled, else kCFRunLoopRunTimedOut when the
// seconds have passed. Runs may nest (a callout may run the loop in another mode).
SInt32 CFRunLoopRunInMode(CFStringRef mode, CFTimeInterval seconds, Boolean returnAfterSourceHandled);
// Makes the innermost running CFRunLoopRunInMode of the run loop return; a stop sent while it is not running
// ends its next run at once. Any thread.
void CFRunLoopStop(CFRunLoopRef loop);
void CFRunLoopWakeUp(CFRunLoopRef loop);
// The mode of the innermost run, or null when the loop is not running.
CFStringRef CFRunLoopCopyCurrentMode(CFRunLoopRef loop);

CFRunLoopTimerRef CFRunLoopTimerCreate(CFAllocatorRef allocator, CFAbsoluteTime fireDate, CFTimeInterval interval,
                                       CFOptionFlags flags, CFIndex order, CFRunLoopTimerCallBack callout,
                                       CFRunLoopTimerContext* context);
void CFRunLoopAddTimer(CFRunLoopRef loop, CFRunLoopTimerRef timer, CFStringRef mode);
void CFRunLoopRemoveTimer(CFRunLoopRef loop, CFRunLoopTimerRef timer, CFStringRef mode);
Boolean CFRunLoopContainsTimer(CFRunLoopRef loop, CFRunLoopTimerRef timer, CFStringRef mode);
// Removes the timer from every mode of every run loop; it never fires again.
void CFRunLoopTimerInvalidate(CFRunLoopTimerRef timer);
Boolean CFRunLoopTimerIsValid(CFRunLoopTimerRef timer);
CFAbsoluteTime CFRunLoopTimerGetNextFireDate(CFRunLoopTimerRef timer);
CFTimeInterval CFRunLoopTimerGetInterval(CFRunLoopTimerRef timer);

#ifdef __cplusplus
}
#endif
