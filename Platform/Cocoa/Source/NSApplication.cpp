/*
 * Emulates the AppKit application object on the plain Objective-C runtime, with modal runs that
 * can be driven by queued steps instead of a person. The extern "C" functions at the end fill the
 * queues, and runModalForWindow: takes one step per round until something asks it to stop.
 * Stopping only sets a flag and a code, which the loop reads after the run loop or a step has
 * returned. Action messages pass through sendAction:to:from:, which picks the receiver. The queues
 * and modal state are plain globals without a lock, so they belong to one thread.
 * RegisterNSApplication must run before NSApp or the mode names are used.
 */
#include "AppKit/NSApplication.h"
#include "CocoaStandIn/ApplicationSettings.h"
#include "StandIn.h"

#include <atomic>
#include <deque>
#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

#include <CoreFoundation/CFRunLoop.h>

extern "C" {
CFStringRef NSModalPanelRunLoopMode = nullptr;
CFStringRef NSEventTrackingRunLoopMode = nullptr;
}

namespace {

// Atomic, so another thread may ask for it; set only after the classes are registered, so a reader
// that sees true can rely on them.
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
// Stays nil until RegisterNSApplication has registered the class and made the one instance.
id NSApp = nil;
double NSAppKitVersionNumber = 1038.36;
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
// Rises and falls together with s_ModalWindows, so it equals that vector's size; zero means a stop
// request has no run to end.
int s_ModalDepth = 0;
std::vector<id> s_ModalWindows; // of the running modal runs, innermost last; not retained here
bool s_StopRequested = false;
// Means something only while s_StopRequested is true.
NSInteger s_StopCode = 0;

// Returns the code given to the stop call, or -1001 when the window is invalid or the steps run
// out. Runs may nest: a step or a run loop callback can start another one, which then takes the
// following steps from the same queue.
NSInteger RunModalForWindow(id, SEL, id window)
{
    if (!IsWindow(window))
    {
        Report("-[NSApplication runModalForWindow:] without a window");
        return -1001;
    }
    // The window list holds bare pointers, so this retain keeps the window alive even if a step
    // closes or releases it; the release after the loop balances it.
    ObjCSend(window, "retain");
    ObjCSend<void, id>(window, "makeKeyAndOrderFront:", nil);
    ++s_ModalDepth;
    s_ModalWindows.push_back(window);
    // A nested run starts with a clear flag and puts the outer value back when it ends, so
    // stopping the inner run does not end the outer one, and a stop already asked of the outer run
    // is not lost.
    const bool outerStop = s_StopRequested;
    s_StopRequested = false;
    NSInteger result = -1001; // aborted
    for (;;)
    {
        // Zero seconds means one pass over what is ready, without waiting. A timer or source in
        // this mode can thus stop the run before a step is used up.
        CFRunLoopRunInMode(NSModalPanelRunLoopMode, 0, true);
        if (s_StopRequested)
        {
            result = s_StopCode;
            break;
        }
        // A window system may let a person answer instead: its pump waits for input and delivers it.
        if (s_ModalSteps.empty() && PumpModalInteractively(window))
            continue;
        if (s_ModalSteps.empty())
        {
            Report("-[NSApplication runModalForWindow:]: no scripted step is left, the modal run ends");
            break;
        }
        const auto step = s_ModalSteps.front();
        // Removed before the call, because the step may start a nested modal run, which would
        // otherwise find the same step at the front again.
        s_ModalSteps.pop_front();
        step.first(step.second);
        // Checked right after the step, so a stop takes effect without another pass of the run
        // loop.
        if (s_StopRequested)
        {
            result = s_StopCode;
            break;
        }
    }
    s_StopRequested = outerStop;
    --s_ModalDepth;
    s_ModalWindows.pop_back();
    ObjCSend<void>(window, "release");
    return result;
}

// Only records the request; the innermost run returns later, once control is back in its loop. A
// second call before that replaces the code.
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

// The stand-in has no sheets: ending one is a call on a window that is no sheet, which changes nothing.
void EndSheet(id, SEL, id, NSInteger)
{
}

// Asks the runtime about the object's class instead of sending respondsToSelector:, so an override
// of that method has no say. Nil answers nothing.
BOOL Answers(id object, SEL action)
{
    return object && class_respondsToSelector(object_getClass(object), action);
}

// An action method takes the sender when its selector takes an argument; "stopModal" and the like take none.
void SendActionMessage(id receiver, SEL action, id sender)
{
    const char* name = sel_getName(action);
    if (name && std::strchr(name, ':'))
        ObjCSend<void, id>(receiver, action, sender);
    else
        ObjCSend<void>(receiver, action);
}

// To the target when it answers the action; without target along the key window's responder chain (first
// responder, its superviews, the window), then the application.
BOOL SendAction(id self, SEL, SEL action, id target, id sender)
{
    if (!action)
        return NO;
    // An explicit target is final: if it lacks the method the result is NO, and the responder
    // chain is not tried.
    if (target)
    {
        if (!Answers(target, action))
            return NO;
        SendActionMessage(target, action, sender);
        return YES;
    }
    const id window = KeyWindow();
    id responder = window ? ObjCSend(window, "firstResponder") : nil;
    while (responder)
    {
        if (Answers(responder, action))
        {
            SendActionMessage(responder, action, sender);
            return YES;
        }
        if (!IsView(responder))
            break;
        const id superview = ObjCSend(responder, "superview");
        // With a button inside a content view the order is button, content view, any further
        // superviews, then the window. The window is not a view, so the check above ends the walk
        // there.
        responder = superview ? superview : (responder != window ? window : nil);
    }
    if (Answers(self, action))
    {
        SendActionMessage(self, action, sender);
        return YES;
    }
    return NO;
}

// Runs the run loop in the modal-panel mode until the modal run is asked to stop or the seconds have passed.
void RunModalPanelMode(double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!s_StopRequested)
    {
        const double left = std::chrono::duration<double>(end - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            break;
        CFRunLoopRunInMode(NSModalPanelRunLoopMode, left < 0.01 ? left : 0.01, true);
    }
}

// The buttons of a view tree, depth first, back to front.
void CollectButtons(id view, std::vector<id>& buttons)
{
    if (ObjCSend<BOOL, Class>(view, "isKindOfClass:", objc_getClass("NSButton")))
        buttons.push_back(view);
    const id subviews = ObjCSend(view, "subviews");
    const NSUInteger count = ObjCSend<NSUInteger>(subviews, "count");
    for (NSUInteger i = 0; i < count; ++i)
        CollectButtons(ObjCSend<id, NSUInteger>(subviews, "objectAtIndex:", i), buttons);
}

// The parameters of the queued button presses and waits, in queue order.
struct SScriptedStep
{
    long m_Button; // -1: only wait
    double m_Seconds;
};
std::deque<SScriptedStep> s_ScriptedSteps;

void ScriptedStep(void*)
{
    if (s_ScriptedSteps.empty())
        return;
    const SScriptedStep step = s_ScriptedSteps.front();
    // Taken off before waiting, since a callback during the wait may open a nested run whose own
    // ScriptedStep needs the next entry.
    s_ScriptedSteps.pop_front();
    RunModalPanelMode(step.m_Seconds);
    if (step.m_Button < 0 || s_StopRequested)
        return;
    std::vector<id> buttons;
    if (!s_ModalWindows.empty())
        CollectButtons(ObjCSend(s_ModalWindows.back(), "contentView"), buttons);
    // Numbers start at 0, so with two buttons 0 and 1 are valid and 2 aborts the run with -1001
    // instead of leaving it waiting.
    if (static_cast<std::size_t>(step.m_Button) >= buttons.size())
    {
        Report("scripted modal step: the modal window has no button %ld (it has %zu), the modal run is aborted",
               step.m_Button, buttons.size());
        StopModalWithCode(NSApp, nullptr, -1001);
        return;
    }
    ObjCSend<void, id>(buttons[static_cast<std::size_t>(step.m_Button)], "performClick:", nil);
}

// The windows alive, oldest first.
id Windows(id, SEL)
{
    const std::vector<id> windows = AllWindows();
    // NewArray hands over a reference, which autorelease passes on to the pool, so the caller does
    // not release the array.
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
    NSModalPanelRunLoopMode = CFStringCreateWithCString(nullptr, "NSModalPanelRunLoopMode", kCFStringEncodingUTF8);
    NSEventTrackingRunLoopMode =
        CFStringCreateWithCString(nullptr, "NSEventTrackingRunLoopMode", kCFStringEncodingUTF8);
    const Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSApplication", 0);
    if (!cls)
    {
        Report("the class NSApplication could not be created");
        return;
    }
    // Added to the metaclass, which makes it a class method; the others go to the class itself. In
    // the type strings the return type comes first, then self and the selector, then the
    // arguments.
    class_addMethod(object_getClass(reinterpret_cast<id>(cls)), sel_registerName("sharedApplication"),
                    ObjCMethod(SharedApplication), "@@:");
    class_addMethod(cls, sel_registerName("keyWindow"), ObjCMethod(KeyWindowMethod), "@@:");
    class_addMethod(cls, sel_registerName("runModalForWindow:"), ObjCMethod(RunModalForWindow), "q@:@");
    class_addMethod(cls, sel_registerName("stopModal"), ObjCMethod(StopModal), "v@:");
    class_addMethod(cls, sel_registerName("stopModalWithCode:"), ObjCMethod(StopModalWithCode), "v@:q");
    class_addMethod(cls, sel_registerName("abortModal"), ObjCMethod(AbortModal), "v@:");
    class_addMethod(cls, sel_registerName("endSheet:returnCode:"), ObjCMethod(EndSheet), "v@:@q");
    class_addMethod(cls, sel_registerName("sendAction:to:from:"), ObjCMethod(SendAction), "C@::@@");
    class_addMethod(cls, sel_registerName("windows"), ObjCMethod(Windows), "@@:");
    class_addMethod(cls, sel_registerName("sendEvent:"), ObjCMethod(SendEventMethod), "v@:@");
    objc_registerClassPair(cls);
    // Comes after objc_registerClassPair, because a class may not be instantiated before it is
    // registered.
    NSApp = ObjCSend(ObjCSend(cls, "alloc"), "init");
}

} // namespace CocoaStandIn

