/*
 * Holds the description of one auxiliary output stem, cutting its name to the fixed buffer.
 */
#include "RTAS/CAOSInfo.h"

#include <cstdio>

CAOSInfo::CAOSInfo(int32_t stemFormat, int32_t firstChannel, const char* name, int32_t value)
    : m_StemFormat(stemFormat), m_FirstChannel(firstChannel), m_Value(value)
{
    std::snprintf(m_Name, sizeof(m_Name), "%s", name ? name : "");
}
