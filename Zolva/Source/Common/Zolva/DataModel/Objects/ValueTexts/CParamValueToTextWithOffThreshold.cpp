#include "Zolva/DataModel/Objects/ValueTexts/CParamValueToTextWithOffThreshold.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CParamValueToTextWithOffThreshold::CParamValueToTextWithOffThreshold(double threshold, const char* numberFormat,
                                                                     const char* offText, bool useUnitPrefixes,
                                                                     const char* textTemplate)
    : TParamValueToTextWithOff(threshold, numberFormat, offText, useUnitPrefixes, textTemplate)
{
}

CParamValueToTextWithOffThreshold::~CParamValueToTextWithOffThreshold() {}

bool CParamValueToTextWithOffThreshold::IsOff(double value, double threshold)
{
    // The off text for values at or below the threshold.
    return value <= threshold;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
