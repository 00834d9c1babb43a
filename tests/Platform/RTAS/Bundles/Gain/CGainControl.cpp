/*
 * Implements the gain control's answers to the host: fixed properties, a reference value that can
 * be changed, and conversion between text and host values. Conversions go through ToGain and
 * FromGain, so text and value use one scale.
 */
#include "CGainControl.h"

#include <cstdio>
#include <cstdlib>

namespace RTASTestPlugIn {

CGainControl::CGainControl() : m_Reference(FromGain(1.0))
{
    SetCurrentValue(m_Reference);
}

int32_t CGainControl::GetControlIdentifier() const
{
    return int32_t(RTASFourCC("gain"));
}

int32_t CGainControl::GetReferenceHostValue() const
{
    return m_Reference;
}

void CGainControl::SetReferenceHostValue(int32_t value)
{
    m_Reference = value;
}

int32_t CGainControl::GetNumberOfSteps() const
{
    return 1024;
}

int32_t CGainControl::TextToHostValue(const char* text) const
{
    char* end = nullptr;
    const double gain = std::strtod(text, &end);
    // The whole text must be a number: "1.5" is converted, while "1.5x" or an empty text keeps the
    // current value.
    return end != text && *end == '\0' ? FromGain(gain) : GetCurrentValue();
}

int32_t CGainControl::AcceptsTypedKey() const
{
    return 1;
}

void CGainControl::GetNameText(char* buffer, int32_t maxLength) const
{
    // With room for fewer than four characters the name is shortened to one letter.
    CopyText(maxLength >= 4 ? "Gain" : "G", buffer, maxLength);
}

int32_t CGainControl::GetControlKind() const
{
    return 1;
}

void CGainControl::GetValueText(char* buffer, int32_t maxLength, int32_t value) const
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.3f", ToGain(value));
    CopyText(text, buffer, maxLength);
}

} // namespace RTASTestPlugIn
