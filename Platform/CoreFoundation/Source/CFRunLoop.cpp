/*
 * Runs timers and posted functions on the thread that calls CFRunLoopRunInMode. Each thread gets
 * one run loop on first use, and other threads reach it by changing its state under m_Lock and
 * signalling m_Wake. Each round of a run looks for a stop request, then posted functions, then the
 * earliest due timer, and only then sleeps until the next fire date or the deadline. Callbacks run
 * without the lock, so they may call back into these functions or start a nested run. Each mode
 * list holds one reference to each of its timers.
 */
#include "CoreFoundation/CFRunLoop.h"
#include "CoreFoundationStandIn/RunLoop.h"
#include "Objects.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

struct CFStandInRunLoopTimer : CFStandInObject
{
    CFStandInRunLoopTimer() : CFStandInObject(kOther) {}
    // Seconds on the CFAbsoluteTimeGetCurrent scale.
    CFAbsoluteTime m_FireDate = 0;
    // Zero or less makes a timer that fires once.
    CFTimeInterval m_Interval = 0;
    CFRunLoopTimerCallBack m_Callout = nullptr;
    void* m_Info = nullptr;
    // Goes from true to false and never back; an invalid timer cannot be added again.
    bool m_Valid = true;
};

struct CFStandInRunLoop : CFStandInObject
{
    CFStandInRunLoop() : CFStandInObject(kOther) { m_Immortal = true; }

    // Guards the members below.
    std::mutex m_Lock;
    std::condition_variable m_Wake;
    // Timers by mode name; each entry holds one reference.
    std::map<std::string, std::vector<CFRunLoopTimerRef>> m_Timers;
    // Function and argument, called once each in the order they were posted, whatever the mode.
    std::deque<std::pair<void (*)(void*), void*>> m_Performs;
    // Stays set until a run consumes it, so a stop requested while nothing runs ends the next run
    // at once.
    bool m_Stop = false;
    std::vector<std::string> m_Modes; // of the running (nested) runs, innermost last
};

namespace {

const char* const kCommonModes = "kCFRunLoopCommonModes";

std::mutex s_LoopsLock;
// Every run loop ever made; run loops live for the whole process.
std::vector<CFStandInRunLoop*>& Loops()
{
    // Never deleted, so it stays usable while other static objects are destroyed at exit.
    static std::vector<CFStandInRunLoop*>* s_Loops = new std::vector<CFStandInRunLoop*>;
    return *s_Loops;
}

thread_local CFStandInRunLoop* t_Loop = nullptr;

CFStandInRunLoop* CurrentLoop()
{
    if (!t_Loop)
    {
        t_Loop = new CFStandInRunLoop;
        std::lock_guard<std::mutex> lock(s_LoopsLock);
        Loops().push_back(t_Loop);
    }
    return t_Loop;
}

// Runs during static initialisation and makes the loop of the thread that does it, normally the
// main thread, the main loop. It has to stay below the lock, the list and t_Loop.
CFStandInRunLoop* s_MainLoop = CurrentLoop();

CFStandInRunLoop* Loop(CFRunLoopRef loop)
{
    return const_cast<CFStandInRunLoop*>(loop);
}

// A null mode gives an empty name. CFRunLoopRunInMode refuses that name, while Unschedule takes it
// as all modes.
std::string ModeName(CFStringRef mode)
{
    const char* text = mode ? CFStringGetCStringPtr(mode, kCFStringEncodingUTF8) : nullptr;
    return text ? text : "";
}

// Removes the timer from the mode's list (all modes for an empty name); the references go to the caller.
int Unschedule(CFStandInRunLoop* loop, CFRunLoopTimerRef timer, const std::string& mode)
{
    int removed = 0;
    for (auto& entry : loop->m_Timers)
    {
        if (!mode.empty() && entry.first != mode)
            continue;
        auto& timers = entry.second;
        const auto end = std::remove(timers.begin(), timers.end(), timer);
        // Counted before the erase, because each entry removed leaves the caller one reference to
        // release.
        removed += static_cast<int>(timers.end() - end);
        timers.erase(end, timers.end());
    }
    return removed;
}

// The earliest valid timer of the mode (or of the common modes), or null.
CFRunLoopTimerRef NextTimer(CFStandInRunLoop* loop, const std::string& mode)
{
    CFRunLoopTimerRef next = nullptr;
    // Timers in the common modes take part in a run of any mode. For equal fire dates the first
    // one found wins, so the run's own mode goes before the common modes.
    for (const char* name : {mode.c_str(), kCommonModes})
    {
        const auto found = loop->m_Timers.find(name);
        if (found == loop->m_Timers.end())
            continue;
        for (CFRunLoopTimerRef timer : found->second)
            if (timer->m_Valid && (!next || timer->m_FireDate < next->m_FireDate))
                next = timer;
    }
    return next;
}

bool IsScheduled(CFStandInRunLoop* loop, CFRunLoopTimerRef timer)
{
    for (const auto& entry : loop->m_Timers)
        if (std::find(entry.second.begin(), entry.second.end(), timer) != entry.second.end())
            return true;
    return false;
}

} // namespace

