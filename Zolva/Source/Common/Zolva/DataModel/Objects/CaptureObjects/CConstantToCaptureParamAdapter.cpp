#include "Zolva/DataModel/Objects/CaptureObjects/CConstantToCaptureParamAdapter.h"

#include "Zolva/Math/Functions/CConstant.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CConstantToCaptureParamAdapter::CConstantToCaptureParamAdapter(const Math::IConstant* constant, bool owned)
    : m_Value(constant ? constant : new Math::CConstant(0.0), constant ? owned : true), m_Captured(false)
{
}

CConstantToCaptureParamAdapter::~CConstantToCaptureParamAdapter() {}

Core::IEventProvider& CConstantToCaptureParamAdapter::GetValueChangedEvent()
{
    return m_ValueChangedEvent;
}

double CConstantToCaptureParamAdapter::GetValue() const
{
    return m_Value->GetValue();
}

const IConstParamInfo& CConstantToCaptureParamAdapter::GetInfo() const
{
    return m_Info;
}

const IConstParamInfo& CConstantToCaptureParamAdapter::GetInfo()
{
    return m_Info;
}

Core::IEventProvider& CConstantToCaptureParamAdapter::GetBeginCaptureEvent()
{
    return m_BeginCaptureEvent;
}

Core::IEventProvider& CConstantToCaptureParamAdapter::GetEndCaptureEvent()
{
    return m_EndCaptureEvent;
}

bool CConstantToCaptureParamAdapter::IsCaptured() const
{
    return m_Captured;
}

CParamInfo& CConstantToCaptureParamAdapter::GetParamInfo()
{
    return m_Info;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
