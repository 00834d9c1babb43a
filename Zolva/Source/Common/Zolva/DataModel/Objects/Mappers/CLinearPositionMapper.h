#pragma once

#include "Zolva/DataModel/Objects/Mappers/TPositionMapperRange.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The straight mapping between the range [min, max] and the positions 0..1, the default mapping that every
// parameter descriptor embeds. position = (constrained value - min) / (max - min); a range of width zero (or
// NaN) maps with the scale 1, and a maximum below the minimum gives a negative scale. The owning descriptor
// keeps it in step with its type and range through the setters; mappings allocate nothing.
class CLinearPositionMapper : public TPositionMapperRange<CLinearPositionMapper>
{
public:
    CLinearPositionMapper(int type, double min, double max);

    double ValueToPosition(double value) const override;
    double PositionToValue(double position) const override;

    double GetMin() const { return m_Min; }
    double GetMax() const { return m_Max; }

private:
    friend class TPositionMapperRange<CLinearPositionMapper>;

    static double ComputeScale(double min, double max);
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