extern "C" {

const CFStringRef kCFRunLoopDefaultMode = CFStringCreateWithCString(nullptr, "kCFRunLoopDefaultMode",
                                                                   kCFStringEncodingUTF8);
const CFStringRef kCFRunLoopCommonModes = CFStringCreateWithCString(nullptr, kCommonModes, kCFStringEncodingUTF8);

CFAbsoluteTime CFAbsoluteTimeGetCurrent(void)
{
    // 978307200 seconds lie between the Unix epoch and 1 January 2001.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count() - 978307200.0;
}

CFRunLoopRef CFRunLoopGetCurrent(void)
{
    return CurrentLoop();
}

CFRunLoopRef CFRunLoopGetMain(void)
{
    return s_MainLoop;
}

// Returns after the timeout, a stop request or, if asked, the first batch of posted functions. A
// mode without timers does not end the run early: it waits for the deadline. Timers do not count
// as a handled source.
SInt32 CFRunLoopRunInMode(CFStringRef modeName, CFTimeInterval seconds, Boolean returnAfterSourceHandled)
{
    CFStandInRunLoop* loop = CurrentLoop();
    const std::string mode = ModeName(modeName);
    if (mode.empty())
    {
        CFStandIn::Report("CFRunLoopRunInMode: no mode given");
        return kCFRunLoopRunFinished;
    }
    // The limit of 1e9 seconds keeps the conversion to clock ticks within range, and a negative
    // time counts as 0. The steady clock keeps the timeout independent of changes to the system
    // time.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(std::max(0.0, std::min(seconds, 1e9))));
    std::unique_lock<std::mutex> lock(loop->m_Lock);
    loop->m_Modes.push_back(mode);
    SInt32 result = kCFRunLoopRunTimedOut;
    for (;;)
    {
        if (loop->m_Stop)
        {
            // Cleared by the run that sees it, so with nested runs one stop ends only the
            // innermost.
            loop->m_Stop = false;
            result = kCFRunLoopRunStopped;
            break;
        }
        if (!loop->m_Performs.empty())
        {
            std::deque<std::pair<void (*)(void*), void*>> performs;
            // Taking the whole queue lets the functions run without the lock. Anything they post
            // lands in the fresh queue and waits for the next round.
            performs.swap(loop->m_Performs);
            lock.unlock();
            for (const auto& perform : performs)
                perform.first(perform.second);
            lock.lock();
            if (returnAfterSourceHandled)
            {
                result = kCFRunLoopRunHandledSource;
                break;
            }
            // Starts over so that a stop requested by one of the functions is seen before any
            // timer fires.
            continue;
        }
        const CFAbsoluteTime now = CFAbsoluteTimeGetCurrent();
        CFRunLoopTimerRef timer = NextTimer(loop, mode);
        if (timer && timer->m_FireDate <= now)
        {
            // The callback may remove or invalidate the timer, which releases the references of
            // the mode lists; this one keeps the object alive until the end of the block.
            CFRetain(timer);
            lock.unlock();
            timer->m_Callout(timer, timer->m_Info);
            lock.lock();
            if (timer->m_Interval > 0)
            {
                CFAbsoluteTime next = timer->m_FireDate + timer->m_Interval;
                const CFAbsoluteTime after = CFAbsoluteTimeGetCurrent();
                // Keeps to the original rhythm and skips missed dates. Fire date 10, interval 2
                // and a callback that ends at 15.1 step through 12 and 14 to 16.
                while (next <= after)
                    next += timer->m_Interval;
                timer->m_FireDate = next;
            }
            else
            {
                timer->m_Valid = false;
                // A timer that fires once leaves all modes of this loop. These releases are
                // harmless under the lock, because the reference taken above remains.
                for (int n = Unschedule(loop, timer, std::string()); n > 0; --n)
                    CFRelease(timer);
            }
            // This may be the last reference, so the timer is destroyed outside the lock.
            lock.unlock();
            CFRelease(timer);
            lock.lock();
            continue;
        }
        // Tested only when nothing is ready, so a run of 0 seconds still handles posted functions
        // and due timers before it returns.
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        auto wake = deadline;
        if (timer)
        {
            // Turns the distance on the wall clock into a point on the steady clock. With a timer
            // due in 0.25 seconds and a deadline 2 seconds away the wait ends after 0.25.
            const auto due = std::chrono::steady_clock::now() +
                             std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                 std::chrono::duration<double>(timer->m_FireDate - now));
            wake = std::min(wake, due);
        }
        // Releases the lock while it sleeps. The reason for waking does not matter, since the next
        // round checks everything again.
        loop->m_Wake.wait_until(lock, wake);
    }
    loop->m_Modes.pop_back();
    return result;
}

