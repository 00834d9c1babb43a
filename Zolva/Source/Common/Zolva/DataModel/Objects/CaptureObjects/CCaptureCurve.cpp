#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCurve.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CCaptureCurve::CCaptureCurve() {}

CCaptureCurve::~CCaptureCurve() {}

void CCaptureCurve::SetValue(const Math::IFunction& function)
{
    Math::IFunction* clone = function.Clone();
    if (!clone)
        return;
    m_Value.Set(clone, true);
    m_ValueChangedEvent.Notify();
}

void CCaptureCurve::BeginCapture()
{
    if (m_Captured)
        return;
    m_Captured = true;
    m_BeginCaptureEvent.Notify();
}

void CCaptureCurve::EndCapture()
{
    if (!m_Captured)
        return;
    m_Captured = false;
    m_EndCaptureEvent.Notify();
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
