#pragma once

#include "Zolva/DataModel/IConstObjectInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstParamInfo.h"
#include "Zolva/Math/Functions/IBinaryFunction.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The read-only descriptor of a surface z = f(x, y): name, comment, the parameter descriptors of its axes (x and y
// are the coordinates, z the value axis) and the surface it has before anything is set.
class IConstSurfaceInfo : public virtual IConstObjectInfo
{
public:
    // The axis descriptors, held by the descriptor and living as long as it; both forms return the same one.
    virtual const IConstParamInfo& GetXInfo() const = 0;
    virtual const IConstParamInfo& GetXInfo() = 0;
    virtual const IConstParamInfo& GetYInfo() const = 0;
    virtual const IConstParamInfo& GetYInfo() = 0;
    virtual const IConstParamInfo& GetZInfo() const = 0;
    virtual const IConstParamInfo& GetZInfo() = 0;
    // The default surface, held by the descriptor. Valid until the next change of the descriptor (an axis, the
    // default, a copy into it) or its destruction; users that keep it clone it.
    virtual const Math::IBinaryFunction& GetDefaultSurface() const = 0;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