void CFRunLoopStop(CFRunLoopRef loop)
{
    if (!loop)
        return;
    std::lock_guard<std::mutex> lock(Loop(loop)->m_Lock);
    Loop(loop)->m_Stop = true;
    Loop(loop)->m_Wake.notify_all();
}

// Only makes a waiting run look at its state again; it does not end the run.
void CFRunLoopWakeUp(CFRunLoopRef loop)
{
    if (!loop)
        return;
    std::lock_guard<std::mutex> lock(Loop(loop)->m_Lock);
    Loop(loop)->m_Wake.notify_all();
}

CFStringRef CFRunLoopCopyCurrentMode(CFRunLoopRef loop)
{
    if (!loop)
        return nullptr;
    std::lock_guard<std::mutex> lock(Loop(loop)->m_Lock);
    if (Loop(loop)->m_Modes.empty())
        return nullptr;
    // The innermost run is the last entry. The caller owns the string, and an idle loop gives
    // null.
    return CFStringCreateWithCString(nullptr, Loop(loop)->m_Modes.back().c_str(), kCFStringEncodingUTF8);
}

CFRunLoopTimerRef CFRunLoopTimerCreate(CFAllocatorRef allocator, CFAbsoluteTime fireDate, CFTimeInterval interval,
                                       CFOptionFlags, CFIndex, CFRunLoopTimerCallBack callout,
                                       CFRunLoopTimerContext* context)
{
    if (allocator || !callout)
    {
        CFStandIn::Report("CFRunLoopTimerCreate: %s", allocator ? "another allocator is not implemented" : "no callout");
        return nullptr;
    }
    CFStandInRunLoopTimer* timer = new CFStandInRunLoopTimer;
    timer->m_FireDate = fireDate;
    timer->m_Interval = interval;
    timer->m_Callout = callout;
    // Only the info pointer is taken from the context, so what it points to must stay valid for as
    // long as the timer can fire.
    timer->m_Info = context ? context->info : nullptr;
    return timer;
}

