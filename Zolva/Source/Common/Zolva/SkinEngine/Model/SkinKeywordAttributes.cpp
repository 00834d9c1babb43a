/*
 * Turns skin attribute text into integer codes: response curves go through the data model's
 * keyword lookup, parameter types are matched here by exact comparison.
 */
#include "Zolva/SkinEngine/Model/SkinKeywordAttributes.h"

#include "Zolva/DataModel/ResponseCurves.h"

#include <cstring>

namespace Zolva {
namespace AppEngine {

int GetResponseCurveAttribute(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    return DataModel::GetResponseCurveFromSkinKeyword(attributes.GetValue(name));
}

int GetParamTypeAttribute(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    const char* value = attributes.GetValue(name);
    if (!value)
        return 2;
    if (std::strcmp(value, "boolean") == 0)
        return 0;
    if (std::strcmp(value, "integer") == 0 || std::strcmp(value, "enumeration") == 0)
        return 1;
    // Unrecognised text shares the code of a missing attribute; case counts, so "Integer" gives 2,
    // not 1.
    return 2;
}

} // namespace AppEngine
} // namespace Zolva
