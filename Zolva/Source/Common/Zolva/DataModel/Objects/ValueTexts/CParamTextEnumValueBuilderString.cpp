/*
 * Keeps a descriptor's converter in step with two inputs: the string's text, which arrives through
 * StoreValue, and the descriptor's minimum, which arrives through OnParamInfoChanged. Both rebuild
 * m_EnumToText, but only StoreValue chooses which converter is installed. A null m_pParamInfo
 * marks the builder as disconnected and makes both return early.
 */
#include "Zolva/DataModel/Objects/ValueTexts/CParamTextEnumValueBuilderString.h"

#include "Zolva/DataModel/Objects/ValueTexts/CParamValueToText.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CParamTextEnumValueBuilderString::CParamTextEnumValueBuilderString(IParamInfo* paramInfo,
                                                                   IParamValueToText* fallback)
    : m_EnumToText("", 0), m_pFallback(fallback), m_pParamInfo(paramInfo),
      m_Listener(this, &CParamTextEnumValueBuilderString::OnParamInfoChanged)
{
    if (!m_pParamInfo)
        return;
    // Installed before the listener is added, so this change does not call back into the builder.
    if (m_pFallback)
        m_pParamInfo->SetValueToText(m_pFallback, false);
    m_pParamInfo->GetEventProvider().AddListener(&m_Listener);
}

CParamTextEnumValueBuilderString::~CParamTextEnumValueBuilderString()
{
    // Has to come before the delete, because it may still clone the fallback.
    Disconnect();
    delete m_pFallback;
}

void CParamTextEnumValueBuilderString::SetCaseSensitive(bool caseSensitive)
{
    m_EnumToText.SetCaseSensitive(caseSensitive);
}

void CParamTextEnumValueBuilderString::Disconnect()
{
    IParamInfo* info = m_pParamInfo;
    if (!info)
        return;
    info->GetEventProvider().RemoveListener(&m_Listener);
    // Cleared before the descriptor is changed below, so a second Disconnect returns at once.
    m_pParamInfo = nullptr;

    // The descriptor holds the builder's converters without owning them: hand it an owned copy of the one it
    // uses, so that it keeps showing the same texts after the builder's converters are gone.
    const IParamValueToText* current = info->GetValueToText();
    // A converter that someone else installed meanwhile, or none at all, is left in place.
    if (current != &m_EnumToText && (!m_pFallback || current != m_pFallback))
        return;
    IParamValueToText* copy = current->Clone();
    if (!copy)
        copy = new CParamValueToText();
    info->SetValueToText(copy, true);
}

void CParamTextEnumValueBuilderString::StoreValue(const char* text)
{
    CCaptureString::StoreValue(text);
    if (!m_pParamInfo)
        return;
    const char* stored = m_Value.GetString();
    // With a minimum of 1, "Low;High" gives Low the value 1 and High the value 2. The items are
    // rebuilt before the converter is installed, so whoever the descriptor notifies sees the new
    // texts.
    m_EnumToText.SetItems(stored, CEnumToText::RoundToInt(m_pParamInfo->GetMin()));
    if (stored[0] == '\0' && m_pFallback)
        m_pParamInfo->SetValueToText(m_pFallback, false);
    else
        m_pParamInfo->SetValueToText(&m_EnumToText, false);
}

void CParamTextEnumValueBuilderString::OnParamInfoChanged()
{
    if (!m_pParamInfo)
        return;
    const int firstValue = CEnumToText::RoundToInt(m_pParamInfo->GetMin());
    // Installing a converter also makes the descriptor notify; the first value is then unchanged
    // and nothing is rebuilt. The same holds for a minimum moving from 0.4 to 0.3, as both round
    // to 0.
    if (firstValue != m_EnumToText.GetFirstValue())
        m_EnumToText.SetItems(m_Value.GetString(), firstValue);
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
