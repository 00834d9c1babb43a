/*
 * Extends the template formatter with a private copy of a parameter descriptor. AppendKeyValue
 * fills in the template's keys from that copy, and TextToValue reads typed text back through it.
 * Until SetParamInfo has run, both work on the empty descriptor.
 */
#include "Zolva/DataModel/Objects/ValueTexts/CParamDataToText.h"

#include "Zolva/DataModel/Objects/ValueTexts/TextToParamValue.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CParamDataToText::CParamDataToText(const char* numberFormat, bool useUnitPrefixes, const char* textTemplate)
    : CParamValueToText(numberFormat, useUnitPrefixes, textTemplate)
{
}

CParamDataToText::CParamDataToText(const CParamDataToText& other) : IParamValueToText(), CParamValueToText(other) {}

CParamDataToText::~CParamDataToText() {}

bool CParamDataToText::TextToValue(const char* text, double& value) const
{
    // The descriptor's converter goes first, so a choice name is recognised before the text is
    // parsed as a plain value.
    const IParamValueToText* own = m_ParamInfo.GetValueToText();
    if (own && own->TextToValue(text, value))
        return true;
    return TextToParamValue(text, value, m_ParamInfo.GetType());
}

IParamValueToText* CParamDataToText::Clone() const
{
    // Goes through the copy constructor, so the clone needs its own SetParamInfo before it shows
    // parameter data.
    return new CParamDataToText(*this);
}

void CParamDataToText::SetParamInfo(const IConstParamInfo& info)
{
    // Copied before the notification, so listeners that convert a value in response already use
    // the new descriptor.
    m_ParamInfo.CopyFrom(info);
    NotifyChange();
}

bool CParamDataToText::AppendKeyValue(const Core::CCharString& key, double value, Core::CCharString& out) const
{
    // The base class is not asked, so "{value}" has to be handled here too. An unknown key returns
    // false and leaves the output untouched.
    if (key == "{value}")
        FormatNumber(value, out);
    else if (key == "{unit}")
        out.Append(m_ParamInfo.GetUnit());
    else if (key == "{min}")
        FormatNumber(m_ParamInfo.GetMin(), out);
    else if (key == "{max}")
        FormatNumber(m_ParamInfo.GetMax(), out);
    else if (key == "{default}")
        FormatNumber(m_ParamInfo.GetDefaultValue(), out);
    else if (key == "{comment}")
        out.Append(m_ParamInfo.GetComment());
    else if (key == "{name}")
        out.Append(m_ParamInfo.GetName());
    else if (key == "{text_value}")
    {
        char* text = nullptr;
        // The converter returns a new[] array that belongs to the caller, hence the delete[] after
        // appending.
        m_ParamInfo.GetValueToText()->ValueToText(value, text);
        out.Append(text);
        delete[] text;
    }
    else
        return false;
    return true;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
