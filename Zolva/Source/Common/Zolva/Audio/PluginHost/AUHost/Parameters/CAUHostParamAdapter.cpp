/*
 * Ties one unit parameter to the framework's value and capture events through the Audio Unit event
 * system. Reads and writes go directly to the unit, and each write or gesture made here is then
 * announced to that system. The announcement returns through the adapter's own listener, which
 * fires the framework's events, so changes made here and in the unit's editor take the same path.
 * Connect must bind a unit before any of this has an effect.
 */
#include "Zolva/Audio/PluginHost/AUHost/Parameters/CAUHostParamAdapter.h"

#include <Carbon/CarbonEvents.h>
#include <CoreFoundation/CFRunLoop.h>

#include <cstring>

namespace Zolva {
namespace Audio {
namespace AUHost {

namespace {

const AudioUnitEventType kAUHostParamEventTypes[] = {kAudioUnitEvent_ParameterValueChange,
                                                     kAudioUnitEvent_BeginParameterChangeGesture,
                                                     kAudioUnitEvent_EndParameterChangeGesture};

} // namespace

CAUHostParamAdapter::CAUHostParamAdapter()
    : m_Instance(nullptr), m_Identifier(0), m_Listener(nullptr), m_Info(*this)
{
}

CAUHostParamAdapter::~CAUHostParamAdapter()
{
    // The listener holds a raw pointer to this adapter, so it has to go before the members its
    // callback uses.
    if (m_Listener)
        AUListenerDispose(m_Listener);
}

void CAUHostParamAdapter::Connect(AudioUnit instance, AudioUnitParameterID identifier)
{
    // The old listener is removed before the binding changes, so it cannot report the former
    // parameter as the new one.
    if (m_Listener)
    {
        AUListenerDispose(m_Listener);
        m_Listener = nullptr;
    }
    m_Instance = instance;
    m_Identifier = identifier;
    // Disconnecting ends here, so the descriptor keeps what it last read.
    if (!m_Instance)
        return;
    CFRunLoopRef mainLoop = static_cast<CFRunLoopRef>(GetCFRunLoopFromEventLoop(GetMainEventLoop()));
    if (AUEventListenerCreate(&CAUHostParamAdapter::OnUnitEvent, this, mainLoop, kCFRunLoopDefaultMode, 0.05f, 0.05f,
                              &m_Listener) == noErr &&
        m_Listener)
    {
        for (AudioUnitEventType type : kAUHostParamEventTypes)
        {
            AudioUnitEvent event;
            // Clears the whole event, as only the type and the parameter are filled in.
            std::memset(&event, 0, sizeof(event));
            event.mEventType = type;
            event.mArgument.mParameter = AudioUnitParameter{m_Instance, m_Identifier, kAudioUnitScope_Global, 0};
            AUEventListenerAddEventType(m_Listener, nullptr, &event);
        }
    }
    else
        m_Listener = nullptr;
    // Runs even when no listener could be made: values can still be read and written, but no
    // events arrive.
    m_Info.Read();
}

void CAUHostParamAdapter::OnUnitEvent(void* userData, void*, const AudioUnitEvent* event, UInt64,
                                      AudioUnitParameterValue)
{
    CAUHostParamAdapter* parameter = static_cast<CAUHostParamAdapter*>(userData);
    if (!parameter || !event)
        return;
    switch (event->mEventType)
    {
    case kAudioUnitEvent_ParameterValueChange: parameter->m_ValueChangedEvent.Notify(); break;
    case kAudioUnitEvent_BeginParameterChangeGesture:
        // For a gesture begun in the unit's editor this is where the flag gets set. For one begun
        // by BeginCapture it is set already, and the event must still fire, so the answer is not
        // tested.
        parameter->SetCapturedFlag(true);
        parameter->NotifyCaptureEvent(true);
        break;
    case kAudioUnitEvent_EndParameterChangeGesture:
        parameter->SetCapturedFlag(false);
        parameter->NotifyCaptureEvent(false);
        break;
    default: break;
    }
}

void CAUHostParamAdapter::Notify(AudioUnitEventType type)
{
    AudioUnitEvent event;
    std::memset(&event, 0, sizeof(event));
    event.mEventType = type;
    event.mArgument.mParameter = AudioUnitParameter{m_Instance, m_Identifier, kAudioUnitScope_Global, 0};
    // No sending listener is named, so none is left out, and this adapter's own listener hears the
    // event as well.
    AUEventListenerNotify(nullptr, nullptr, &event);
}

Core::IEventProvider& CAUHostParamAdapter::GetValueChangedEvent() { return m_ValueChangedEvent; }

double CAUHostParamAdapter::GetValue() const
{
    if (!m_Instance)
        return 0.0;
    AudioUnitParameterValue value = 0.0f;
    if (AudioUnitGetParameter(m_Instance, m_Identifier, kAudioUnitScope_Global, 0, &value) != noErr)
        return 0.0;
    return value;
}

const DataModel::Objects::IConstParamInfo& CAUHostParamAdapter::GetInfo() const { return m_Info; }

const DataModel::Objects::IConstParamInfo& CAUHostParamAdapter::GetInfo() { return m_Info; }

void CAUHostParamAdapter::SetValue(double value)
{
    // The unit keeps floats, and the comparison is in double: 0.5 reads back equal and is not
    // written twice, while 0.1 has no exact float and is written and announced again.
    if (!m_Instance || value == GetValue())
        return;
    AudioUnitSetParameter(m_Instance, m_Identifier, kAudioUnitScope_Global, 0, static_cast<AudioUnitParameterValue>(value),
                          0);
    Notify(kAudioUnitEvent_ParameterValueChange);
}

void CAUHostParamAdapter::BeginCapture()
{
    // The flag answers true only when it changes, so a repeated begin sends no second event.
    if (SetCapturedFlag(true))
        Notify(kAudioUnitEvent_BeginParameterChangeGesture);
}

void CAUHostParamAdapter::EndCapture()
{
    if (SetCapturedFlag(false))
        Notify(kAudioUnitEvent_EndParameterChangeGesture);
}

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
