/*
 * Carries parameter changes and gestures from whoever notifies them to the listeners registered
 * for that parameter. Notifying puts an event in the queue of each matching listener except the
 * sender, and a run-loop timer owned by each listener later empties its queue into the callback.
 * The registry holds the listeners by number through shared pointers, so a listener can be
 * disposed while its own callback runs. Plug-in code and callbacks are called outside the lock,
 * which is not recursive and would deadlock if they came back into these functions.
 */
#include "AudioUnit/AudioUnitUtilities.h"
#include "AudioUnit/HostTime.h"
#include "AudioUnitStandIn/Settings.h"
#include "StandIn.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

struct AUListenerBase
{
    struct Registration
    {
        void* m_Object;
        AudioUnitEvent m_Event;
    };
    struct Pending
    {
        void* m_Object;
        AudioUnitEvent m_Event;
        UInt64 m_HostTime;
        AudioUnitParameterValue m_Value;
    };

    // The registry key, and what the timer carries instead of a pointer.
    long m_Id;
    AUEventListenerProc m_Proc;
    void* m_UserData;
    CFRunLoopTimerRef m_Timer;
    // Atomic because Deliver reads it between callbacks without holding the lock.
    std::atomic<bool> m_Disposed{false};
    // Guarded by the registry lock.
    std::vector<Registration> m_Registrations;
    std::vector<Pending> m_Queue;
};

namespace {

// One lock for the listener registry, every registration and every queue; callbacks run without it.
std::mutex s_ListenersLock;
std::map<long, std::shared_ptr<AUListenerBase>>* s_Listeners = new std::map<long, std::shared_ptr<AUListenerBase>>;
long s_NextId = 1;

bool SameParameter(const AudioUnitParameter& a, const AudioUnitParameter& b)
{
    return a.mAudioUnit == b.mAudioUnit && a.mParameterID == b.mParameterID && a.mScope == b.mScope &&
           a.mElement == b.mElement;
}

bool IsParameterEvent(const AudioUnitEvent& event)
{
    // Relies on the order of the event types: value change, begin gesture and end gesture come
    // first. Only these keep an AudioUnitParameter in mArgument, which the rest of the code reads.
    return event.mEventType <= kAudioUnitEvent_EndParameterChangeGesture;
}

// The run-loop timer of a listener: delivers its queue, in order, as long as the listener is not disposed.
void Deliver(CFRunLoopTimerRef, void* info)
{
    std::shared_ptr<AUListenerBase> listener;
    std::vector<AUListenerBase::Pending> pending;
    {
        std::lock_guard<std::mutex> lock(s_ListenersLock);
        // The timer's info is the listener's number, so a timer that fires after disposal finds no
        // entry instead of following a dead pointer.
        auto found = s_Listeners->find(static_cast<long>(reinterpret_cast<intptr_t>(info)));
        if (found == s_Listeners->end())
            return;
        listener = found->second;
        // The shared pointer keeps the listener alive during the callbacks, and the swap takes the
        // whole queue at once. Events notified from a callback land in the emptied queue and wait
        // for a later turn of the timer.
        pending.swap(listener->m_Queue);
    }
    for (const AUListenerBase::Pending& event : pending)
    {
        // Checked before each event, since a callback may dispose its own listener: if the first
        // of three events does so, the other two are not delivered.
        if (listener->m_Disposed.load())
            return;
        listener->m_Proc(listener->m_UserData, event.m_Object, &event.m_Event, event.m_HostTime, event.m_Value);
    }
}

} // namespace

namespace AUStandIn {

void DropListenerEvents(AudioUnit unit)
{
    std::lock_guard<std::mutex> lock(s_ListenersLock);
    for (auto& entry : *s_Listeners)
    {
        auto& queue = entry.second->m_Queue;
        // Matches on the unit alone, so events for any of its parameters go. Registrations for the
        // unit stay.
        queue.erase(std::remove_if(queue.begin(), queue.end(),
                                   [unit](const AUListenerBase::Pending& event) {
                                       return event.m_Event.mArgument.mParameter.mAudioUnit == unit;
                                   }),
                    queue.end());
    }
}

} // namespace AUStandIn

