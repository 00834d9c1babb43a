/*
 * Holds a curve function for reading, with the identity standing in when none is given.
 */
#include "Zolva/DataModel/Objects/CaptureObjects/CConstCaptureCurve.h"

#include "Zolva/Math/FunctionsLibrary/SharedFunctions.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The identity's clone is owned whatever the owned argument says, as it is made here and no caller
// has it to release.
CConstCaptureCurve::CConstCaptureCurve(const Math::IFunction* function, bool owned)
    : TConstCaptureObjectBase(function ? function : Math::FunctionsLibrary::GetIdentityFunction().Clone(), function ? owned : true)
{
}

CConstCaptureCurve::~CConstCaptureCurve() {}

const Math::IFunction& CConstCaptureCurve::GetValue() const
{
    return *m_Value.Get();
}

CCurveInfo& CConstCaptureCurve::GetCurveInfo()
{
    return m_Info;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
