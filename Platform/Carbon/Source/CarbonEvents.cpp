/*
 * Hands out the address of one static object as the main event loop and maps that address alone to
 * CoreFoundation's main run loop; any other pointer gets a message and null.
 */
#include "Carbon/CarbonEvents.h"

#include <CoreFoundation/CFRunLoop.h>

#include <cstdio>

struct OpaqueEventLoopRef
{
    int m_Unused;
};

namespace {

OpaqueEventLoopRef s_MainEventLoop = {0};

} // namespace

extern "C" {

EventLoopRef GetMainEventLoop(void)
{
    return &s_MainEventLoop;
}

CFTypeRef GetCFRunLoopFromEventLoop(EventLoopRef loop)
{
    if (loop != &s_MainEventLoop)
    {
        std::fprintf(stderr, "Carbon stand-in: GetCFRunLoopFromEventLoop knows only the main event loop\n");
        return nullptr;
    }
    return CFRunLoopGetMain();
}

} // extern "C"
