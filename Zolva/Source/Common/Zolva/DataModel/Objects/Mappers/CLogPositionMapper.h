#pragma once

#include "Zolva/DataModel/Objects/Mappers/TPositionMapperRange.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The logarithmic mapping between [min, max] and the positions 0..1 (frequency axes, logarithmic parameters of
// hosted plug-ins): position = ln(constrained value / min) / ln(max / min), value = max^p * min^(1 - p).
// A minimum of zero (or NaN) cannot be mapped logarithmically: every value then lies at position 0 except the
// maximum (and NaN), which lies at 1. Ranges that do not suit a logarithm (bounds of opposite signs, negative
// bounds with fractional positions) give whatever the formulas give, NaN and infinities included. Mappings
// allocate nothing.
class CLogPositionMapper : public TPositionMapperRange<CLogPositionMapper>
{
public:
    CLogPositionMapper(int type, double min, double max);

    double ValueToPosition(double value) const override;
    double PositionToValue(double position) const override;

private:
    friend class TPositionMapperRange<CLogPositionMapper>;

    static double ComputeScale(double min, double max);
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
