#include "Zolva/DataModel/Objects/Mappers/CLogPositionMapper.h"

#include "Zolva/DataModel/Objects/Descriptors/ConstrainParamValue.h"

#include <cmath>

namespace Zolva {
namespace DataModel {
namespace Objects {

CLogPositionMapper::CLogPositionMapper(int type, double min, double max)
    : m_Type(type), m_Min(min), m_Max(max), m_Scale(1)
{
    UpdateScale();
}

CLogPositionMapper::CLogPositionMapper(const CLogPositionMapper& other)
    : IParamPositionMapper(), m_Type(other.m_Type), m_Min(other.m_Min), m_Max(other.m_Max), m_Scale(other.m_Scale)
{
}

CLogPositionMapper& CLogPositionMapper::operator=(const CLogPositionMapper& other)
{
    m_Type = other.m_Type;
    m_Min = other.m_Min;
    m_Max = other.m_Max;
    m_Scale = other.m_Scale;
    return *this;
}

CLogPositionMapper::~CLogPositionMapper() {}

double CLogPositionMapper::ValueToPosition(double value) const
{
    const double constrained = ConstrainParamValue(value, m_Min, m_Max, m_Type);
    // A zero or NaN minimum.
    if (m_Min == 0 || std::isnan(m_Min))
        return (value == m_Max || std::isnan(value)) ? 1 : 0;
    return std::log(constrained / m_Min) * m_Scale;
}

double CLogPositionMapper::PositionToValue(double position) const
{
    const double value = std::pow(m_Max, position) * std::pow(m_Min, 1 - position);
    return ConstrainParamValue(value, m_Min, m_Max, m_Type);
}

IParamPositionMapper* CLogPositionMapper::Clone() const
{
    return new CLogPositionMapper(*this);
}

void CLogPositionMapper::SetType(int type)
{
    m_Type = type;
}

void CLogPositionMapper::SetMin(double min)
{
    m_Min = min;
    UpdateScale();
}

void CLogPositionMapper::SetMax(double max)
{
    m_Max = max;
    UpdateScale();
}

void CLogPositionMapper::UpdateScale()
{
    // The scale 1 for a zero or NaN minimum and for bounds that are equal or not ordered (a NaN maximum).
    const bool usable = m_Min != 0 && !std::isnan(m_Min) && (m_Min < m_Max || m_Min > m_Max);
    m_Scale = usable ? 1 / std::log(m_Max / m_Min) : 1;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
