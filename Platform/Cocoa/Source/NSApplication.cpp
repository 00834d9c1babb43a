#include "AppKit/NSApplication.h"
#include "CocoaStandIn/Settings.h"
#include "StandIn.h"

#include <atomic>

namespace {

std::atomic<bool> s_ApplicationLoaded(false);

} // namespace

extern "C" BOOL NSApplicationLoad(void)
{
    CocoaStandIn::RegisterClasses();
    s_ApplicationLoaded.store(true);
    return YES;
}

extern "C" BOOL CocoaStandInIsApplicationLoaded(void)
{
    return s_ApplicationLoaded.load() ? YES : NO;
}