// The info pointer is stored as it is, so it must stay valid until the step has run or the queue
// is cleared. A null step is ignored.
extern "C" void CocoaStandInQueueModalStep(void (*step)(void* info), void* info)
{
    if (step)
        CocoaStandIn::s_ModalSteps.emplace_back(step, info);
}

extern "C" unsigned long CocoaStandInPendingModalSteps(void)
{
    return CocoaStandIn::s_ModalSteps.size();
}

extern "C" void CocoaStandInQueueModalButtonPress(long button, double delaySeconds)
{
    // A negative button becomes 0, because -1 in the queue marks a plain wait; a delay of -0.5
    // becomes 0 as well.
    CocoaStandIn::s_ScriptedSteps.push_back({button < 0 ? 0 : button, delaySeconds > 0 ? delaySeconds : 0});
    CocoaStandIn::s_ModalSteps.emplace_back(&CocoaStandIn::ScriptedStep, nullptr);
}

extern "C" void CocoaStandInQueueModalWait(double seconds)
{
    CocoaStandIn::s_ScriptedSteps.push_back({-1, seconds > 0 ? seconds : 0});
    CocoaStandIn::s_ModalSteps.emplace_back(&CocoaStandIn::ScriptedStep, nullptr);
}

// Does not stop a modal run in progress; with no step left, that run ends with -1001 unless it is
// stopped or answered interactively.
extern "C" void CocoaStandInClearModalSteps(void)
{
    CocoaStandIn::s_ModalSteps.clear();
    CocoaStandIn::s_ScriptedSteps.clear();
    CocoaStandIn::ClearScriptedAnswers();
}

extern "C" id CocoaStandInModalWindow(void)
{
    return CocoaStandIn::s_ModalWindows.empty() ? nil : CocoaStandIn::s_ModalWindows.back();
}
