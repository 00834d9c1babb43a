#pragma once

#include "Zolva/Core/Core/Geometry/CRGBColor.h"

namespace Zolva {
namespace Graphics {

// Hue in sixths of the colour circle (0 red, 2 green, 4 blue; 0 ≤ hue < 6), saturation 0 … 1, value 0 … 255.
void RGBToHSV(const Core::CRGBColor& color, double& hue, double& saturation, double& value);
// Always writes the colour: a hue below 0 (or not a number) counts as 0 and from 6 up as the end of the last
// sector; saturation is kept in 0 … 1 and value in 0 … 255. The byte form truncates each component.
void HSVToRGB(double hue, double saturation, double value, Core::CRGBColor& color);
void HSVToRGB(double hue, double saturation, double value, double& red, double& green, double& blue);

// Maps a position (0 … 1; others extrapolate to valid colours) to a colour between a low and a high colour,
// interpolating hue, saturation and value (the hue is not wrapped round the circle). Default: black to white.
class CHSVColorGradient
{
public:
    CHSVColorGradient();

    void SetLowColor(const Core::CRGBColor& color);
    void SetHighColor(const Core::CRGBColor& color);
    void GetColor(double position, Core::CRGBColor& color) const;
    // Components between 0 and 1, not truncated.
    void GetColorNormalized(double position, double& red, double& green, double& blue) const;

private:
    double m_LowHue;
    double m_LowSaturation;
    double m_LowValue;
    double m_HighHue;
    double m_HighSaturation;
    double m_HighValue;
};

} // namespace Graphics
} // namespace Zolva
