/*
 * Keeps a double within its descriptor's range from two sides: SetValue clamps what comes in, and
 * a listener on the descriptor clamps again after a descriptor change. Both paths store the number
 * before notifying, so a listener that reads the parameter finds the new one. Only SetValue raises
 * the value-set event.
 */
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"

#include "Zolva/DataModel/Objects/CaptureObjects/ClampParamValue.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CCaptureParam::CCaptureParam()
    : m_InfoListener(this, &CCaptureParam::OnInfoChanged), m_Value(0.0)
{
    m_Info.GetEventProvider().AddListener(m_InfoListener);
}

CCaptureParam::~CCaptureParam()
{
    m_Info.GetEventProvider().RemoveListener(&m_InfoListener);
}

Core::IEventProvider& CCaptureParam::GetValueChangedEvent()
{
    return m_ValueChangedEvent;
}

double CCaptureParam::GetValue() const
{
    return m_Value.load(std::memory_order_relaxed);
}

const IConstParamInfo& CCaptureParam::GetInfo() const
{
    return m_Info;
}

const IConstParamInfo& CCaptureParam::GetInfo()
{
    return m_Info;
}

void CCaptureParam::SetValue(double value)
{
    const double clamped = Clamp(value);
    if (ParamValueDiffers(clamped, m_Value.load(std::memory_order_relaxed)))
    {
        m_Value.store(clamped, std::memory_order_relaxed);
        m_ValueChangedEvent.Notify();
    }
    m_ValueSetEvent.Notify();
}

CParamInfo& CCaptureParam::GetParamInfo()
{
    return m_Info;
}

Core::IEventProvider& CCaptureParam::GetValueSetEvent()
{
    return m_ValueSetEvent;
}

void CCaptureParam::OnInfoChanged()
{
    const double current = m_Value.load(std::memory_order_relaxed);
    // With range 0 to 10 and value 8, lowering the maximum to 5 stores 5 and notifies; raising it
    // to 20 leaves 8 and notifies nothing.
    const double clamped = Clamp(current);
    if (!ParamValueDiffers(clamped, current))
        return;
    m_Value.store(clamped, std::memory_order_relaxed);
    m_ValueChangedEvent.Notify();
}

double CCaptureParam::Clamp(double value) const
{
    return ClampParamValue(value, m_Info.GetMin(), m_Info.GetMax());
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
