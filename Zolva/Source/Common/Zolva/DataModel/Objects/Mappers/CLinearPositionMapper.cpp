#include "Zolva/DataModel/Objects/Mappers/CLinearPositionMapper.h"

#include "Zolva/DataModel/Objects/Descriptors/ConstrainParamValue.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CLinearPositionMapper::CLinearPositionMapper(int type, double min, double max)
    : TPositionMapperRange(type, min, max)
{
}

double CLinearPositionMapper::ValueToPosition(double value) const
{
    return (ConstrainParamValue(value, m_Min, m_Max, m_Type) - m_Min) * m_Scale;
}

double CLinearPositionMapper::PositionToValue(double position) const
{
    return ConstrainParamValue((m_Max - m_Min) * position + m_Min, m_Min, m_Max, m_Type);
}

double CLinearPositionMapper::ComputeScale(double min, double max)
{
    const double width = max - min;
    // NaN compares unequal to itself and so falls back to 1 like a zero width.
    return (width == width && width != 0) ? 1 / width : 1;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
