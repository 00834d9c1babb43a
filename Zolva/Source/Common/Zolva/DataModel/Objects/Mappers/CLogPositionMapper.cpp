#include "Zolva/DataModel/Objects/Mappers/CLogPositionMapper.h"

#include "Zolva/DataModel/Objects/Descriptors/ConstrainParamValue.h"

#include <cmath>

namespace Zolva {
namespace DataModel {
namespace Objects {

CLogPositionMapper::CLogPositionMapper(int type, double min, double max)
    : TPositionMapperRange(type, min, max)
{
}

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

double CLogPositionMapper::ComputeScale(double min, double max)
{
    // The scale 1 for a zero or NaN minimum and for bounds that are equal or not ordered (a NaN maximum).
    const bool usable = min != 0 && !std::isnan(min) && (min < max || min > max);
    return usable ? 1 / std::log(max / min) : 1;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
