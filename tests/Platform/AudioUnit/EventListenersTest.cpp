/*
 * Checks how parameter events travel from a unit or a notifier to listener callbacks on the main
 * run loop. The fixture opens a test effect and registers a listener that appends each event to
 * m_Delivered. A test posts events, runs the loop through Pump, and compares what arrived. Nothing
 * is delivered until the loop runs, so a test can check the state between posting and delivery.
 * The tests must run on the main thread, whose loop they pump.
 */
#include <AudioUnit/AudioUnitUtilities.h>
#include <AudioUnitStandIn/Settings.h>
#include <CoreFoundation/CFRunLoop.h>

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "TestUnits/AUTestBundleAccess.h"

namespace {

struct Delivered
{
    AudioUnitEventType type;
    AudioUnitParameterID parameter;
    float value;
    void* object;
};

void Collect(void* userData, void* object, const AudioUnitEvent* event, UInt64, AudioUnitParameterValue value)
{
    // userData is the vector given when the listener was created. The fields are copied out, so
    // the entries do not depend on the event after the callback returns.
    static_cast<std::vector<Delivered>*>(userData)->push_back(
        Delivered{event->mEventType, event->mArgument.mParameter.mParameterID, value, object});
}

// Runs the main run loop (this thread's) in the default mode for the given time.
void Pump(double seconds)
{
    // The false argument keeps the loop running for the whole time instead of returning after the
    // first handled source, so several events can arrive in one call.
    CFRunLoopRunInMode(kCFRunLoopDefaultMode, seconds, false);
}

// An opened test effect with two parameters and a listener registered for all three events of parameter 7.
class AUEventListenerFixture : public ::testing::Test
{
protected:
    AUEventListenerFixture()
    {
        // The folder and the unit's setup come first, because the open below finds the effect
        // through the one and the effect is configured by the other.
        AudioUnitStandInSetComponentsFolder(AU_TEST_COMPONENTS_FOLDER);
        AUTestUnitSetup& setup = ResetAUTestBundle().units[kAUTestEffect];
        setup.parameterCount = 2;
        setup.parameters[0].id = 7;
        setup.parameters[1].id = 9;
        // This is an index into the parameters, not an id: index 0 is the parameter with id 7.
        setup.gestureParameter = 0;
        setup.gestureValueCount = 3;
        setup.gestureValues[0] = 0.25f;
        setup.gestureValues[1] = 0.5f;
        setup.gestureValues[2] = 0.75f;
        ComponentDescription effect = {kAudioUnitType_Effect, 0, 0, 0, 0};
        EXPECT_EQ(noErr, OpenComponent(FindNextComponent(nullptr, &effect), &m_Unit));
        // Both times are 0.05 s, the notification interval and the value granularity. The pumps of
        // 0.1 s and more in the tests are long enough to cover them.
        EXPECT_EQ(noErr, AUEventListenerCreate(Collect, &m_Delivered, CFRunLoopGetMain(), kCFRunLoopDefaultMode, 0.05f,
                                               0.05f, &m_Listener));
        // The fixture itself is registered as the object, so a test can recognise its own
        // registration in a delivered event.
        for (AudioUnitEventType type : {kAudioUnitEvent_ParameterValueChange, kAudioUnitEvent_BeginParameterChangeGesture,
                                        kAudioUnitEvent_EndParameterChangeGesture})
            EXPECT_EQ(noErr, AUEventListenerAddEventType(m_Listener, this, &Event(type, 7)));
    }
    ~AUEventListenerFixture() override
    {
        // The listener goes before the unit it watches. Tests that dispose of either one
        // themselves set the member to null, which keeps it from being released twice here.
        if (m_Listener)
            AUListenerDispose(m_Listener);
        if (m_Unit)
            CloseComponent(m_Unit);
        AudioUnitStandInSetComponentsFolder(nullptr);
    }
    // Fills and returns the one shared m_Event, so the reference holds a given event only until
    // the next call.
    const AudioUnitEvent& Event(AudioUnitEventType type, AudioUnitParameterID parameter)
    {
        m_Event.mEventType = type;
        m_Event.mArgument.mParameter = AudioUnitParameter{m_Unit, parameter, kAudioUnitScope_Global, 0};
        return m_Event;
    }

    AudioUnit m_Unit = nullptr;
    AUEventListenerRef m_Listener = nullptr;
    std::vector<Delivered> m_Delivered;
    AudioUnitEvent m_Event{};
};

} // namespace

TEST_F(AUEventListenerFixture, GestureOfTheUnitArrivesOnTheRunLoopInOrderWithValueChangesMerged)
{
    // Reported from another thread, as a unit's editor or audio thread would.
    std::thread([] { EXPECT_NE(nullptr, AUTestBundleControl("gesture")); }).join();
    // The thread has been joined, so the events are already posted; they still wait for this
    // thread's loop.
    EXPECT_TRUE(m_Delivered.empty());
    Pump(0.2);
    // The gesture posts a begin, the values 0.25, 0.5 and 0.75, and an end. The three values merge
    // into the last one, which leaves three events, with the value kept between begin and end.
    ASSERT_EQ(3u, m_Delivered.size());
    EXPECT_EQ(kAudioUnitEvent_BeginParameterChangeGesture, m_Delivered[0].type);
    EXPECT_EQ(kAudioUnitEvent_ParameterValueChange, m_Delivered[1].type);
    EXPECT_EQ(0.75f, m_Delivered[1].value);
    EXPECT_EQ(kAudioUnitEvent_EndParameterChangeGesture, m_Delivered[2].type);
    for (const Delivered& event : m_Delivered)
    {
        EXPECT_EQ(7u, event.parameter);
        EXPECT_EQ(this, event.object);
    }
}

