/*
 * Converts between control positions and parameter values by interpolating between the setting's
 * range ends in the mapper's position space. The two functions take opposite routes: one applies
 * the forward curve and then the mapper, the other undoes the mapper, clamps and applies the
 * inverse curve.
 */
#include "Zolva/Audio/Plugin/MIDIValueMapping.h"

#include "Zolva/DataModel/Objects/IParamPositionMapper.h"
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

double NormalizedPositionToValue(const DataModel::Objects::IConstParamInfo& info, const IMIDICCSetting& setting,
                                 double position)
{
    const Math::IFunction* forward = nullptr;
    const Math::IFunction* inverse = nullptr;
    DataModel::GetMappingFunctions(setting.GetCurve(), forward, inverse);
    const DataModel::Objects::IParamPositionMapper* mapper = info.GetPositionMapper();
    const double a = ToPosition(mapper, setting.GetMin());
    const double b = ToPosition(mapper, setting.GetMax());
    // Without a mapper, a range of 100 to 20 and a curve result of 0.25 give 100 - 80 * 0.25 = 80;
    // the negative span is what lets a reversed range work.
    return ToValue(mapper, a + (b - a) * forward->GetValue(position));
}

double ValueToNormalizedPosition(const DataModel::Objects::IConstParamInfo& info, const IMIDICCSetting& setting,
                                 double value)
{
    const Math::IFunction* forward = nullptr;
    const Math::IFunction* inverse = nullptr;
    DataModel::GetMappingFunctions(setting.GetCurve(), forward, inverse);
    const DataModel::Objects::IParamPositionMapper* mapper = info.GetPositionMapper();
    const double a = ToPosition(mapper, setting.GetMin());
    const double b = ToPosition(mapper, setting.GetMax());
    const double p = ToPosition(mapper, value);
    double t = p - a;
    // Equal ends skip the division by zero. In a range of 100 to 20 without a mapper, value 60
    // gives -40 / -80 = 0.5.
    if (a < b || a > b)
        t = t / (b - a);
    // Must come before the clamp, which would turn a NaN, such as infinity divided by infinity,
    // into 0 instead of 1.
    if (std::isnan(t))
        t = 1.0;
    t = std::max(0.0, std::min(t, 1.0));
    return inverse->GetValue(t);
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