void CFRunLoopAddTimer(CFRunLoopRef loop, CFRunLoopTimerRef timer, CFStringRef mode)
{
    if (!loop || !timer || !timer->m_Valid)
        return;
    const std::string name = ModeName(mode);
    std::lock_guard<std::mutex> lock(Loop(loop)->m_Lock);
    auto& timers = Loop(loop)->m_Timers[name];
    // A second add to the same mode changes nothing, which keeps it at one reference per mode.
    if (std::find(timers.begin(), timers.end(), timer) != timers.end())
        return;
    CFRetain(timer);
    timers.push_back(timer);
    // A waiting run may have to wake earlier for the new timer, so it must work out its wait
    // again.
    Loop(loop)->m_Wake.notify_all();
}

void CFRunLoopRemoveTimer(CFRunLoopRef loop, CFRunLoopTimerRef timer, CFStringRef mode)
{
    if (!loop || !timer)
        return;
    int removed = 0;
    {
        std::lock_guard<std::mutex> lock(Loop(loop)->m_Lock);
        removed = Unschedule(Loop(loop), timer, ModeName(mode));
    }
    // Released after the lock is dropped, as the last one may destroy the timer. A null mode
    // removes the timer from all modes of the loop.
    for (; removed > 0; --removed)
        CFRelease(timer);
}

Boolean CFRunLoopContainsTimer(CFRunLoopRef loop, CFRunLoopTimerRef timer, CFStringRef mode)
{
    if (!loop || !timer)
        return false;
    std::lock_guard<std::mutex> lock(Loop(loop)->m_Lock);
    // Looks in the named mode alone; a timer added to the common modes is not found under another
    // name.
    const auto found = Loop(loop)->m_Timers.find(ModeName(mode));
    return found != Loop(loop)->m_Timers.end() &&
           std::find(found->second.begin(), found->second.end(), timer) != found->second.end();
}

void CFRunLoopTimerInvalidate(CFRunLoopTimerRef timer)
{
    if (!timer)
        return;
    std::vector<CFStandInRunLoop*> loops;
    {
        std::lock_guard<std::mutex> lock(s_LoopsLock);
        // Works on a copy so that s_LoopsLock is not held while the lock of a loop is taken.
        loops = Loops();
    }
    for (CFStandInRunLoop* loop : loops)
    {
        int removed = 0;
        {
            std::lock_guard<std::mutex> lock(loop->m_Lock);
            timer->m_Valid = false;
            if (IsScheduled(loop, timer))
                removed = Unschedule(loop, timer, std::string());
        }
        // The caller needs a reference of its own, since the timer is still used after these
        // releases.
        for (; removed > 0; --removed)
            CFRelease(timer);
    }
    timer->m_Valid = false;
}

Boolean CFRunLoopTimerIsValid(CFRunLoopTimerRef timer)
{
    return timer && timer->m_Valid;
}

CFAbsoluteTime CFRunLoopTimerGetNextFireDate(CFRunLoopTimerRef timer)
{
    // During the callback this is still the date that is being fired, because the run moves it on
    // afterwards.
    return timer ? timer->m_FireDate : 0;
}

CFTimeInterval CFRunLoopTimerGetInterval(CFRunLoopTimerRef timer)
{
    return timer ? timer->m_Interval : 0;
}

// Can be called from any thread; the function runs later on the thread that runs the loop. The
// info pointer is passed through as it is and has to stay valid until then.
void CFStandInRunLoopPerform(CFRunLoopRef loop, void (*function)(void* info), void* info)
{
    if (!loop || !function)
        return;
    std::lock_guard<std::mutex> lock(Loop(loop)->m_Lock);
    Loop(loop)->m_Performs.emplace_back(function, info);
    Loop(loop)->m_Wake.notify_all();
}

} // extern "C"