extern "C" {

long AudioUnitStandInListenerCount(void)
{
    std::lock_guard<std::mutex> lock(s_ListenersLock);
    return static_cast<long>(s_Listeners->size());
}

// The caller gets a plain pointer while the registry owns the listener, so it has to be given back
// through AUListenerDispose. The granularity is ignored: a change is queued however small it is.
OSStatus AUEventListenerCreate(AUEventListenerProc proc, void* userData, CFRunLoopRef runLoop, CFStringRef runLoopMode,
                               Float32 notificationInterval, Float32 valueChangeGranularity,
                               AUEventListenerRef* outListener)
{
    (void)valueChangeGranularity;
    if (!outListener)
        return paramErr;
    *outListener = nullptr;
    // Written as a negated comparison so that a NaN interval is refused along with negative ones.
    if (!proc || !runLoop || !runLoopMode || !(notificationInterval >= 0.0f))
        return paramErr;
    std::shared_ptr<AUListenerBase> listener = std::make_shared<AUListenerBase>();
    listener->m_Proc = proc;
    listener->m_UserData = userData;
    {
        std::lock_guard<std::mutex> lock(s_ListenersLock);
        listener->m_Id = s_NextId++;
        // Registered before the timer is created, so that the first delivery can find the
        // listener.
        s_Listeners->emplace(listener->m_Id, listener);
    }
    // A zero interval delivers at every turn of the run loop (every millisecond at most).
    const CFTimeInterval interval = notificationInterval > 0.001f ? notificationInterval : 0.001;
    CFRunLoopTimerContext context = {0, reinterpret_cast<void*>(static_cast<intptr_t>(listener->m_Id)), nullptr,
                                     nullptr, nullptr};
    // The timer first fires one interval from now and then repeats. The listener keeps this
    // reference and releases it on disposal.
    listener->m_Timer =
        CFRunLoopTimerCreate(nullptr, CFAbsoluteTimeGetCurrent() + interval, interval, 0, 0, Deliver, &context);
    CFRunLoopAddTimer(runLoop, listener->m_Timer, runLoopMode);
    *outListener = listener.get();
    return noErr;
}

OSStatus AUEventListenerAddEventType(AUEventListenerRef listener, void* object, const AudioUnitEvent* event)
{
    if (!listener || !event || !IsParameterEvent(*event))
        return paramErr;
    std::lock_guard<std::mutex> lock(s_ListenersLock);
    // Duplicates are not filtered. With the same object registered twice for an event, a gesture
    // is queued twice, while a value change is folded into one entry by the merging in
    // AUEventListenerNotify.
    listener->m_Registrations.push_back(AUListenerBase::Registration{object, *event});
    return noErr;
}

OSStatus AUEventListenerRemoveEventType(AUEventListenerRef listener, void* object, const AudioUnitEvent* event)
{
    if (!listener || !event || !IsParameterEvent(*event))
        return paramErr;
    std::lock_guard<std::mutex> lock(s_ListenersLock);
    auto& registrations = listener->m_Registrations;
    // Removes every registration that equals the given one in object, event type and parameter;
    // finding none still answers noErr. Events already queued are still delivered.
    registrations.erase(std::remove_if(registrations.begin(), registrations.end(),
                                       [&](const AUListenerBase::Registration& registration) {
                                           return registration.m_Object == object &&
                                                  registration.m_Event.mEventType == event->mEventType &&
                                                  SameParameter(registration.m_Event.mArgument.mParameter,
                                                                event->mArgument.mParameter);
                                       }),
                        registrations.end());
    return noErr;
}

OSStatus AUEventListenerNotify(AUEventListenerRef sendingListener, void* sendingObject, const AudioUnitEvent* event)
{
    (void)sendingObject;
    if (!event || !IsParameterEvent(*event))
        return paramErr;
    const AudioUnitParameter& parameter = event->mArgument.mParameter;
    AudioUnitParameterValue value = 0.0f;
    // The event carries no value, so the current one is read from the unit, before the lock is
    // taken because this runs plug-in code. Gestures, and changes whose value cannot be read,
    // carry 0.
    if (event->mEventType == kAudioUnitEvent_ParameterValueChange &&
        AudioUnitGetParameter(parameter.mAudioUnit, parameter.mParameterID, parameter.mScope, parameter.mElement,
                              &value) != noErr)
        value = 0.0f;
    const UInt64 now = AudioGetCurrentHostTime();
    std::lock_guard<std::mutex> lock(s_ListenersLock);
    for (auto& entry : *s_Listeners)
    {
        AUListenerBase& listener = *entry.second;
        // The sender is skipped so that it does not hear its own change; a null sender leaves
        // nobody out.
        if (&listener == sendingListener)
            continue;
        for (const AUListenerBase::Registration& registration : listener.m_Registrations)
        {
            if (registration.m_Event.mEventType != event->mEventType ||
                !SameParameter(registration.m_Event.mArgument.mParameter, parameter))
                continue;
            // A value change right after a value change of the same parameter replaces it.
            auto last = std::find_if(listener.m_Queue.rbegin(), listener.m_Queue.rend(),
                                     [&](const AUListenerBase::Pending& pending) {
                                         return pending.m_Object == registration.m_Object &&
                                                SameParameter(pending.m_Event.mArgument.mParameter, parameter);
                                     });
            // The search runs from the back, so it finds the newest entry for this object and
            // parameter, whatever its type. Values 0.5 then 0.7 become one entry with 0.7, kept at
            // its old place. With a begin gesture between them the newest entry is the gesture, so
            // 0.7 is queued separately and the order survives.
            if (event->mEventType == kAudioUnitEvent_ParameterValueChange && last != listener.m_Queue.rend() &&
                last->m_Event.mEventType == kAudioUnitEvent_ParameterValueChange)
            {
                last->m_Value = value;
                last->m_HostTime = now;
            }
            else
                listener.m_Queue.push_back(AUListenerBase::Pending{registration.m_Object, *event, now, value});
        }
    }
    return noErr;
}

OSStatus AUListenerDispose(AUEventListenerRef listener)
{
    if (!listener)
        return paramErr;
    std::shared_ptr<AUListenerBase> owned;
    {
        std::lock_guard<std::mutex> lock(s_ListenersLock);
        auto found = s_Listeners->find(listener->m_Id);
        // Both the number and the pointer have to match the registry entry.
        if (found == s_Listeners->end() || found->second.get() != listener)
            return paramErr;
        owned = found->second;
        s_Listeners->erase(found);
    }
    // Taking the entry out of the registry stops future deliveries; the flag stops one already
    // under way. The local shared pointer keeps the listener alive until its timer is released.
    owned->m_Disposed.store(true);
    CFRunLoopTimerInvalidate(owned->m_Timer);
    CFRelease(owned->m_Timer);
    return noErr;
}

} // extern "C"
