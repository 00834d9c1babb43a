/*
 * Snaps or rounds a raw number by its parameter type in a single switch; the range itself is not
 * enforced here, so HoldParamValue clamps both before and after calling it.
 */
#include "Zolva/DataModel/Objects/Descriptors/ConstrainParamValue.h"

#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/DataModel/Objects/ValueTexts/RoundToSignificantDigits.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

double ConstrainParamValue(double x, double min, double max, int type)
{
    switch (type)
    {
    case ParamTypeBoolean:
    case ParamTypeTrigger:
        // With min 2 and max 6, x = 4 compares 2 > 2 and gives 2, while x = 4.1 gives 6.
        return x - min > (max - min) * 0.5 ? max : min;
    case ParamTypeInteger:
        return RoundToSignificantDigits(x, -1);
    default:
        return x;
    }
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
