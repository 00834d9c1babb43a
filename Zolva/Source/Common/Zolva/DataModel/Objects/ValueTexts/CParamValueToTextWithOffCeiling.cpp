#include "Zolva/DataModel/Objects/ValueTexts/CParamValueToTextWithOffCeiling.h"

#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/DataModel/Objects/ValueTexts/TextToParamValue.h"

#include <cmath>

namespace Zolva {
namespace DataModel {
namespace Objects {

CParamValueToTextWithOffCeiling::CParamValueToTextWithOffCeiling(double ceiling, const char* numberFormat,
                                                                 const char* offText, bool useUnitPrefixes,
                                                                 const char* textTemplate)
    : CParamValueToText(numberFormat, useUnitPrefixes, textTemplate), m_OffText(offText), m_Limit(ceiling)
{
}

CParamValueToTextWithOffCeiling::CParamValueToTextWithOffCeiling(const CParamValueToTextWithOffCeiling& other)
    : IParamValueToText(), CParamValueToText(other), m_OffText(other.m_OffText), m_Limit(other.m_Limit)
{
}

CParamValueToTextWithOffCeiling::~CParamValueToTextWithOffCeiling() {}

void CParamValueToTextWithOffCeiling::ValueToText(double value, char*& text) const
{
    // The off text for values at or above the ceiling.
    if (value >= m_Limit || std::isnan(value))
        text = m_OffText.Duplicate();
    else
        CParamValueToText::ValueToText(value, text);
}

bool CParamValueToTextWithOffCeiling::TextToValue(const char* text, double& value) const
{
    // A null text compares as "".
    if (m_OffText == text)
    {
        value = m_Limit;
        return true;
    }
    return TextToParamValue(text, value, ParamTypeReal);
}

IParamValueToText* CParamValueToTextWithOffCeiling::Clone() const
{
    return new CParamValueToTextWithOffCeiling(*this);
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
