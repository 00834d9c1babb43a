#pragma once

namespace Zolva {
namespace DataModel {
namespace Objects {

// Turns a parameter value into the text shown to the user and a typed text back into a value. Converters are
// created with new and owned by whoever holds them (a parameter descriptor, a viewer, the caller of Clone);
// they keep no state between conversions, so a converter may be used from any thread while nobody changes its
// settings.
class IParamValueToText
{
public:
    // Writes a new zero-terminated text allocated with new[], never null; the caller frees it with delete[].
    virtual void ValueToText(double value, char*& text) const = 0;
    // True, writing the value, when the text is understood; on false the value is left as it was. A null text
    // is not understood as a number (a converter that compares texts reads it as "").
    virtual bool TextToValue(const char* text, double& value) const = 0;
    // A new converter of the same class and settings, owned by the caller.
    virtual IParamValueToText* Clone() const = 0;
    virtual ~IParamValueToText() {}
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
