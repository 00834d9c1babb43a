#include "Zolva/DataModel/Objects/CaptureObjects/CConstCaptureCurve.h"

#include "Zolva/Math/FunctionsLibrary/SharedFunctions.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CConstCaptureCurve::CConstCaptureCurve(const Math::IFunction* function, bool owned)
    : m_Value(function ? function : Math::FunctionsLibrary::GetIdentityFunction().Clone(), function ? owned : true),
      m_Captured(false)
{
}

CConstCaptureCurve::~CConstCaptureCurve() {}

Core::IEventProvider& CConstCaptureCurve::GetValueChangedEvent()
{
    return m_ValueChangedEvent;
}

const Math::IFunction& CConstCaptureCurve::GetValue() const
{
    return *m_Value.Get();
}

const IConstCurveInfo& CConstCaptureCurve::GetInfo() const
{
    return m_Info;
}

const IConstCurveInfo& CConstCaptureCurve::GetInfo()
{
    return m_Info;
}

Core::IEventProvider& CConstCaptureCurve::GetBeginCaptureEvent()
{
    return m_BeginCaptureEvent;
}

Core::IEventProvider& CConstCaptureCurve::GetEndCaptureEvent()
{
    return m_EndCaptureEvent;
}

bool CConstCaptureCurve::IsCaptured() const
{
    return m_Captured;
}

CCurveInfo& CConstCaptureCurve::GetCurveInfo()
{
    return m_Info;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
