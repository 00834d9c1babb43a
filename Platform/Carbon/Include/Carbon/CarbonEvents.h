#pragma once

// Event loops of the Carbon stand-in: only the main event loop and its run loop, which Carbon code uses to
// schedule work on the main thread.

#include <CoreFoundation/CFBase.h>

typedef struct OpaqueEventLoopRef* EventLoopRef;

#ifdef __cplusplus
extern "C" {
#endif

// The event loop of the process's main thread (the thread that loaded the CoreFoundation stand-in).
EventLoopRef GetMainEventLoop(void);
// The run loop under an event loop (a CFRunLoopRef); null for an unknown event loop.
CFTypeRef GetCFRunLoopFromEventLoop(EventLoopRef loop);

#ifdef __cplusplus
}
#endif
