#include "Zolva/DataModel/Objects/ValueTexts/ParamValueToDefaultText.h"

#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/DataModel/Objects/ValueTexts/CClassicLocaleScope.h"

#include <cstdio>
#include <cstring>

namespace Zolva {
namespace DataModel {
namespace Objects {

void ParamValueToDefaultText(double value, char*& text, int type)
{
    const bool whole = type == ParamTypeBoolean || type == ParamTypeInteger || type == ParamTypeTrigger;
    // Wide enough for every finite double printed with "%.2f" (at most 309 digits, sign, point and two more).
    char buffer[512];
    int length = 0;
    {
        CClassicLocaleScope classic;
        length = std::snprintf(buffer, sizeof(buffer), whole ? "%.0f" : "%.2f", value);
    }
    if (length < 0)
        length = 0;
    if (length >= static_cast<int>(sizeof(buffer)))
        length = static_cast<int>(sizeof(buffer)) - 1;
    text = new char[length + 1];
    std::memcpy(text, buffer, length);
    text[length] = '\0';
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
