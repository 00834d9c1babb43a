/*
 * Keeps a parameter value and a host control in step. Writes from the plug-in's side meet in
 * Apply, which stores the value, sends it to the host and then notifies listeners. Writes from the
 * host go through SetFromHost, which skips Apply and so sends nothing back. Both directions
 * convert through the same automation setting and integer grid. A notification that could not run
 * at once leaves a pending flag, which a later write or RetryNotification picks up.
 */
#include "Zolva/Audio/Plugin/HostControls/CHostParamAdapter.h"

#include "Zolva/Audio/Plugin/MIDIControl/MIDIValueMapping.h"
#include "Zolva/DataModel/Objects/Descriptors/HoldParamValue.h"

#include <cmath>

namespace Zolva {
namespace Audio {
namespace Plugin {

CHostParamAdapter::CHostParamAdapter() : m_pSetting(nullptr), m_Value(0.0), m_NotificationPending(false) {}

CHostParamAdapter::~CHostParamAdapter() {}

Core::IEventProvider& CHostParamAdapter::GetValueChangedEvent()
{
    return m_ValueChangedEvent;
}

double CHostParamAdapter::GetValue() const
{
    return m_Value.load(std::memory_order_relaxed);
}

const DataModel::Objects::IConstParamInfo& CHostParamAdapter::GetInfo() const
{
    return m_Info;
}

const DataModel::Objects::IConstParamInfo& CHostParamAdapter::GetInfo()
{
    return m_Info;
}

void CHostParamAdapter::SetValue(double value)
{
    // From the editor, a script, MIDI or a state: held to the descriptor (NaN is ignored below).
    Apply(std::isnan(value) ? value : DataModel::Objects::HoldParamValue(value, m_Info, GetValue()), true, true);
}

void CHostParamAdapter::SetValueFromDSP(double value)
{
    Apply(value, false, false);
}

void CHostParamAdapter::PublishValue(double value)
{
    Apply(value, true, false);
}

void CHostParamAdapter::Apply(double value, bool gesture, bool wait)
{
    // Not a value: a parameter never holds NaN (a state text or a formula can produce one).
    if (std::isnan(value))
        return;
    // An equal value is not sent to the host again, but the call still serves to make a
    // notification left pending by an earlier write.
    if (value == m_Value.load(std::memory_order_relaxed))
    {
        if (m_NotificationPending.load(std::memory_order_relaxed))
            NotifyValueChanged(wait);
        return;
    }
    m_Value.store(value, std::memory_order_relaxed);
    // The value is stored first, so that if the host echoes it during this call, SetFromHost
    // already recognises it.
    SendToHost(ToHostValue(value), gesture);
    NotifyValueChanged(wait);
}

void CHostParamAdapter::NotifyValueChanged(bool wait)
{
    // Cleared before notifying, not after: a listener or another thread may set the flag again
    // meanwhile, and clearing it afterwards would lose that notification.
    m_NotificationPending.store(false, std::memory_order_relaxed);
    if (wait)
        m_ValueChangedEvent.Notify();
    else if (!m_ValueChangedEvent.TryNotify())
        m_NotificationPending.store(true, std::memory_order_relaxed);
}

void CHostParamAdapter::SetFromHost(int32_t hostValue, bool wait)
{
    // Compared on the host grid, so an echo does not replace the exact value with a rounded one.
    // For a linear parameter from 0 to 1, a value of 1/3 is sent as 715827882, which converts back
    // to about 0.33333333318; the echo is ignored and 1/3 stays.
    if (ToHostValue(GetValue()) == hostValue)
        return;
    m_Value.store(FromHostValue(hostValue), std::memory_order_relaxed);
    NotifyValueChanged(wait);
}

void CHostParamAdapter::RetryNotification()
{
    if (m_NotificationPending.load(std::memory_order_relaxed))
        NotifyValueChanged(false);
}

void CHostParamAdapter::BeginCapture()
{
    // The host is touched before any listener hears of the gesture.
    if (!SetCapturedFlag(true))
        return;
    TouchHost();
    NotifyCaptureEvent(true);
}

void CHostParamAdapter::EndCapture()
{
    if (!SetCapturedFlag(false))
        return;
    ReleaseHost();
    NotifyCaptureEvent(false);
}

int32_t CHostParamAdapter::PositionToHostValue(double position)
{
    if (!(position > 0.0)) // also NaN
        return 0;
    if (position >= 1.0)
        return kMaximumHostValue;
    // Adding 0.5 before truncation rounds to the nearest step: 0.5 gives 1073741824. Positions of
    // 1 and above have already returned, so the sum stays below 2147483648 and fits the integer.
    return int32_t(position * double(kMaximumHostValue) + 0.5);
}

double CHostParamAdapter::HostValueToPosition(int32_t hostValue)
{
    if (hostValue <= 0)
        return 0.0;
    return double(hostValue) / double(kMaximumHostValue);
}

int32_t CHostParamAdapter::ToHostValue(double value) const
{
    return PositionToHostValue(ValueToNormalizedPosition(m_Info, GetSetting(), value));
}

double CHostParamAdapter::FromHostValue(int32_t hostValue) const
{
    // The automation range comes from a state or the settings file: the value is held to the descriptor's.
    return DataModel::Objects::HoldParamValue(
        NormalizedPositionToValue(m_Info, GetSetting(), HostValueToPosition(hostValue)), m_Info, GetValue());
}

void CHostParamAdapter::SetParamInfo(const DataModel::Objects::IConstParamInfo& info)
{
    m_Info.CopyFrom(info);
    // The fallback setting follows the descriptor, so without an automation setting the host's
    // range spans the parameter's minimum to maximum.
    m_FullRange.SetMin(m_Info.GetMin());
    m_FullRange.SetMax(m_Info.GetMax());
    // Stored directly: neither the host nor the listeners hear of this reset.
    m_Value.store(m_Info.GetDefaultValue(), std::memory_order_relaxed);
}

void CHostParamAdapter::SetAutomationSetting(const IMIDICCSetting* setting)
{
    // Changes only later conversions; the stored value is kept and nothing is sent to the host.
    m_pSetting = setting;
}

const IMIDICCSetting& CHostParamAdapter::GetSetting() const
{
    return m_pSetting ? *m_pSetting : m_FullRange;
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
