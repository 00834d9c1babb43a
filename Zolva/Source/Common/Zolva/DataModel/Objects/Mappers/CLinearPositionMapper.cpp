#include "Zolva/DataModel/Objects/Mappers/CLinearPositionMapper.h"

#include "Zolva/DataModel/Objects/Descriptors/ConstrainParamValue.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CLinearPositionMapper::CLinearPositionMapper(int type, double min, double max)
    : m_Type(type), m_Min(min), m_Max(max), m_Scale(1)
{
    UpdateScale();
}

CLinearPositionMapper::CLinearPositionMapper(const CLinearPositionMapper& other)
    : IParamPositionMapper(), m_Type(other.m_Type), m_Min(other.m_Min), m_Max(other.m_Max), m_Scale(other.m_Scale)
{
}

CLinearPositionMapper& CLinearPositionMapper::operator=(const CLinearPositionMapper& other)
{
    m_Type = other.m_Type;
    m_Min = other.m_Min;
    m_Max = other.m_Max;
    m_Scale = other.m_Scale;
    return *this;
}

CLinearPositionMapper::~CLinearPositionMapper() {}

double CLinearPositionMapper::ValueToPosition(double value) const
{
    return (ConstrainParamValue(value, m_Min, m_Max, m_Type) - m_Min) * m_Scale;
}

double CLinearPositionMapper::PositionToValue(double position) const
{
    return ConstrainParamValue((m_Max - m_Min) * position + m_Min, m_Min, m_Max, m_Type);
}

IParamPositionMapper* CLinearPositionMapper::Clone() const
{
    return new CLinearPositionMapper(*this);
}

void CLinearPositionMapper::SetType(int type)
{
    m_Type = type;
}

void CLinearPositionMapper::SetMin(double min)
{
    m_Min = min;
    UpdateScale();
}

void CLinearPositionMapper::SetMax(double max)
{
    m_Max = max;
    UpdateScale();
}

void CLinearPositionMapper::UpdateScale()
{
    const double width = m_Max - m_Min;
    // NaN compares unequal to itself and so falls back to 1 like a zero width.
    m_Scale = (width == width && width != 0) ? 1 / width : 1;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
