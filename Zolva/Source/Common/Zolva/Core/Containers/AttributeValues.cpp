/*
 * Converts named attribute texts to comparisons, numbers, colours and paths. Each helper fetches
 * its text with GetValue and keeps no state; the number and colour readers fall back to the
 * caller's default, while the path reader answers null for an absent name and otherwise allocates
 * a text for the caller.
 */
#include "Zolva/Core/Containers/AttributeValues.h"

#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/System/CFilePath.h"

#include <cstdlib>
#include <cstring>

namespace Zolva {
namespace Containers {

bool IsAttributeValue(const IConstNamedAttributes& attributes, const char* name, const char* text)
{
    const char* value = attributes.GetValue(name);
    // An absent attribute does not equal the empty text; only a present, empty value does.
    return value && std::strcmp(value, text ? text : "") == 0;
}

double GetDoubleAttribute(const IConstNamedAttributes& attributes, const char* name, double defaultValue)
{
    double value = 0.0;
    // The count of characters read decides, not the number, so "0" gives 0 and not the default.
    return Zolva::Core::CCharString::ParseDouble(attributes.GetValue(name), value) > 0 ? value : defaultValue;
}

float GetFloatAttribute(const IConstNamedAttributes& attributes, const char* name, float defaultValue)
{
    double value = 0.0;
    if (Zolva::Core::CCharString::ParseDouble(attributes.GetValue(name), value) > 0)
        return static_cast<float>(value);
    return defaultValue;
}

int GetIntAttribute(const IConstNamedAttributes& attributes, const char* name, int defaultValue)
{
    int value = 0;
    return Zolva::Core::CCharString::ParseInt(attributes.GetValue(name), value, 10) > 0 ? value : defaultValue;
}

Zolva::Core::CRGBColor GetColorAttribute(const IConstNamedAttributes& attributes, const char* name,
                                         const Zolva::Core::CRGBColor& defaultColor)
{
    const char* value = attributes.GetValue(name);
    if (!value || !std::strchr(value, '#'))
        return defaultColor;
    // The value holds at least the '#', so its second character exists (possibly the terminating NUL).
    const unsigned long number = std::strtoul(value + 1, nullptr, 16);
    // The masks drop everything above bit 23: "#80FF0000" gives (255, 0, 0). A lone "#" parses as
    // 0 and gives black, not the default.
    return Zolva::Core::CRGBColor(static_cast<unsigned char>((number >> 16) & 0xFF),
                                  static_cast<unsigned char>((number >> 8) & 0xFF),
                                  static_cast<unsigned char>(number & 0xFF));
}

char* GetPathAttribute(const IConstNamedAttributes& attributes, const char* name, const char* baseFolder)
{
    const char* value = attributes.GetValue(name);
    if (!value)
        return nullptr;
    Zolva::System::CFilePath path(value);
    path.Normalize();
    // Tested after normalising, so a path written with '\' is judged in its '/' form.
    if (!path.IsAbsolute())
    {
        Zolva::System::CFilePath joined(baseFolder ? baseFolder : "");
        joined.AppendComponent(path);
        joined.Normalize();
        path = joined;
    }
    // Detach hands over the buffer, so the local path no longer frees it when it goes out of
    // scope.
    char* result = path.Detach();
    if (!result)
    {
        // An empty path has no buffer to hand over; the caller still gets a text of its own.
        result = new char[1];
        result[0] = '\0';
    }
    return result;
}

} // namespace Containers
} // namespace Zolva
