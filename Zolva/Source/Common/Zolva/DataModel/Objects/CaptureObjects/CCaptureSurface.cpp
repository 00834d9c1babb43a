#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureSurface.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CCaptureSurface::CCaptureSurface() {}

CCaptureSurface::~CCaptureSurface() {}

void CCaptureSurface::SetValue(const Math::IBinaryFunction& function)
{
    Math::IBinaryFunction* clone = function.Clone();
    if (!clone)
        return;
    m_Value.Set(clone, true);
    m_ValueChangedEvent.Notify();
}

void CCaptureSurface::BeginCapture()
{
    if (m_Captured)
        return;
    m_Captured = true;
    m_BeginCaptureEvent.Notify();
}

void CCaptureSurface::EndCapture()
{
    if (!m_Captured)
        return;
    m_Captured = false;
    m_EndCaptureEvent.Notify();
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
