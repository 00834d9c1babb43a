#pragma once

#include "Zolva/Core/Core/Geometry/CRGBColor.h"

namespace Zolva {
namespace Containers {

class IConstNamedAttributes;

// Typed reading of named attributes (skin element attributes): each helper reads the text through GetValue
// and parses it. A number parse counts when at least one character was consumed, so "12px" reads as 12 and
// "px" gives the default. Null names read as absent.

// True when the name is present and its value equals the text byte for byte (a null text as "").
bool IsAttributeValue(const IConstNamedAttributes& attributes, const char* name, const char* text);

// The value parsed with strtod; the default when absent or unparsable.
double GetDoubleAttribute(const IConstNamedAttributes& attributes, const char* name, double defaultValue);
// The same parse, narrowed to float.
float GetFloatAttribute(const IConstNamedAttributes& attributes, const char* name, float defaultValue);
// The value parsed as a decimal integer (beyond the int range it saturates); the default when absent or
// unparsable.
int GetIntAttribute(const IConstNamedAttributes& attributes, const char* name, int defaultValue);

// A skin colour "#RRGGBB": when the value contains '#' anywhere, the text from its second character is read as
// a hexadecimal number (strtoul, 0 when unparsable) whose bits 16-23, 8-15 and 0-7 give red, green and blue;
// otherwise (or when absent) the default. "#FF8000" gives (255, 128, 0); "#FFF" gives (0, 15, 255).
Zolva::Core::CRGBColor GetColorAttribute(const IConstNamedAttributes& attributes, const char* name,
                                         const Zolva::Core::CRGBColor& defaultColor);

// A path attribute: null when absent. The value is normalised ('\' to '/', runs of '/' to one); an absolute
// value is the result, a relative one is appended to the base folder (null: none) and the joined path
// normalised. The result is a new[] text the caller frees with delete[].
char* GetPathAttribute(const IConstNamedAttributes& attributes, const char* name, const char* baseFolder);

} // namespace Containers
} // namespace Zolva
