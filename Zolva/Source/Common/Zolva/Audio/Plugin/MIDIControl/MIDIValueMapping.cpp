#include "Zolva/Audio/Plugin/MIDIControl/MIDIValueMapping.h"

#include "Zolva/DataModel/Objects/Mappers/IParamPositionMapper.h"
#include "Zolva/DataModel/ResponseCurves.h"

#include <algorithm>
#include <cmath>

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

// The parameter's position mapper; a descriptor without one maps values to themselves.
double ToPosition(const DataModel::Objects::IParamPositionMapper* mapper, double value)
{
    return mapper ? mapper->ValueToPosition(value) : value;
}

double ToValue(const DataModel::Objects::IParamPositionMapper* mapper, double position)
{
    return mapper ? mapper->PositionToValue(position) : position;
}

} // namespace

namespace {

// What both directions read: the curve's function pair, the parameter's mapper and the mapper positions of the
// setting's range ends.
struct SMapping
{
    SMapping(const DataModel::Objects::IConstParamInfo& info, const IMIDICCSetting& setting)
        : forward(nullptr), inverse(nullptr), mapper(info.GetPositionMapper())
    {
        DataModel::GetMappingFunctions(setting.GetCurve(), forward, inverse);
        a = ToPosition(mapper, setting.GetMin());
        b = ToPosition(mapper, setting.GetMax());
    }

    const Math::IFunction* forward;
    const Math::IFunction* inverse;
    const DataModel::Objects::IParamPositionMapper* mapper;
    double a;
    double b;
};

} // namespace

double NormalizedPositionToValue(const DataModel::Objects::IConstParamInfo& info, const IMIDICCSetting& setting,
                                 double position)
{
    const SMapping m(info, setting);
    return ToValue(m.mapper, m.a + (m.b - m.a) * m.forward->GetValue(position));
}

double ValueToNormalizedPosition(const DataModel::Objects::IConstParamInfo& info, const IMIDICCSetting& setting,
                                 double value)
{
    const SMapping m(info, setting);
    double t = ToPosition(m.mapper, value) - m.a;
    if (m.a < m.b || m.a > m.b)
        t = t / (m.b - m.a);
    if (std::isnan(t))
        t = 1.0;
    t = std::max(0.0, std::min(t, 1.0));
    return m.inverse->GetValue(t);
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
