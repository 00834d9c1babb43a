#pragma once

#include "Zolva/Audio/Plugin/MIDIControl/CMIDICCSetting.h"
#include "Zolva/Core/System/CMTEventProvider.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/TICaptureObject.h"

#include "RTAS/RTASTypes.h"

#include <atomic>

class CEffectProcess;

namespace ZolvaExt {
namespace RTASPlugin {

// One parameter of an instance as a capture object, joined to the host control with the same number: values set
// by the editor, scripts, MIDI or the filter go to the host (converted through the parameter's automation
// setting and position mapper), values the host sets come back without echo. The effect process owns the adapters
// (one per input and output parameter) and sets them up before sharing them.
//
// Threads: the value is atomic and the three events are thread-safe providers whose listeners run on the calling
// thread. SetValue, SetFromHost, BeginCapture and EndCapture notify and may wait for a listener list; the audio
// thread's writers (SetValueFromDSP, PublishValue) never wait: a notification that cannot run at once is made by
// the next write. No lock of its own.
class CRTASParamAdapter : public virtual Zolva::DataModel::TICaptureObject<double, Zolva::DataModel::Objects::IConstParamInfo>
{
public:
    CRTASParamAdapter();
    ~CRTASParamAdapter() override;

    CRTASParamAdapter(const CRTASParamAdapter&) = delete;
    CRTASParamAdapter& operator=(const CRTASParamAdapter&) = delete;

    Zolva::Core::IEventProvider& GetValueChangedEvent() override;
    double GetValue() const override;
    const Zolva::DataModel::Objects::IConstParamInfo& GetInfo() const override;
    const Zolva::DataModel::Objects::IConstParamInfo& GetInfo() override;
    // A new value from the editor, a script, MIDI or a state: held to the descriptor's range and valid values
    // (HoldParamValue), stored, sent to the host (bracketed by a touch and a release when the host is there) and
    // notified; nothing when it equals the stored value or is NaN.
    void SetValue(double value) override;
    // Starts a gesture: touches the host control once; nothing during a gesture.
    void BeginCapture() override;
    // Ends a gesture: releases the host control; nothing without one.
    void EndCapture() override;
    Zolva::Core::IEventProvider& GetBeginCaptureEvent() override;
    Zolva::Core::IEventProvider& GetEndCaptureEvent() override;
    bool IsCaptured() const override;

    // The host value of a parameter value, and back.
    int32_t ToHostValue(double value) const;
    double FromHostValue(int32_t hostValue) const;
    // Audio thread: a filter output sent to the host as a plain update (no gesture), or as a gesture.
    void SetValueFromDSP(double value);
    void PublishValue(double value);
    // The host's write: ignored when it equals the host value of the stored value (the host's echo of a value
    // just sent), else stored and notified.
    void SetFromHost(int32_t hostValue);
    int GetControlIndex() const { return m_ControlIndex; }

    void SetOwner(CEffectProcess* owner) { m_pOwner = owner; }
    // Copies the descriptor and resets the value to its default.
    void SetParamInfo(const Zolva::DataModel::Objects::IConstParamInfo& info);
    // Not owned; null maps through the parameter's whole range.
    void SetAutomationSetting(const Zolva::Audio::Plugin::IMIDICCSetting* setting);
    void SetControlIndex(int index) { m_ControlIndex = index; }

private:
    // Stores a changed value, sends it to the host and notifies (waiting for the listener list only with wait).
    void Apply(double value, bool gesture, bool wait);
    void NotifyValueChanged(bool wait);
    const Zolva::Audio::Plugin::IMIDICCSetting& GetSetting() const;

    int m_ControlIndex;
    CEffectProcess* m_pOwner;
    Zolva::DataModel::Objects::CParamInfo m_Info;
    const Zolva::Audio::Plugin::IMIDICCSetting* m_pSetting;
    // The setting used without one: the descriptor's whole range, linear.
    Zolva::Audio::Plugin::CMIDICCSetting m_FullRange;
    Zolva::System::CMTEventProvider m_ValueChangedEvent;
    Zolva::System::CMTEventProvider m_BeginCaptureEvent;
    Zolva::System::CMTEventProvider m_EndCaptureEvent;
    std::atomic<bool> m_Capturing;
    std::atomic<double> m_Value;
    std::atomic<bool> m_NotificationPending;
};

} // namespace RTASPlugin
} // namespace ZolvaExt
