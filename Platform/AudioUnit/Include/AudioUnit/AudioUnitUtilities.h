#pragma once

// Parameter event listeners. A listener is created for a run loop and mode; events notified for the parameters it
// has registered are queued and delivered to its callback on that run loop's thread, while the loop runs in that
// mode, at most once per notification interval (a timer of that interval). Consecutive value changes of one
// parameter waiting in a listener's queue are delivered as one (the latest value). The value delivered with a value
// change is the parameter's value when it was notified. Notifying, adding, removing and disposing may happen on any
// thread; a callback may dispose of its own listener (the rest of its queue is then dropped).

#include <CoreFoundation/CFRunLoop.h>

#include "AudioUnit/AUComponent.h"

typedef UInt32 AudioUnitEventType;
enum
{
    kAudioUnitEvent_ParameterValueChange = 0,
    kAudioUnitEvent_BeginParameterChangeGesture = 1,
    kAudioUnitEvent_EndParameterChangeGesture = 2,
    kAudioUnitEvent_PropertyChange = 3
};

struct AudioUnitParameter
{
    AudioUnit mAudioUnit;
    AudioUnitParameterID mParameterID;
    AudioUnitScope mScope;
    AudioUnitElement mElement;
};

struct AudioUnitProperty
{
    AudioUnit mAudioUnit;
    AudioUnitPropertyID mPropertyID;
    AudioUnitScope mScope;
    AudioUnitElement mElement;
};

struct AudioUnitEvent
{
    AudioUnitEventType mEventType;
    union
    {
        AudioUnitParameter mParameter;
        AudioUnitProperty mProperty;
    } mArgument;
};

typedef struct AUListenerBase* AUEventListenerRef;
typedef AUEventListenerRef AUParameterListenerRef;

typedef void (*AUEventListenerProc)(void* inCallbackRefCon, void* inObject, const AudioUnitEvent* inEvent,
                                    UInt64 inEventHostTime, AudioUnitParameterValue inParameterValue);

#ifdef __cplusplus
extern "C" {
#endif

// A new listener delivering on the run loop in the mode. paramErr for a null procedure, run loop or mode, or a
// negative interval.
OSStatus AUEventListenerCreate(AUEventListenerProc proc, void* userData, CFRunLoopRef runLoop, CFStringRef runLoopMode,
                               Float32 notificationInterval, Float32 valueChangeGranularity,
                               AUEventListenerRef* outListener);
// Registers the listener for one parameter event type (property events are not implemented: paramErr); `object`
// is handed back with each delivery.
OSStatus AUEventListenerAddEventType(AUEventListenerRef listener, void* object, const AudioUnitEvent* event);
OSStatus AUEventListenerRemoveEventType(AUEventListenerRef listener, void* object, const AudioUnitEvent* event);
// Queues the event for every listener registered for it, except the sending listener.
OSStatus AUEventListenerNotify(AUEventListenerRef sendingListener, void* sendingObject, const AudioUnitEvent* event);
// Stops the listener and frees it; nothing more is delivered.
OSStatus AUListenerDispose(AUEventListenerRef listener);

#ifdef __cplusplus
}
#endif
