/*
 * Reads and writes one plug-in parameter through the instance record and turns the plug-in's
 * reports into listener notifications. Bind comes first, since the value and gesture calls do
 * nothing while there is no instance. SetValue, BeginCapture and EndCapture only tell the plug-in
 * and the host callback; listeners run when a report comes back through the Notify or TryNotify
 * methods. The Try methods record their report as a bit in m_Pending and leave delivery to
 * RetryPendingNotifications, so a busy lock costs a delay and not a lost event.
 */
#include "Zolva/Audio/PluginHost/VSTHost/Parameters/CVSTHostParamAdapter.h"

#include "VST2/EffectOpcodes.h"
#include "VST2/HostOpcodes.h"

namespace Zolva {
namespace Audio {
namespace VSTHost {

namespace {

// The texts the plug-in writes for a parameter go into a zeroed buffer of this size; the last byte stays 0
// whatever the plug-in writes.
const int kVSTParamTextSize = 256;

void ReadVSTParamText(AEffect* effect, VstInt32 opcode, int index, char (&buffer)[kVSTParamTextSize])
{
    for (char& c : buffer)
        c = 0;
    effect->dispatcher(effect, opcode, index, 0, buffer, 0.0f);
    buffer[kVSTParamTextSize - 1] = 0;
}

} // namespace

// m_Info only stores the reference to this unfinished object; it reads the instance and index
// through it later, on request.
CVSTHostParamAdapter::CVSTHostParamAdapter()
    : m_pEffect(nullptr), m_pHost(nullptr), m_Index(-1), m_Info(*this), m_Pending(0)
{
}

CVSTHostParamAdapter::~CVSTHostParamAdapter() {}

void CVSTHostParamAdapter::Bind(AEffect* effect, audioMasterCallback host, int index)
{
    m_pEffect = effect;
    m_pHost = host;
    m_Index = index;
    // Without a dispatcher the name and unit stay empty, but the binding stands: GetValue and
    // SetValue need only the two parameter functions.
    if (!effect || !effect->dispatcher)
        return;
    char name[kVSTParamTextSize];
    char unit[kVSTParamTextSize];
    ReadVSTParamText(effect, effGetParamName, index, name);
    ReadVSTParamText(effect, effGetParamLabel, index, unit);
    m_Info.SetTexts(name, unit);
}

Core::IEventProvider& CVSTHostParamAdapter::GetValueChangedEvent() { return m_ValueChangedEvent; }

double CVSTHostParamAdapter::GetValue() const
{
    if (!m_pEffect || !m_pEffect->getParameter)
        return 0.0;
    return m_pEffect->getParameter(m_pEffect, m_Index);
}

const DataModel::Objects::IConstParamInfo& CVSTHostParamAdapter::GetInfo() const { return m_Info; }

const DataModel::Objects::IConstParamInfo& CVSTHostParamAdapter::GetInfo() { return m_Info; }

void CVSTHostParamAdapter::SetValue(double value)
{
    if (!m_pEffect || !m_pEffect->setParameter || !m_pEffect->getParameter)
        return;
    // Rounded before the comparison, because the plug-in stores floats: 0.1 as a double differs
    // from 0.1f and would otherwise count as a change each time.
    const float v = static_cast<float>(value);
    const float current = m_pEffect->getParameter(m_pEffect, m_Index);
    if (!(v < current) && !(v > current))
        return;
    m_pEffect->setParameter(m_pEffect, m_Index, v);
    // Told after setParameter, so that a listener reading GetValue from this report gets the new
    // value.
    if (m_pHost)
        m_pHost(m_pEffect, audioMasterAutomate, m_Index, 0, nullptr, v);
}

void CVSTHostParamAdapter::BeginCapture()
{
    if (SetCapturedFlag(true) && m_pHost && m_pEffect)
        m_pHost(m_pEffect, audioMasterBeginEdit, m_Index, 0, nullptr, 0.0f);
}

void CVSTHostParamAdapter::EndCapture()
{
    if (SetCapturedFlag(false) && m_pHost && m_pEffect)
        m_pHost(m_pEffect, audioMasterEndEdit, m_Index, 0, nullptr, 0.0f);
}

void CVSTHostParamAdapter::NotifyValueChanged()
{
    // Cleared before Notify: this call covers the report that was waiting, while one arriving
    // during the listeners' run sets the bit again and is kept.
    m_Pending.fetch_and(~static_cast<unsigned>(kPendingValue));
    m_ValueChangedEvent.Notify();
}

void CVSTHostParamAdapter::NotifyEditBegun()
{
    SetCapturedFlag(true);
    NotifyCaptureEvent(true);
}

void CVSTHostParamAdapter::NotifyEditEnded()
{
    SetCapturedFlag(false);
    NotifyCaptureEvent(false);
}

bool CVSTHostParamAdapter::TryPending(unsigned kind)
{
    // Cleared first, so that a listener reporting again on this thread is heard too.
    m_Pending.fetch_and(~kind);
    const bool delivered =
        kind == kPendingValue ? m_ValueChangedEvent.TryNotify() : TryNotifyCaptureEvent(kind == kPendingBegin);
    if (delivered)
        return true;
    // Put back, so that the next retry finds it.
    m_Pending.fetch_or(kind);
    return false;
}

bool CVSTHostParamAdapter::RetryPendingNotifications()
{
    // Earlier notifications first: a later one waits while an earlier one is still pending.
    static const unsigned kOrder[] = {kPendingBegin, kPendingValue, kPendingEnd};
    // With begin and value waiting the mask is 1 + 2 = 3: a busy capture lock leaves 3 and stops
    // here, a free one leaves 2 and goes on to the value.
    for (unsigned kind : kOrder)
        if ((m_Pending.load() & kind) && !TryPending(kind))
            return false;
    return true;
}

bool CVSTHostParamAdapter::TryNotifyValueChanged()
{
    m_Pending.fetch_or(kPendingValue);
    return RetryPendingNotifications();
}

bool CVSTHostParamAdapter::TryNotifyEditBegun()
{
    // The old mask decides what follows: 6 (value and end waiting) becomes 2, so listeners hear
    // the value and no new begin; 0 becomes 1, and the begin is delivered.
    SetCapturedFlag(true);
    // The end of the previous gesture that listeners have not heard of yet: the gesture simply goes on.
    if (m_Pending.fetch_and(~static_cast<unsigned>(kPendingEnd)) & kPendingEnd)
        return RetryPendingNotifications();
    m_Pending.fetch_or(kPendingBegin);
    return RetryPendingNotifications();
}

bool CVSTHostParamAdapter::TryNotifyEditEnded()
{
    SetCapturedFlag(false);
    m_Pending.fetch_or(kPendingEnd);
    return RetryPendingNotifications();
}

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
