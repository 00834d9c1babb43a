/*
 * Builds the ids and fills the descriptors under which properties of skin elements are published.
 */
#include "Zolva/SkinEngine/GUI/Handler/ElementPropertyParams.h"

#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/DataModel/Objects/ValueTexts/CEnumToText.h"
#include "Zolva/DataModel/Objects/ValueTexts/CParamValueToText.h"

namespace Zolva {
namespace AppEngine {

Core::CCharString ElementPropertyId(const char* id, const char* prefix, const char* suffix)
{
    // With id "knob", prefix "x_curve." and suffix "color" the result is "knob.x_curve.color"; the
    // prefix must bring its own separator.
    Core::CCharString propertyId(id);
    propertyId.Append(".");
    if (prefix)
        propertyId.Append(prefix);
    propertyId.Append(suffix);
    return propertyId;
}

Core::CCharString PrefixedElementAttribute(const char* prefix, const char* name)
{
    Core::CCharString attribute(prefix ? prefix : "");
    attribute.Append(name);
    return attribute;
}

const char* GetElementPropertyOwner(const Containers::IConstNamedAttributes& attributes)
{
    // An empty id counts as none, so no property gets an id that starts with a bare ".". The
    // pointer is the one the attributes returned, not a copy.
    const char* id = attributes.GetValue("id");
    return id && *id ? id : nullptr;
}

void SetElementPropertyDescriptor(DataModel::Objects::CParamInfo& info, const char* name, double min, double max,
                                  DataModel::Objects::IParamValueToText* texts, double defaultValue, int type)
{
    info.SetName(name);
    info.SetMin(min);
    info.SetMax(max);
    if (texts)
        info.SetValueToText(texts, true);
    info.SetDefaultValue(defaultValue);
    info.SetType(type);
}

DataModel::Objects::IParamValueToText* NewElementEnumTexts(const char* texts)
{
    // Counting starts at 0, so in "left;center;right" the value 2 shows "right".
    return new DataModel::Objects::CEnumToText(texts, 0);
}

DataModel::Objects::IParamValueToText* NewElementIntegerTexts()
{
    return new DataModel::Objects::CParamValueToText("%.0f", false, "{value}");
}

} // namespace AppEngine
} // namespace Zolva
