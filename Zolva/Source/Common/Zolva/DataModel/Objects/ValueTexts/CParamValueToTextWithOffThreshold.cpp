#include "Zolva/DataModel/Objects/ValueTexts/CParamValueToTextWithOffThreshold.h"

#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/DataModel/Objects/ValueTexts/TextToParamValue.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CParamValueToTextWithOffThreshold::CParamValueToTextWithOffThreshold(double threshold, const char* numberFormat,
                                                                     const char* offText, bool useUnitPrefixes,
                                                                     const char* textTemplate)
    : CParamValueToText(numberFormat, useUnitPrefixes, textTemplate), m_OffText(offText), m_Limit(threshold)
{
}

CParamValueToTextWithOffThreshold::CParamValueToTextWithOffThreshold(const CParamValueToTextWithOffThreshold& other)
    : IParamValueToText(), CParamValueToText(other), m_OffText(other.m_OffText), m_Limit(other.m_Limit)
{
}

CParamValueToTextWithOffThreshold::~CParamValueToTextWithOffThreshold() {}

void CParamValueToTextWithOffThreshold::ValueToText(double value, char*& text) const
{
    // The off text for values at or below the threshold.
    if (value <= m_Limit)
        text = m_OffText.Duplicate();
    else
        CParamValueToText::ValueToText(value, text);
}

bool CParamValueToTextWithOffThreshold::TextToValue(const char* text, double& value) const
{
    // A null text compares as "".
    if (m_OffText == text)
    {
        value = m_Limit;
        return true;
    }
    return TextToParamValue(text, value, ParamTypeReal);
}

IParamValueToText* CParamValueToTextWithOffThreshold::Clone() const
{
    return new CParamValueToTextWithOffThreshold(*this);
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
