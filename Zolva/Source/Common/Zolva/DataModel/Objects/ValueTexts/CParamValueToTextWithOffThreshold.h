#pragma once

#include "Zolva/DataModel/Objects/ValueTexts/CParamValueToText.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// A CParamValueToText that shows a fixed off text beyond a limit: the off text for every value at or below the
// threshold; other values, NaN included, are formatted as the base converter does. Typing exactly the off text
// reads back as the threshold; any other text is read as a real number. Not synchronised, like its base.
class CParamValueToTextWithOffThreshold : public CParamValueToText
{
public:
    // A null off text reads as "".
    CParamValueToTextWithOffThreshold(double threshold, const char* numberFormat, const char* offText,
                                      bool useUnitPrefixes = false, const char* textTemplate = "{value}");
    // Copies the base settings, the off text and the threshold; the change event starts without listeners.
    CParamValueToTextWithOffThreshold(const CParamValueToTextWithOffThreshold& other);
    ~CParamValueToTextWithOffThreshold() override;

    void ValueToText(double value, char*& text) const override;
    bool TextToValue(const char* text, double& value) const override;
    IParamValueToText* Clone() const override;

    const char* GetOffText() const { return m_OffText.GetString(); }
    double GetThreshold() const { return m_Limit; }

private:
    Core::CCharString m_OffText;
    double m_Limit;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
