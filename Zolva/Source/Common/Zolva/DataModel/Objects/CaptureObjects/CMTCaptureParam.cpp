/*
 * Passes a value from one writer to many readers through an atomic, and tells listeners without
 * making the writer wait. A pending flag carries a missed notification over to a later SetValue.
 */
#include "Zolva/DataModel/Objects/CaptureObjects/CMTCaptureParam.h"

#include "Zolva/DataModel/Objects/CaptureObjects/ClampParamValue.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CMTCaptureParam::CMTCaptureParam() : m_Value(0.0), m_NotificationPending(false) {}

CMTCaptureParam::~CMTCaptureParam() {}

Core::IEventProvider& CMTCaptureParam::GetValueChangedEvent()
{
    return m_ValueChangedEvent;
}

double CMTCaptureParam::GetValue() const
{
    // Relaxed order suffices because the value stands alone and publishes no other data.
    return m_Value.load(std::memory_order_relaxed);
}

const IConstParamInfo& CMTCaptureParam::GetInfo() const
{
    return m_Info;
}

const IConstParamInfo& CMTCaptureParam::GetInfo()
{
    return m_Info;
}

void CMTCaptureParam::SetValue(double value)
{
    const double clamped = ClampParamValue(value, m_Info.GetMin(), m_Info.GetMax());
    // Compares after clamping: in a range of 0 to 1 with 1 stored, setting 3 changes nothing.
    if (ParamValueDiffers(clamped, m_Value.load(std::memory_order_relaxed)))
    {
        m_Value.store(clamped, std::memory_order_relaxed);
        m_NotificationPending.store(true, std::memory_order_relaxed);
    }
    // Also reached with an unchanged value, so that an earlier missed notification is retried.
    if (!m_NotificationPending.load(std::memory_order_relaxed))
        return;
    // Cleared first, so that a listener that sets the value again on this thread is notified too.
    m_NotificationPending.store(false, std::memory_order_relaxed);
    // On failure the flag is raised again; otherwise listeners would miss the change.
    if (!m_ValueChangedEvent.TryNotify())
        m_NotificationPending.store(true, std::memory_order_relaxed);
}

CParamInfo& CMTCaptureParam::GetParamInfo()
{
    return m_Info;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
