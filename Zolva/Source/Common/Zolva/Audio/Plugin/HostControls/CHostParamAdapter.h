#pragma once

#include "Zolva/Audio/Plugin/MIDIControl/CMIDICCSetting.h"
#include "Zolva/Core/Core/Capture/TCapture.h"
#include "Zolva/Core/System/CMTEventProvider.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/TICaptureObject.h"

#include <atomic>
#include <cstdint>

namespace Zolva {
namespace Audio {
namespace Plugin {

// One parameter of an instance as a capture object joined to one host control, whatever the host standard: values
// set by the editor, scripts, MIDI or the filter go to the host through the three hooks a host adapter overrides
// (SendToHost, TouchHost, ReleaseHost), values the host sets come back without echo. A host control holds a 32-bit
// control value from 0 to kMaximumHostValue, the parameter's normalised position (through its automation setting
// and position mapper) rounded onto that grid; every host adapter maps its host's values through that grid, so
// that the same host setting gives the same parameter value in every host standard. The owning adapter sets the
// descriptor, the setting and the control before sharing the object.
//
// The gesture is the capture protocol of Core::TCapture over thread-safe events; a gesture touches or releases the
// host control between the change of the flag and the notification.
//
// Threads: the value and the captured flag are atomic and the three events are thread-safe providers whose
// listeners run on the calling thread. SetValue, SetFromHost(wait), BeginCapture and EndCapture notify and may wait
// for a listener list; the audio thread's writers (SetValueFromDSP, PublishValue, SetFromHost without waiting,
// RetryNotification) never wait: a notification that cannot run at once is made by the next write or retry. No
// lock of its own; nothing here allocates after construction.
class CHostParamAdapter : public virtual DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>,
                          public Core::TCapture<System::CMTEventProvider>
{
    typedef Core::TCapture<System::CMTEventProvider> Capture;

public:
    // The largest host control value.
    static const int32_t kMaximumHostValue = 0x7fffffff;

    CHostParamAdapter();
    ~CHostParamAdapter() override;

    CHostParamAdapter(const CHostParamAdapter&) = delete;
    CHostParamAdapter& operator=(const CHostParamAdapter&) = delete;

    Core::IEventProvider& GetValueChangedEvent() override;
    double GetValue() const override;
    const DataModel::Objects::IConstParamInfo& GetInfo() const override;
    const DataModel::Objects::IConstParamInfo& GetInfo() override;
    // A new value from the editor, a script, MIDI or a state: held to the descriptor's range and valid values
    // (HoldParamValue), stored, sent to the host (as a gesture) and notified; nothing when it equals the stored
    // value or is NaN.
    void SetValue(double value) override;
    // Starts a gesture: sets the flag, touches the host control, then notifies; nothing during a gesture.
    void BeginCapture() override;
    // Ends a gesture: clears the flag, releases the host control, then notifies; nothing without one.
    void EndCapture() override;
    using Capture::GetBeginCaptureEvent;
    using Capture::GetEndCaptureEvent;
    using Capture::IsCaptured;

    // The host control value of a parameter value, and back (held to the descriptor).
    int32_t ToHostValue(double value) const;
    double FromHostValue(int32_t hostValue) const;
    // The host control value nearest to a normalised position (0 to 1, clamped; NaN gives 0), and back.
    static int32_t PositionToHostValue(double position);
    static double HostValueToPosition(int32_t hostValue);

    // Audio thread: a filter output sent to the host as a plain update (no gesture), or as a gesture.
    void SetValueFromDSP(double value);
    void PublishValue(double value);
    // The host's write: ignored when it equals the host value of the stored value (the host's echo of a value
    // just sent), else stored and notified; wait says whether the notification may wait for the listener list
    // (false on the audio thread).
    void SetFromHost(int32_t hostValue, bool wait = true);
    // Audio thread: makes a notification that an earlier write could not make at once; nothing when none waits.
    void RetryNotification();

    // Copies the descriptor and resets the value to its default.
    void SetParamInfo(const DataModel::Objects::IConstParamInfo& info);
    // Not owned; null maps through the parameter's whole range.
    void SetAutomationSetting(const IMIDICCSetting* setting);

protected:
    // The host adapter's side, called with the new host value after the value is stored and before the
    // notification, on the writer's thread: gesture says whether the host should record it as a user's change
    // (true) or take it as a plain update (false). May not wait when called from the audio thread's writers.
    virtual void SendToHost(int32_t hostValue, bool gesture) = 0;
    virtual void TouchHost() = 0;
    virtual void ReleaseHost() = 0;

private:
    // Stores a changed value, sends it to the host and notifies (waiting for the listener list only with wait).
    void Apply(double value, bool gesture, bool wait);
    void NotifyValueChanged(bool wait);
    const IMIDICCSetting& GetSetting() const;

    DataModel::Objects::CParamInfo m_Info;
    const IMIDICCSetting* m_pSetting;
    // The setting used without one: the descriptor's whole range, linear.
    CMIDICCSetting m_FullRange;
    System::CMTEventProvider m_ValueChangedEvent;
    std::atomic<double> m_Value;
    std::atomic<bool> m_NotificationPending;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
