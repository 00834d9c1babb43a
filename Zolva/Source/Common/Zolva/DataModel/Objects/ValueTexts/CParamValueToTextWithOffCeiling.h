#pragma once

#include "Zolva/DataModel/Objects/ValueTexts/TParamValueToTextWithOff.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// A CParamValueToText that shows a fixed off text beyond a limit: the off text for every value at or above the
// ceiling and for NaN; other values are formatted as the base converter does. Typing exactly the off text reads
// back as the ceiling; any other text is read as a real number. Not synchronised, like its base.
class CParamValueToTextWithOffCeiling : public TParamValueToTextWithOff<CParamValueToTextWithOffCeiling>
{
public:
    // A null off text reads as "".
    CParamValueToTextWithOffCeiling(double ceiling, const char* numberFormat, const char* offText,
                                    bool useUnitPrefixes = false, const char* textTemplate = "{value}");
    ~CParamValueToTextWithOffCeiling() override;

    double GetCeiling() const { return GetLimit(); }

private:
    friend class TParamValueToTextWithOff<CParamValueToTextWithOffCeiling>;

    static bool IsOff(double value, double ceiling);
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
