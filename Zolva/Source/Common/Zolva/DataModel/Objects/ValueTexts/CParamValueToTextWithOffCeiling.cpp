#include "Zolva/DataModel/Objects/ValueTexts/CParamValueToTextWithOffCeiling.h"

#include <cmath>

namespace Zolva {
namespace DataModel {
namespace Objects {

CParamValueToTextWithOffCeiling::CParamValueToTextWithOffCeiling(double ceiling, const char* numberFormat,
                                                                 const char* offText, bool useUnitPrefixes,
                                                                 const char* textTemplate)
    : TParamValueToTextWithOff(ceiling, numberFormat, offText, useUnitPrefixes, textTemplate)
{
}

CParamValueToTextWithOffCeiling::~CParamValueToTextWithOffCeiling() {}

bool CParamValueToTextWithOffCeiling::IsOff(double value, double ceiling)
{
    // The off text for values at or above the ceiling.
    return value >= ceiling || std::isnan(value);
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
