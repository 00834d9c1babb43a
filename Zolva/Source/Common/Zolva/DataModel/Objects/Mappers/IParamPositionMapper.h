#pragma once

namespace Zolva {
namespace DataModel {
namespace Objects {

// Translates between a parameter value and a control position, 0 at the minimum and 1 at the maximum; both
// directions apply the value type's constraint (ConstrainParamValue) and neither clamps. A mapping changes no
// state and allocates nothing, so a mapper may be read from any thread while nobody changes its range.
class IParamPositionMapper
{
public:
    virtual double ValueToPosition(double value) const = 0;
    // The value at the position, constrained by the value type.
    virtual double PositionToValue(double position) const = 0;
    // A new mapper of the same class and state, owned by the caller.
    virtual IParamPositionMapper* Clone() const = 0;
    virtual ~IParamPositionMapper() {}
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
