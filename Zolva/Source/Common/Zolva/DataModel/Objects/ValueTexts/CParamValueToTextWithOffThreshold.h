#pragma once

#include "Zolva/DataModel/Objects/ValueTexts/TParamValueToTextWithOff.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// A CParamValueToText that shows a fixed off text beyond a limit: the off text for every value at or below the
// threshold; other values, NaN included, are formatted as the base converter does. Typing exactly the off text
// reads back as the threshold; any other text is read as a real number. Not synchronised, like its base.
class CParamValueToTextWithOffThreshold : public TParamValueToTextWithOff<CParamValueToTextWithOffThreshold>
{
public:
    // A null off text reads as "".
    CParamValueToTextWithOffThreshold(double threshold, const char* numberFormat, const char* offText,
                                      bool useUnitPrefixes = false, const char* textTemplate = "{value}");
    ~CParamValueToTextWithOffThreshold() override;

    double GetThreshold() const { return GetLimit(); }

private:
    friend class TParamValueToTextWithOff<CParamValueToTextWithOffThreshold>;

    static bool IsOff(double value, double threshold);
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
