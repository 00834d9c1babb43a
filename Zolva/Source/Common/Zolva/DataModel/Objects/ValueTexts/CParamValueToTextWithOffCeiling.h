#pragma once

#include "Zolva/DataModel/Objects/ValueTexts/CParamValueToText.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// A CParamValueToText that shows a fixed off text beyond a limit: the off text for every value at or above the
// ceiling and for NaN; other values are formatted as the base converter does. Typing exactly the off text reads
// back as the ceiling; any other text is read as a real number. Not synchronised, like its base.
class CParamValueToTextWithOffCeiling : public CParamValueToText
{
public:
    // A null off text reads as "".
    CParamValueToTextWithOffCeiling(double ceiling, const char* numberFormat, const char* offText,
                                    bool useUnitPrefixes = false, const char* textTemplate = "{value}");
    // Copies the base settings, the off text and the ceiling; the change event starts without listeners.
    CParamValueToTextWithOffCeiling(const CParamValueToTextWithOffCeiling& other);
    ~CParamValueToTextWithOffCeiling() override;

    void ValueToText(double value, char*& text) const override;
    bool TextToValue(const char* text, double& value) const override;
    IParamValueToText* Clone() const override;

    const char* GetOffText() const { return m_OffText.GetString(); }
    double GetCeiling() const { return m_Limit; }

private:
    Core::CCharString m_OffText;
    double m_Limit;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
