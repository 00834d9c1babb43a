#include "FoundationStandIn.h"
#include "StandIn/StandInReport.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace CocoaStandIn {

void RegisterFoundationClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Comes first: NSArray's registration, for one, looks NSObject up by name as its
        // superclass.
        RegisterNSObject();
        RegisterNSString();
        RegisterNSArray();
        RegisterNSAutoreleasePool();
        RegisterNSNotificationCenter();
        RegisterNSThread();
        RegisterNSNumber();
    });
}

STANDIN_DEFINE_REPORT("Cocoa")

std::ptrdiff_t IvarOffset(Class cls, const char* name)
{
    const Ivar ivar = class_getInstanceVariable(cls, name);
    if (!ivar)
    {
        Report("class %s has no instance variable %s", class_getName(cls), name);
        return 0;
    }
    return ivar_getOffset(ivar);
}

namespace {

// The classes exist as soon as the library is loaded, as they do on the real platform.
struct LoadTimeRegistration
{
    LoadTimeRegistration() { RegisterFoundationClasses(); }
} s_LoadTimeRegistration;

} // namespace

} // namespace CocoaStandIn

extern "C" void CocoaStandInReportUnanswered(id receiver, SEL selector)
{
    const Class cls = object_getClass(receiver);
    // A class as receiver has a metaclass as its class, so an unknown foo sent to NSArray prints
    // +[NSArray foo].
    CocoaStandIn::Report("%c[%s %s] is not implemented", class_isMetaClass(cls) ? '+' : '-',
                         class_getName(cls), sel_getName(selector));
}
