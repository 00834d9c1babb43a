#pragma once

// The attribute values that the layout elements and the placement of every element's cell read alike.

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/Geometry/C2DSize.h"

#include <cstdlib>
#include <cstring>

namespace Zolva {
namespace AppEngine {
namespace LayoutAttributes {

// The value of a size attribute ending in '%' as a fraction; false when absent, empty, not ending in '%' or
// without a number.
inline bool ReadLayoutPercentage(const Containers::IConstNamedAttributes& attributes, const char* name,
                                 float& fraction)
{
    const char* text = attributes.GetValue(name);
    if (!text || !*text || text[std::strlen(text) - 1] != '%')
        return false;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text)
        return false;
    fraction = float(value * 0.01);
    return true;
}

// "width" and "height" of an element whose sizes default to -1 (absent).
inline Core::C2DSize ReadElementSize(const Containers::IConstNamedAttributes& attributes)
{
    return Core::C2DSize(Containers::GetIntAttribute(attributes, "width", -1),
                         Containers::GetIntAttribute(attributes, "height", -1));
}

} // namespace LayoutAttributes
} // namespace AppEngine
} // namespace Zolva