TEST_F(AUEventListenerFixture, OtherParametersTheSenderAndOtherModesGetNothing)
{
    // Nobody listens to parameter 9, so this succeeds without a delivery.
    EXPECT_EQ(noErr, AUEventListenerNotify(nullptr, nullptr, &Event(kAudioUnitEvent_ParameterValueChange, 9)));
    // The listener named as the sender is left out of its own notification, although it is
    // registered for parameter 7.
    EXPECT_EQ(noErr, AUEventListenerNotify(m_Listener, nullptr, &Event(kAudioUnitEvent_ParameterValueChange, 7)));
    CFStringRef otherMode = CFStringCreateWithCString(nullptr, "OtherMode", kCFStringEncodingUTF8);
    EXPECT_EQ(noErr, AUEventListenerNotify(nullptr, nullptr, &Event(kAudioUnitEvent_BeginParameterChangeGesture, 7)));
    // The listener belongs to the default mode, so running the loop in another mode leaves the
    // begin event waiting. The pump below then delivers it.
    CFRunLoopRunInMode(otherMode, 0.1, false);
    CFRelease(otherMode);
    EXPECT_TRUE(m_Delivered.empty());
    Pump(0.1);
    ASSERT_EQ(1u, m_Delivered.size());
    EXPECT_EQ(kAudioUnitEvent_BeginParameterChangeGesture, m_Delivered[0].type);
    // A property change is not accepted as a posted event, unlike the three parameter events.
    EXPECT_EQ(paramErr, AUEventListenerNotify(nullptr, nullptr, &Event(kAudioUnitEvent_PropertyChange, 7)));
}

TEST_F(AUEventListenerFixture, DisposedListenersAndClosedUnitsDeliverNothing)
{
    // The event is posted while the unit is still open; closing the unit before the loop runs must
    // drop it.
    EXPECT_EQ(noErr, AUEventListenerNotify(nullptr, nullptr, &Event(kAudioUnitEvent_ParameterValueChange, 7)));
    EXPECT_EQ(noErr, CloseComponent(m_Unit));
    m_Unit = nullptr;
    Pump(0.1);
    EXPECT_TRUE(m_Delivered.empty());

    // The count covers the whole process, so the test compares it with its value before the
    // disposal instead of a fixed number.
    const long listeners = AudioUnitStandInListenerCount();
    EXPECT_EQ(noErr, AUListenerDispose(m_Listener));
    EXPECT_EQ(listeners - 1, AudioUnitStandInListenerCount());
    // A listener that has already been disposed of is recognised and refused.
    EXPECT_EQ(paramErr, AUListenerDispose(m_Listener));
    m_Listener = nullptr;
    // Creating a listener without a callback fails and leaves the reference null.
    EXPECT_EQ(paramErr, AUEventListenerCreate(nullptr, nullptr, CFRunLoopGetMain(), kCFRunLoopDefaultMode, 0.05f, 0.05f,
                                              &m_Listener));
    EXPECT_EQ(nullptr, m_Listener);
}

namespace {

// Lets the callback reach its own listener and count its calls.
struct SelfDisposing
{
    AUEventListenerRef listener = nullptr;
    int calls = 0;
};

void DisposeOnFirst(void* userData, void*, const AudioUnitEvent*, UInt64, AudioUnitParameterValue)
{
    SelfDisposing* state = static_cast<SelfDisposing*>(userData);
    ++state->calls;
    // The listener is destroyed while its own callback is still running, so delivery must not
    // touch it once the callback returns.
    AUListenerDispose(state->listener);
}

} // namespace

TEST_F(AUEventListenerFixture, CallbackMayDisposeOfItsOwnListener)
{
    SelfDisposing state;
    // A zero interval and granularity ask for delivery without delay, so a short pump is enough.
    ASSERT_EQ(noErr, AUEventListenerCreate(DisposeOnFirst, &state, CFRunLoopGetMain(), kCFRunLoopDefaultMode, 0.0f,
                                           0.0f, &state.listener));
    for (AudioUnitEventType type : {kAudioUnitEvent_BeginParameterChangeGesture, kAudioUnitEvent_EndParameterChangeGesture})
        EXPECT_EQ(noErr, AUEventListenerAddEventType(state.listener, nullptr, &Event(type, 9)));
    // Both events are waiting when the loop starts. The first callback disposes of the listener,
    // so the second event must be dropped and the count stays at 1.
    EXPECT_EQ(noErr, AUEventListenerNotify(nullptr, nullptr, &Event(kAudioUnitEvent_BeginParameterChangeGesture, 9)));
    EXPECT_EQ(noErr, AUEventListenerNotify(nullptr, nullptr, &Event(kAudioUnitEvent_EndParameterChangeGesture, 9)));
    Pump(0.05);
    EXPECT_EQ(1, state.calls);
}
