#include "AppKit/NSApplication.h"
#include "CocoaStandIn/Settings.h"
#include "StandIn.h"

#include <atomic>
#include <deque>
#include <utility>

#include <CoreFoundation/CFRunLoop.h>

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

extern "C" {
id NSApp = nil;
}

namespace CocoaStandIn {

namespace {

id SharedApplication(id, SEL)
{
    return NSApp;
}

id KeyWindowMethod(id, SEL)
{
    return KeyWindow();
}

// The scripted steps of modal runs, first in, first out; the state of the innermost modal run.
std::deque<std::pair<void (*)(void*), void*>> s_ModalSteps;
int s_ModalDepth = 0;
bool s_StopRequested = false;
NSInteger s_StopCode = 0;

NSInteger RunModalForWindow(id, SEL, id window)
{
    if (!IsWindow(window))
    {
        Report("-[NSApplication runModalForWindow:] without a window");
        return -1001;
    }
    ObjCSend(window, "retain");
    ObjCSend<void, id>(window, "makeKeyAndOrderFront:", nil);
    ++s_ModalDepth;
    const bool outerStop = s_StopRequested;
    s_StopRequested = false;
    NSInteger result = -1001; // aborted
    for (;;)
    {
        CFRunLoopRunInMode(NSModalPanelRunLoopMode, 0, true);
        if (s_StopRequested)
        {
            result = s_StopCode;
            break;
        }
        if (s_ModalSteps.empty())
        {
            Report("-[NSApplication runModalForWindow:]: no scripted step is left, the modal run ends");
            break;
        }
        const auto step = s_ModalSteps.front();
        s_ModalSteps.pop_front();
        step.first(step.second);
        if (s_StopRequested)
        {
            result = s_StopCode;
            break;
        }
    }
    s_StopRequested = outerStop;
    --s_ModalDepth;
    ObjCSend<void>(window, "release");
    return result;
}

void StopModalWithCode(id, SEL, NSInteger code)
{
    if (s_ModalDepth == 0)
    {
        Report("-[NSApplication stopModal] without a modal run");
        return;
    }
    s_StopRequested = true;
    s_StopCode = code;
}

void StopModal(id self, SEL selector)
{
    StopModalWithCode(self, selector, -1000);
}

void AbortModal(id self, SEL selector)
{
    StopModalWithCode(self, selector, -1001);
}

// The windows alive, oldest first.
id Windows(id, SEL)
{
    const std::vector<id> windows = AllWindows();
    return ObjCSend(NewArray(windows.data(), windows.size()), "autorelease");
}

// Hands the event to its window.
void SendEventMethod(id, SEL, id event)
{
    if (!IsEvent(event))
        return;
    if (const id window = ObjCSend(event, "window"))
        ObjCSend<void, id>(window, "sendEvent:", event);
}

} // namespace

void RegisterNSApplication()
{
    const Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSApplication", 0);
    if (!cls)
    {
        Report("the class NSApplication could not be created");
        return;
    }
    class_addMethod(object_getClass(reinterpret_cast<id>(cls)), sel_registerName("sharedApplication"),
                    ObjCMethod(SharedApplication), "@@:");
    class_addMethod(cls, sel_registerName("keyWindow"), ObjCMethod(KeyWindowMethod), "@@:");
    class_addMethod(cls, sel_registerName("runModalForWindow:"), ObjCMethod(RunModalForWindow), "q@:@");
    class_addMethod(cls, sel_registerName("stopModal"), ObjCMethod(StopModal), "v@:");
    class_addMethod(cls, sel_registerName("stopModalWithCode:"), ObjCMethod(StopModalWithCode), "v@:q");
    class_addMethod(cls, sel_registerName("abortModal"), ObjCMethod(AbortModal), "v@:");
    class_addMethod(cls, sel_registerName("windows"), ObjCMethod(Windows), "@@:");
    class_addMethod(cls, sel_registerName("sendEvent:"), ObjCMethod(SendEventMethod), "v@:@");
    objc_registerClassPair(cls);
    NSApp = ObjCSend(ObjCSend(cls, "alloc"), "init");
}

} // namespace CocoaStandIn

extern "C" void CocoaStandInQueueModalStep(void (*step)(void* info), void* info)
{
    if (step)
        CocoaStandIn::s_ModalSteps.emplace_back(step, info);
}

extern "C" unsigned long CocoaStandInPendingModalSteps(void)
{
    return CocoaStandIn::s_ModalSteps.size();
}
