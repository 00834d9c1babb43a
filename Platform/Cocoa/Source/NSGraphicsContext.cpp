/*
 * Builds the NSGraphicsContext class at run time and keeps a current context for each thread.
 * Drawing code is bracketed by PushGraphicsContext and PopGraphicsContext, between which
 * currentContext returns an object wrapping the given port and its flipped flag.
 * RegisterNSGraphicsContext must run before the first push.
 */
#include "AppKit/NSGraphicsContext.h"
#include "StandIn.h"

namespace CocoaStandIn {

namespace {

Class s_Class = Nil;
std::ptrdiff_t s_PortOffset = 0;
std::ptrdiff_t s_FlippedOffset = 0;
thread_local id t_Current = nil;

void*& Port(id self)
{
    return *static_cast<void**>(IvarAddress(self, s_PortOffset));
}

BOOL& Flipped(id self)
{
    return *static_cast<BOOL*>(IvarAddress(self, s_FlippedOffset));
}

id CurrentContext(id, SEL)
{
    return t_Current;
}

void* GraphicsPort(id self, SEL)
{
    return Port(self);
}

BOOL IsFlipped(id self, SEL)
{
    return Flipped(self);
}

} // namespace

// The new context is owned by t_Current until the matching pop. The caller keeps the returned
// previous context and passes it to that pop, so nested pushes unwind in reverse order on the same
// thread.
id PushGraphicsContext(void* port, bool flipped)
{
    const id context = ObjCSend(ObjCSend(s_Class, "alloc"), "init");
    Port(context) = port;
    Flipped(context) = flipped ? YES : NO;
    const id previous = t_Current;
    t_Current = context;
    return previous;
}

// Releases the context of the matching push, not the one passed in, which merely becomes current
// again.
void PopGraphicsContext(id previous)
{
    const id current = t_Current;
    t_Current = previous;
    ObjCSend<void>(current, "release");
}

void RegisterNSGraphicsContext()
{
    const Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSGraphicsContext", 0);
    if (!cls)
    {
        Report("the class NSGraphicsContext could not be created");
        return;
    }
    AddIvar<void*>(cls, "_port", "^v");
    AddIvar<BOOL>(cls, "_flipped", "C");
    class_addMethod(object_getClass(reinterpret_cast<id>(cls)), sel_registerName("currentContext"),
                    ObjCMethod(CurrentContext), "@@:");
    class_addMethod(cls, sel_registerName("graphicsPort"), ObjCMethod(GraphicsPort), "^v@:");
    class_addMethod(cls, sel_registerName("isFlipped"), ObjCMethod(IsFlipped), "C@:");
    objc_registerClassPair(cls);
    s_Class = cls;
    s_PortOffset = IvarOffset(cls, "_port");
    s_FlippedOffset = IvarOffset(cls, "_flipped");
}

} // namespace CocoaStandIn
