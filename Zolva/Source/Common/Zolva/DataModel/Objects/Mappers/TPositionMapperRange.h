#pragma once

#include "Zolva/DataModel/Objects/Mappers/IParamPositionMapper.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The state that the position mappers share (CLinearPositionMapper, CLogPositionMapper), in this order: value
// type, minimum, maximum and the scale that Mapper::ComputeScale(min, max) derives from the bounds, computed at
// construction and again whenever a bound changes. The type only selects the value constraint; it does not change
// the scale. Clone copies all four into a new Mapper owned by the caller. Mappings allocate nothing.
template <class Mapper>
class TPositionMapperRange : public virtual IParamPositionMapper
{
public:
    IParamPositionMapper* Clone() const override { return new Mapper(static_cast<const Mapper&>(*this)); }

    void SetType(int type) { m_Type = type; }

    void SetMin(double min)
    {
        m_Min = min;
        UpdateScale();
    }

    void SetMax(double max)
    {
        m_Max = max;
        UpdateScale();
    }

protected:
    TPositionMapperRange(int type, double min, double max) : m_Type(type), m_Min(min), m_Max(max), m_Scale(1)
    {
        UpdateScale();
    }

    int m_Type;
    double m_Min;
    double m_Max;
    double m_Scale;

private:
    void UpdateScale() { m_Scale = Mapper::ComputeScale(m_Min, m_Max); }
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
