/*
 * Builds NSThread and NSRunLoop at run time as thin objects around CoreFoundation run loops, and
 * adds performSelector:onThread:withObject:waitUntilDone: to NSObject. Each thread gets its
 * objects when it first asks for them, through thread-local variables, and they are kept for the
 * whole process. A perform is packed into an SPerform, queued on the target thread's run loop and
 * carried out there by RunPerform, which wakes the sender if it waits. RegisterNSThread must run
 * on the main thread, after NSObject is registered.
 */
#include "Foundation/NSRunLoop.h"
#include "Foundation/NSThread.h"
#include "FoundationStandIn.h"

#include <CoreFoundationStandIn/RunLoop.h>

#include <condition_variable>
#include <mutex>
#include <vector>

namespace CocoaStandIn {

namespace {

Class s_ThreadClass = Nil;
Class s_RunLoopClass = Nil;
std::ptrdiff_t s_ThreadLoopOffset = 0;
std::ptrdiff_t s_RunLoopLoopOffset = 0;

// The thread and run-loop objects of every thread that asked, kept for the whole process.
std::mutex s_ObjectsLock;
std::vector<id>& KeptObjects()
{
    // Allocated and never deleted, so that no destructor clears the list at process exit while
    // other threads may still use it.
    static std::vector<id>* s_Objects = new std::vector<id>;
    return *s_Objects;
}

thread_local id t_Thread = nil;
thread_local id t_RunLoop = nil;
id s_MainThread = nil;

const void*& LoopOf(id object, std::ptrdiff_t offset)
{
    return *static_cast<const void**>(IvarAddress(object, offset));
}

// Must be called on the thread that the object is to stand for, because it records the run loop of
// the calling thread. The reference from alloc is never given up.
id NewKept(Class cls, std::ptrdiff_t offset)
{
    const id object = ObjCSend(ObjCSend(cls, "alloc"), "init");
    LoopOf(object, offset) = CFRunLoopGetCurrent();
    std::lock_guard<std::mutex> lock(s_ObjectsLock);
    KeptObjects().push_back(object);
    return object;
}

id CurrentThread(id, SEL)
{
    if (!t_Thread)
        t_Thread = NewKept(s_ThreadClass, s_ThreadLoopOffset);
    return t_Thread;
}

id MainThread(id, SEL)
{
    return s_MainThread;
}

BOOL ClassIsMainThread(id, SEL)
{
    // Goes through CurrentThread rather than t_Thread, which is still nil on a thread that has not
    // asked for its object.
    return CurrentThread(nil, nullptr) == s_MainThread ? YES : NO;
}

BOOL IsMainThread(id self, SEL)
{
    return self == s_MainThread ? YES : NO;
}

id ObjectReturningSelf(id self, SEL)
{
    return self;
}

id CurrentRunLoop(id, SEL)
{
    if (!t_RunLoop)
        t_RunLoop = NewKept(s_RunLoopClass, s_RunLoopLoopOffset);
    return t_RunLoop;
}

CFRunLoopRef GetCFRunLoop(id self, SEL)
{
    return static_cast<CFRunLoopRef>(LoopOf(self, s_RunLoopLoopOffset));
}

// One queued message and its completion state. Who deletes it depends on m_Wait: RunPerform when
// nobody waits, otherwise the waiting sender.
struct SPerform
{
    id m_Receiver;
    SEL m_Selector;
    id m_Argument;
    bool m_Wait;
    bool m_Done = false;
    std::mutex m_Lock;
    std::condition_variable m_Finished;
};

void RunPerform(void* info)
{
    SPerform* perform = static_cast<SPerform*>(info);
    ObjCSend<void, id>(perform->m_Receiver, perform->m_Selector, perform->m_Argument);
    // Balances the retains made in PerformOnThread, which keep both objects alive until the
    // message has been sent.
    ObjCSend<void>(perform->m_Argument, "release");
    ObjCSend<void>(perform->m_Receiver, "release");
    // Without a waiter nobody else holds the record, so it is deleted here.
    if (!perform->m_Wait)
    {
        delete perform;
        return;
    }
    // Setting the flag and notifying under the lock keeps the waiter from returning and deleting
    // the record before notify_all is done.
    std::lock_guard<std::mutex> lock(perform->m_Lock);
    perform->m_Done = true;
    perform->m_Finished.notify_all();
}

void PerformOnThread(id self, SEL, SEL selector, id thread, id argument, BOOL wait)
{
    if (!thread || !ObjCSend<BOOL, Class>(thread, "isKindOfClass:", s_ThreadClass))
    {
        Report("-[%s performSelector:onThread:withObject:waitUntilDone:] without a thread", object_getClassName(self));
        return;
    }
    // Waiting for the own thread would block forever, as its run loop could not get to the queued
    // perform, so the message is sent directly. Without waiting, even a perform for the current
    // thread is queued.
    if (wait && thread == CurrentThread(nil, nullptr))
    {
        ObjCSend<void, id>(self, selector, argument);
        return;
    }
    SPerform* perform = new SPerform;
    perform->m_Receiver = ObjCSend(self, "retain");
    perform->m_Selector = selector;
    perform->m_Argument = ObjCSend(argument, "retain");
    perform->m_Wait = wait != NO;
    CFStandInRunLoopPerform(static_cast<CFRunLoopRef>(LoopOf(thread, s_ThreadLoopOffset)), RunPerform, perform);
    // From here on the record may already be deleted by the target thread, so the test reads the
    // parameter and not perform->m_Wait.
    if (!wait)
        return;
    {
        std::unique_lock<std::mutex> lock(perform->m_Lock);
        // The condition also covers a perform that finished before this wait began, and spurious
        // wakeups.
        perform->m_Finished.wait(lock, [&] { return perform->m_Done; });
    }
    delete perform;
}

} // namespace

void RegisterNSThread()
{
    const Class thread = objc_allocateClassPair(objc_getClass("NSObject"), "NSThread", 0);
    const Class runLoop = objc_allocateClassPair(objc_getClass("NSObject"), "NSRunLoop", 0);
    if (!thread || !runLoop)
    {
        Report("the classes NSThread and NSRunLoop could not be created");
        return;
    }
    AddIvar<void*>(thread, "_runLoop", "^v");
    const Class threadMeta = object_getClass(reinterpret_cast<id>(thread));
    class_addMethod(threadMeta, sel_registerName("currentThread"), ObjCMethod(CurrentThread), "@@:");
    class_addMethod(threadMeta, sel_registerName("mainThread"), ObjCMethod(MainThread), "@@:");
    class_addMethod(threadMeta, sel_registerName("isMainThread"), ObjCMethod(ClassIsMainThread), "C@:");
    class_addMethod(thread, sel_registerName("isMainThread"), ObjCMethod(IsMainThread), "C@:");
    // Threads and run loops live for the process.
    class_addMethod(thread, sel_registerName("retain"), ObjCMethod(ObjectReturningSelf), "@@:");
    class_addMethod(thread, sel_registerName("release"), ObjCMethod(+[](id, SEL) {}), "v@:");
    objc_registerClassPair(thread);
    s_ThreadClass = thread;
    s_ThreadLoopOffset = IvarOffset(thread, "_runLoop");

    AddIvar<void*>(runLoop, "_runLoop", "^v");
    class_addMethod(object_getClass(reinterpret_cast<id>(runLoop)), sel_registerName("currentRunLoop"),
                    ObjCMethod(CurrentRunLoop), "@@:");
    class_addMethod(runLoop, sel_registerName("getCFRunLoop"), ObjCMethod(GetCFRunLoop), "^v@:");
    objc_registerClassPair(runLoop);
    s_RunLoopClass = runLoop;
    s_RunLoopLoopOffset = IvarOffset(runLoop, "_runLoop");

    // Methods, unlike instance variables, can be added to a class that is already registered, and
    // subclasses inherit this one too.
    class_addMethod(objc_getClass("NSObject"), sel_registerName("performSelector:onThread:withObject:waitUntilDone:"),
                    ObjCMethod(PerformOnThread), "v@::@@C");
    // Makes the calling thread the main thread. It has to follow the registration above, since
    // creating the object needs s_ThreadClass and s_ThreadLoopOffset.
    s_MainThread = CurrentThread(nil, nullptr);
}

} // namespace CocoaStandIn
