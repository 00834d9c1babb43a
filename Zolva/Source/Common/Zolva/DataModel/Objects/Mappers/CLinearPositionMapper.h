#pragma once

#include "Zolva/DataModel/Objects/Mappers/IParamPositionMapper.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The straight mapping between the range [min, max] and the positions 0..1, the default mapping that every
// parameter descriptor embeds. position = (constrained value - min) / (max - min); a range of width zero (or
// NaN) maps with the scale 1, and a maximum below the minimum gives a negative scale. The owning descriptor
// keeps it in step with its type and range through the setters; mappings allocate nothing.
class CLinearPositionMapper : public virtual IParamPositionMapper
{
public:
    CLinearPositionMapper(int type, double min, double max);
    CLinearPositionMapper(const CLinearPositionMapper& other);
    CLinearPositionMapper& operator=(const CLinearPositionMapper& other);
    ~CLinearPositionMapper() override;

    double ValueToPosition(double value) const override;
    double PositionToValue(double position) const override;
    IParamPositionMapper* Clone() const override;

    // The type only selects the constraint; it does not change the scale.
    void SetType(int type);
    void SetMin(double min);
    void SetMax(double max);
    double GetMin() const { return m_Min; }
    double GetMax() const { return m_Max; }

private:
    void UpdateScale();

    int m_Type;
    double m_Min;
    double m_Max;
    double m_Scale;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
