#include "Zolva/DataModel/Objects/CaptureObjects/CConstCaptureSurface.h"

#include "Zolva/Math/FunctionsLibrary/SharedBinaryFunctions.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CConstCaptureSurface::CConstCaptureSurface(const Math::IBinaryFunction* function, bool owned)
    : m_Value(function ? function : Math::FunctionsLibrary::GetAverageFunction().Clone(), function ? owned : true),
      m_Captured(false)
{
}

CConstCaptureSurface::~CConstCaptureSurface() {}

Core::IEventProvider& CConstCaptureSurface::GetValueChangedEvent()
{
    return m_ValueChangedEvent;
}

const Math::IBinaryFunction& CConstCaptureSurface::GetValue() const
{
    return *m_Value.Get();
}

const IConstSurfaceInfo& CConstCaptureSurface::GetInfo() const
{
    return m_Info;
}

const IConstSurfaceInfo& CConstCaptureSurface::GetInfo()
{
    return m_Info;
}

Core::IEventProvider& CConstCaptureSurface::GetBeginCaptureEvent()
{
    return m_BeginCaptureEvent;
}

Core::IEventProvider& CConstCaptureSurface::GetEndCaptureEvent()
{
    return m_EndCaptureEvent;
}

bool CConstCaptureSurface::IsCaptured() const
{
    return m_Captured;
}

CSurfaceInfo& CConstCaptureSurface::GetSurfaceInfo()
{
    return m_Info;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
