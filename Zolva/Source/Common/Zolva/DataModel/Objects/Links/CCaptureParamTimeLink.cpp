/*
 * Glides a target parameter from its own value to the source's. StartTransition records both ends
 * once and ApplyTransition works from those stored numbers, so it must follow a successful start,
 * and a source that moves mid-glide does not bend the line.
 */
#include "Zolva/DataModel/Objects/Links/CCaptureParamTimeLink.h"

#include <cmath>

namespace Zolva {
namespace DataModel {
namespace Objects {

CCaptureParamTimeLink::CCaptureParamTimeLink(System::ITimerProvider& timerProvider, IConstCaptureParam* source,
                                             ICaptureParam* target)
    : Base(timerProvider, source, target), m_StartValue(0.0), m_EndValue(0.0)
{
}

CCaptureParamTimeLink::~CCaptureParamTimeLink()
{
}

bool CCaptureParamTimeLink::StartTransition()
{
    IConstCaptureParam* source = GetSource();
    ICaptureParam* target = GetTarget();
    if (!source || !target)
        return false;
    m_StartValue = target->GetValue();
    m_EndValue = source->GetValue();
    // NaN compares unequal to everything, so without this test the comparison below would start a
    // glide that could never arrive.
    if (std::isnan(m_StartValue) || std::isnan(m_EndValue))
        return false;
    return m_StartValue != m_EndValue;
}

bool CCaptureParamTimeLink::ApplyTransition(double t)
{
    ICaptureParam* target = GetTarget();
    if (!target)
        return true;
    if (target->GetValue() == m_EndValue)
        return false;
    // The last step writes the end value itself, which the line may miss by a rounding step.
    target->SetValue(t < 1.0 ? m_StartValue + (m_EndValue - m_StartValue) * t : m_EndValue);
    // Read back because the target may alter what it was given.
    return target->GetValue() != m_EndValue;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
