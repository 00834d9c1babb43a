/*
 * Supplies the fixed default answers of a plug-in control and a shared text copy helper, which
 * CPluginControl_OnOff uses to return its names and values.
 */
#include "RTAS/CPluginControl.h"

#include <cstring>

CPluginControl::CPluginControl() = default;

CPluginControl::~CPluginControl() = default;

int32_t CPluginControl::AcceptsTypedKey() const
{
    return 0;
}

int32_t CPluginControl::GetLibraryQueryA() const
{
    return 0;
}

int32_t CPluginControl::GetLibraryQueryB() const
{
    return 0;
}

int32_t CPluginControl::GetLibraryQueryC() const
{
    return 1;
}

void CPluginControl::CopyText(const char* text, char* buffer, int32_t maxLength)
{
    // With no buffer or no room, not even a terminator can be written.
    if (!buffer || maxLength <= 0)
        return;
    // Null text yields an empty string, so the buffer does not keep its old content.
    if (!text)
    {
        buffer[0] = '\0';
        return;
    }
    size_t length = std::strlen(text);
    if (length > size_t(maxLength))
        length = size_t(maxLength - 1);
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
}
