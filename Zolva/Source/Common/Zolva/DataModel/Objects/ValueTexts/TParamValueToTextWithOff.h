#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/DataModel/Objects/ValueTexts/CParamValueToText.h"
#include "Zolva/DataModel/Objects/ValueTexts/TextToParamValue.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// What the converters with a fixed off text share (CParamValueToTextWithOffThreshold,
// CParamValueToTextWithOffCeiling): beyond a limit, as Converter::IsOff(value, limit) decides, a value shows as
// the off text; other values are formatted as CParamValueToText does. Typing exactly the off text reads back as
// the limit; any other text is read as a real number. Adds, in order, the off text and the limit. A copy (and
// Clone) copies the base settings, the off text and the limit; the change event starts without listeners. Not
// synchronised, like its base.
template <class Converter>
class TParamValueToTextWithOff : public CParamValueToText
{
public:
    void ValueToText(double value, char*& text) const override
    {
        if (Converter::IsOff(value, m_Limit))
            text = m_OffText.Duplicate();
        else
            CParamValueToText::ValueToText(value, text);
    }

    bool TextToValue(const char* text, double& value) const override
    {
        // A null text compares as "".
        if (m_OffText == text)
        {
            value = m_Limit;
            return true;
        }
        return TextToParamValue(text, value, ParamTypeReal);
    }

    IParamValueToText* Clone() const override { return new Converter(static_cast<const Converter&>(*this)); }

    const char* GetOffText() const { return m_OffText.GetString(); }

protected:
    // A null off text reads as "".
    TParamValueToTextWithOff(double limit, const char* numberFormat, const char* offText, bool useUnitPrefixes,
                             const char* textTemplate)
        : CParamValueToText(numberFormat, useUnitPrefixes, textTemplate), m_OffText(offText), m_Limit(limit)
    {
    }

    TParamValueToTextWithOff(const TParamValueToTextWithOff& other)
        : IParamValueToText(), CParamValueToText(other), m_OffText(other.m_OffText), m_Limit(other.m_Limit)
    {
    }

    double GetLimit() const { return m_Limit; }

private:
    Core::CCharString m_OffText;
    double m_Limit;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
