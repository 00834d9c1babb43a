/*
 * Implements a two-state control whose host value is either 0 or kRTASMaximumControlValue. The
 * constructor splits the names, picks the state texts and sets the starting value. The text
 * methods then convert between values and those texts, treating a value above 0 as on.
 */
#include "RTAS/CPluginControl_OnOff.h"

#include "RTAS/RTASCallRecord.h"

#include <strings.h>

// When customTexts is given, it must have two readable entries, off first and on second; a null
// entry falls back to the default word.
CPluginControl_OnOff::CPluginControl_OnOff(OSType identifier, const char* names, bool defaultOn, int32_t value,
                                           const char* const* customTexts)
    : m_Identifier(identifier), m_DefaultOn(defaultOn), m_LibraryValue(value),
      m_OffText(customTexts && customTexts[0] ? customTexts[0] : "off"),
      m_OnText(customTexts && customTexts[1] ? customTexts[1] : "on")
{
    const std::string all = names ? names : "";
    std::string::size_type start = 0;
    // Splits at newlines: "Bypass\nByp" gives "Bypass" and "Byp". The test is <= so that an empty
    // string, or the end after a trailing newline, still adds one empty name; m_Names therefore
    // always has an entry.
    while (start <= all.size())
    {
        const std::string::size_type end = all.find('\n', start);
        m_Names.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    SetCurrentValue(defaultOn ? kRTASMaximumControlValue : 0);
    RTASCallRecord().Append("CPluginControl_OnOff::CPluginControl_OnOff(%d, %s, %d, %d, %s)", int(identifier),
                            all.c_str(), int(defaultOn), int(value), customTexts ? "texts" : "null");
}

int32_t CPluginControl_OnOff::GetControlIdentifier() const
{
    return int32_t(m_Identifier);
}

int32_t CPluginControl_OnOff::GetReferenceHostValue() const
{
    return m_DefaultOn ? kRTASMaximumControlValue : 0;
}

// Changes only the default, not the current value. The number is reduced to on or off, so reading
// it back gives 0 or the maximum.
void CPluginControl_OnOff::SetReferenceHostValue(int32_t value)
{
    m_DefaultOn = value > 0;
}

int32_t CPluginControl_OnOff::GetNumberOfSteps() const
{
    return 2;
}

int32_t CPluginControl_OnOff::TextToHostValue(const char* text) const
{
    if (!text)
        return 0;
    // The custom on text and three fixed words match regardless of case; other text, including a
    // misspelling, means off.
    const bool on = strcasecmp(text, m_OnText.c_str()) == 0 || strcasecmp(text, "on") == 0 ||
                    strcasecmp(text, "1") == 0 || strcasecmp(text, "true") == 0;
    return on ? kRTASMaximumControlValue : 0;
}

// Relies on the names being ordered longest first, as the first fit wins: with "Bypass", "Byp" and
// a maxLength of 4, "Byp" is returned.
void CPluginControl_OnOff::GetNameText(char* buffer, int32_t maxLength) const
{
    // The longest name that fits, else the last (shortest) one cut.
    for (const std::string& name : m_Names)
        if (int32_t(name.size()) <= maxLength)
        {
            CopyText(name.c_str(), buffer, maxLength);
            return;
        }
    CopyText(m_Names.empty() ? "" : m_Names.back().c_str(), buffer, maxLength);
}

int32_t CPluginControl_OnOff::GetControlKind() const
{
    return 0;
}

void CPluginControl_OnOff::GetValueText(char* buffer, int32_t maxLength, int32_t value) const
{
    CopyText(value > 0 ? m_OnText.c_str() : m_OffText.c_str(), buffer, maxLength);
}
