/*
 * Converts colours between RGB bytes and hue, saturation and value, and blends two colours in that
 * space. Both HSVToRGB forms go through ConvertHSV, which clamps its input first, so the gradient
 * can pass extrapolated values on unchecked. The gradient stores its end colours already converted
 * by RGBToHSV, so a lookup needs three linear interpolations and one conversion back.
 */
#include "Zolva/Graphics/Colors/CHSVColorGradient.h"

#include <algorithm>

namespace Zolva {
namespace Graphics {

namespace {

// The largest component equals value, the smallest is m, and the third moves linearly between them
// within a sector. Hue 1.5, saturation 0.5, value 200 gives m = 100 and range = 100, so sector 1
// yields (150, 200, 100).
void ConvertHSV(double hue, double saturation, double value, double maximum, double& red, double& green, double& blue)
{
    // The negated comparison also catches a NaN, for which every ordered comparison is false; a
    // NaN must not reach the integer cast below.
    if (!(hue >= 0.0))
        hue = 0.0;
    if (hue > 6.0)
        hue = 6.0;
    saturation = !(saturation >= 0.0) ? 0.0 : std::min(saturation, 1.0);
    value = !(value >= 0.0) ? 0.0 : std::min(value, maximum);
    if (saturation == 0.0)
    {
        red = green = blue = value;
        return;
    }
    // Hue 6.0 would cast to 6; held at sector 5, its blue term 6.0 - hue is 0, which gives the
    // same colour as hue 0.
    const int sector = std::min(static_cast<int>(hue), 5);
    const double m = (1.0 - saturation) * value;
    const double range = value - m;
    switch (sector)
    {
    case 0:
        red = value, green = m + range * hue, blue = m;
        break;
    case 1:
        red = m + range * (2.0 - hue), green = value, blue = m;
        break;
    case 2:
        red = m, green = value, blue = m + range * (hue - 2.0);
        break;
    case 3:
        red = m, green = m + range * (4.0 - hue), blue = value;
        break;
    case 4:
        red = m + range * (hue - 4.0), green = m, blue = value;
        break;
    default:
        red = value, green = m, blue = m + range * (6.0 - hue);
        break;
    }
}

unsigned char ToByte(double component)
{
    return static_cast<unsigned char>(std::min(255.0, std::max(0.0, component)));
}

double Interpolate(double low, double high, double position)
{
    return low + (high - low) * position;
}

} // namespace

void RGBToHSV(const Core::CRGBColor& color, double& hue, double& saturation, double& value)
{
    const int r = color.GetRed(), g = color.GetGreen(), b = color.GetBlue();
    const int maximum = std::max(r, std::max(g, b));
    const int minimum = std::min(r, std::min(g, b));
    // Black has no saturation or hue to compute, and the division by maximum below would be by
    // zero.
    if (maximum == 0)
    {
        hue = saturation = value = 0.0;
        return;
    }
    value = maximum;
    const double d = maximum - minimum;
    saturation = d / maximum;
    // Greys have equal components, so d is 0 and cannot divide; their hue is set to 0.
    if (d == 0)
        hue = 0.0;
    else if (r == maximum)
        hue = (g - b) / d;
    else if (g == maximum)
        hue = (b - r) / d + 2.0;
    else
        hue = (r - g) / d + 4.0;
    // Reds leaning to blue come out negative: (255, 0, 128) gives -128 / 255, about -0.5, which
    // becomes about 5.5.
    if (hue < 0.0)
        hue += 6.0;
}

void HSVToRGB(double hue, double saturation, double value, Core::CRGBColor& color)
{
    double red, green, blue;
    ConvertHSV(hue, saturation, value, 255.0, red, green, blue);
    color = Core::CRGBColor(ToByte(red), ToByte(green), ToByte(blue));
}

void HSVToRGB(double hue, double saturation, double value, double& red, double& green, double& blue)
{
    ConvertHSV(hue, saturation, value, 255.0, red, green, blue);
}

CHSVColorGradient::CHSVColorGradient()
    : m_LowHue(0.0), m_LowSaturation(0.0), m_LowValue(0.0), m_HighHue(0.0), m_HighSaturation(0.0), m_HighValue(255.0)
{
}

void CHSVColorGradient::SetLowColor(const Core::CRGBColor& color)
{
    RGBToHSV(color, m_LowHue, m_LowSaturation, m_LowValue);
}

void CHSVColorGradient::SetHighColor(const Core::CRGBColor& color)
{
    RGBToHSV(color, m_HighHue, m_HighSaturation, m_HighValue);
}

void CHSVColorGradient::GetColor(double position, Core::CRGBColor& color) const
{
    // The hue runs straight between the stored numbers: from 5.5 to 0.5 the middle is 3.0, cyan,
    // although both ends are near red.
    HSVToRGB(Interpolate(m_LowHue, m_HighHue, position), Interpolate(m_LowSaturation, m_HighSaturation, position),
             Interpolate(m_LowValue, m_HighValue, position), color);
}

void CHSVColorGradient::GetColorNormalized(double position, double& red, double& green, double& blue) const
{
    // Scaling value before the conversion scales all three components alike, since each is
    // proportional to value.
    HSVToRGB(Interpolate(m_LowHue, m_HighHue, position), Interpolate(m_LowSaturation, m_HighSaturation, position),
             Interpolate(m_LowValue, m_HighValue, position) * (1.0 / 255.0), red, green, blue);
}

} // namespace Graphics
} // namespace Zolva
