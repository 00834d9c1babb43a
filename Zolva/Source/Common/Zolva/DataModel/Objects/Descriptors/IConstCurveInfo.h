#pragma once

#include "Zolva/DataModel/IConstObjectInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstParamInfo.h"
#include "Zolva/Math/Functions/IFunction.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The read-only descriptor of a curve y = f(x): name, comment, the parameter descriptors of its axes (y is the
// value axis) and the curve it has before anything is set.
class IConstCurveInfo : public virtual IConstObjectInfo
{
public:
    // The axis descriptors, held by the descriptor and living as long as it; both forms return the same one.
    virtual const IConstParamInfo& GetXInfo() const = 0;
    virtual const IConstParamInfo& GetXInfo() = 0;
    virtual const IConstParamInfo& GetYInfo() const = 0;
    virtual const IConstParamInfo& GetYInfo() = 0;
    // The default curve, held by the descriptor. Valid until the next change of the descriptor (an axis, the
    // default, a copy into it) or its destruction; users that keep it clone it.
    virtual const Math::IFunction& GetDefaultCurve() const = 0;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
