/*
 * Presents a constant as a live parameter by forwarding each read to it.
 */
#include "Zolva/DataModel/Objects/CaptureObjects/CConstantToCaptureParamAdapter.h"

#include "Zolva/Math/Functions/CConstant.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// A null constant is replaced by an owned zero, even when owned is false.
CConstantToCaptureParamAdapter::CConstantToCaptureParamAdapter(const Math::IConstant* constant, bool owned)
    : TConstCaptureObjectBase(constant ? constant : new Math::CConstant(0.0), constant ? owned : true)
{
}

CConstantToCaptureParamAdapter::~CConstantToCaptureParamAdapter() {}

double CConstantToCaptureParamAdapter::GetValue() const
{
    // Nothing is cached, so a changed result is visible here even before any event is notified.
    return m_Value->GetValue();
}

CParamInfo& CConstantToCaptureParamAdapter::GetParamInfo()
{
    return m_Info;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
