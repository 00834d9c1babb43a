#pragma once

#include "RTAS/CPluginControl.h"

#include <string>
#include <vector>

// A two-state control. Names are newline-separated, longest first; the name text is the longest that fits.
// The value texts are "off" and "on" unless two custom texts (off, on) are given. Off is host value 0, on the
// maximum host value; any host value above 0 counts as on.
class CPluginControl_OnOff : public CPluginControl
{
public:
    CPluginControl_OnOff(OSType identifier, const char* names, bool defaultOn, int32_t value,
                         const char* const* customTexts = nullptr);

    int32_t GetControlIdentifier() const override;
    int32_t GetReferenceHostValue() const override;
    void SetReferenceHostValue(int32_t value) override;
    int32_t GetNumberOfSteps() const override;
    int32_t TextToHostValue(const char* text) const override;
    void GetNameText(char* buffer, int32_t maxLength) const override;
    int32_t GetControlKind() const override;
    void GetValueText(char* buffer, int32_t maxLength, int32_t value) const override;

    int32_t GetValue() const { return m_LibraryValue; }

private:
    OSType m_Identifier;
    std::vector<std::string> m_Names;
    bool m_DefaultOn;
    int32_t m_LibraryValue;
    std::string m_OffText;
    std::string m_OnText;
};
