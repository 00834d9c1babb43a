/*
 * Declares the gain control and the one scale that links host values to gains; the audio process
 * uses the same two functions, so both sides agree.
 */
#pragma once

#include "RTAS/RTASPlugIn.h"

namespace RTASTestPlugIn {

// The gain, 0 to 2 linear over the host range, default 1; texts with three decimals.
class CGainControl : public CPluginControl
{
public:
    CGainControl();

    static double ToGain(int32_t value) { return 2.0 * ConvertHostValueToReal(value); }
    // A gain of 1.0 becomes 0.5 of the host range and 2.0 becomes its top.
    static int32_t FromGain(double gain) { return ConvertRealToHostValue(gain / 2.0); }

    int32_t GetControlIdentifier() const override;
    int32_t GetReferenceHostValue() const override;
    void SetReferenceHostValue(int32_t value) override;
    int32_t GetNumberOfSteps() const override;
    int32_t TextToHostValue(const char* text) const override;
    int32_t AcceptsTypedKey() const override;
    void GetNameText(char* buffer, int32_t maxLength) const override;
    int32_t GetControlKind() const override;
    void GetValueText(char* buffer, int32_t maxLength, int32_t value) const override;

private:
    // Kept apart from the current value: changing it does not move the control.
    int32_t m_Reference;
};

} // namespace RTASTestPlugIn
