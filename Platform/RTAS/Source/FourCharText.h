#pragma once

#include "RTAS/RTASTypes.h"

// A four-character code as quoted text for the call record and messages: 'vqrx'; unprintable bytes as '?'.
struct SFourCharText
{
    explicit SFourCharText(OSType code)
    {
        m_Text[0] = '\'';
        for (int i = 0; i < 4; ++i)
        {
            const char c = char((code >> (24 - 8 * i)) & 0xff);
            m_Text[1 + i] = c >= 32 && c < 127 ? c : '?';
        }
        m_Text[5] = '\'';
        m_Text[6] = '\0';
    }
    const char* c_str() const { return m_Text; }

    char m_Text[7];
};
