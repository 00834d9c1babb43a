#include "ZolvaExt/RTASPlugin/CRTASParamAdapter.h"

#include "Zolva/Audio/Plugin/MIDIControl/CMIDICCSetting.h"
#include "Zolva/Audio/Plugin/MIDIControl/MIDIValueMapping.h"
#include "Zolva/DataModel/Objects/Descriptors/HoldParamValue.h"

#include "RTAS/CEffectProcess.h"

#include <cmath>

namespace ZolvaExt {
namespace RTASPlugin {

CRTASParamAdapter::CRTASParamAdapter()
    : m_ControlIndex(0), m_pOwner(nullptr), m_pSetting(nullptr), m_Capturing(false), m_Value(0.0),
      m_NotificationPending(false)
{
}

CRTASParamAdapter::~CRTASParamAdapter() {}

Zolva::Core::IEventProvider& CRTASParamAdapter::GetValueChangedEvent()
{
    return m_ValueChangedEvent;
}

double CRTASParamAdapter::GetValue() const
{
    return m_Value.load(std::memory_order_relaxed);
}

const Zolva::DataModel::Objects::IConstParamInfo& CRTASParamAdapter::GetInfo() const
{
    return m_Info;
}

const Zolva::DataModel::Objects::IConstParamInfo& CRTASParamAdapter::GetInfo()
{
    return m_Info;
}

void CRTASParamAdapter::SetValue(double value)
{
    // From the editor, a script, MIDI or a state: held to the descriptor (NaN is ignored below).
    Apply(std::isnan(value) ? value : Zolva::DataModel::Objects::HoldParamValue(value, m_Info, GetValue()), true,
          true);
}

void CRTASParamAdapter::SetValueFromDSP(double value)
{
    Apply(value, false, false);
}

void CRTASParamAdapter::PublishValue(double value)
{
    Apply(value, true, false);
}

void CRTASParamAdapter::Apply(double value, bool gesture, bool wait)
{
    // Not a value: a parameter never holds NaN (a state text or a formula can produce one).
    if (std::isnan(value))
        return;
    if (value == m_Value.load(std::memory_order_relaxed))
    {
        if (m_NotificationPending.load(std::memory_order_relaxed))
            NotifyValueChanged(wait);
        return;
    }
    m_Value.store(value, std::memory_order_relaxed);
    if (m_pOwner)
    {
        if (gesture)
            m_pOwner->SetControlValue(m_ControlIndex, ToHostValue(value));
        else
            m_pOwner->PostControlValue(m_ControlIndex, ToHostValue(value));
    }
    NotifyValueChanged(wait);
}

void CRTASParamAdapter::NotifyValueChanged(bool wait)
{
    m_NotificationPending.store(false, std::memory_order_relaxed);
    if (wait)
        m_ValueChangedEvent.Notify();
    else if (!m_ValueChangedEvent.TryNotify())
        m_NotificationPending.store(true, std::memory_order_relaxed);
}

void CRTASParamAdapter::SetFromHost(int32_t hostValue)
{
    if (ToHostValue(GetValue()) == hostValue)
        return;
    m_Value.store(FromHostValue(hostValue), std::memory_order_relaxed);
    NotifyValueChanged(true);
}

void CRTASParamAdapter::BeginCapture()
{
    if (m_Capturing.exchange(true))
        return;
    if (m_pOwner)
        m_pOwner->TouchControl(m_ControlIndex);
    m_BeginCaptureEvent.Notify();
}

void CRTASParamAdapter::EndCapture()
{
    if (!m_Capturing.exchange(false))
        return;
    if (m_pOwner)
        m_pOwner->ReleaseControl(m_ControlIndex);
    m_EndCaptureEvent.Notify();
}

Zolva::Core::IEventProvider& CRTASParamAdapter::GetBeginCaptureEvent()
{
    return m_BeginCaptureEvent;
}

Zolva::Core::IEventProvider& CRTASParamAdapter::GetEndCaptureEvent()
{
    return m_EndCaptureEvent;
}

bool CRTASParamAdapter::IsCaptured() const
{
    return m_Capturing.load();
}

int32_t CRTASParamAdapter::ToHostValue(double value) const
{
    return ConvertRealToHostValue(Zolva::Audio::Plugin::ValueToNormalizedPosition(m_Info, GetSetting(), value));
}

double CRTASParamAdapter::FromHostValue(int32_t hostValue) const
{
    // The automation range comes from a state or the settings file: the value is held to the descriptor's.
    return Zolva::DataModel::Objects::HoldParamValue(
        Zolva::Audio::Plugin::NormalizedPositionToValue(m_Info, GetSetting(), ConvertHostValueToReal(hostValue)),
        m_Info, GetValue());
}

void CRTASParamAdapter::SetParamInfo(const Zolva::DataModel::Objects::IConstParamInfo& info)
{
    m_Info.CopyFrom(info);
    m_FullRange.SetMin(m_Info.GetMin());
    m_FullRange.SetMax(m_Info.GetMax());
    m_Value.store(m_Info.GetDefaultValue(), std::memory_order_relaxed);
}

void CRTASParamAdapter::SetAutomationSetting(const Zolva::Audio::Plugin::IMIDICCSetting* setting)
{
    m_pSetting = setting;
}

const Zolva::Audio::Plugin::IMIDICCSetting& CRTASParamAdapter::GetSetting() const
{
    return m_pSetting ? *m_pSetting : m_FullRange;
}

} // namespace RTASPlugin
} // namespace ZolvaExt
