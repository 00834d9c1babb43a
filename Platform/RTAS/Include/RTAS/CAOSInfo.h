#pragma once

#include "RTAS/RTASTypes.h"

// One auxiliary output stem of an instance: its stem format, first channel (1-based, over all outputs), name (at
// most 255 characters) and the library value.
class CAOSInfo
{
public:
    CAOSInfo(int32_t stemFormat, int32_t firstChannel, const char* name, int32_t value);

    int32_t GetStemFormat() const { return m_StemFormat; }
    int32_t GetFirstChannel() const { return m_FirstChannel; }
    const char* GetName() const { return m_Name; }
    int32_t GetValue() const { return m_Value; }

private:
    int32_t m_StemFormat;
    int32_t m_FirstChannel;
    char m_Name[256];
    int32_t m_Value;
};
