/*
 * Checks the conversions between RGB and HSV and the gradient that interpolates in HSV. Hue runs
 * from 0 to 6, one unit per sector of the colour circle, saturation from 0 to 1 and value from 0
 * to 255.
 */
#include "Zolva/Graphics/Colors/CHSVColorGradient.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Zolva;
using Zolva::Core::CRGBColor;
using namespace Zolva::Graphics;

TEST(HSV, ConversionsBothWays)
{
    double h, s, v;
    RGBToHSV(CRGBColor(0, 255, 0), h, s, v);
    EXPECT_EQ(2.0, h);
    EXPECT_EQ(1.0, s);
    EXPECT_EQ(255.0, v);
    // Red is the largest channel and blue exceeds green, so the raw hue is −128 / 255. Adding 6
    // brings it into range, at about 5.498.
    RGBToHSV(CRGBColor(255, 0, 128), h, s, v);
    EXPECT_NEAR(6.0 - 128.0 / 255.0, h, 1e-12);
    RGBToHSV(CRGBColor(0, 0, 0), h, s, v);
    EXPECT_EQ(0.0, h + s + v);

    struct SCase
    {
        double m_Hue, m_Saturation, m_Value;
        CRGBColor m_Color;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Hue 4.5 is halfway through the sector where red rises, hence 200 / 2 = 100. Fractions are
    // cut off, not rounded: 127.9 becomes 127. NaN input ends as black.
    const SCase cases[] = {
        {4.5, 1, 200, CRGBColor(100, 0, 200)},
        {0, 0, 127.9, CRGBColor(127, 127, 127)},
        {-1, 1, 255, CRGBColor(255, 0, 0)},      // below 0 counts as 0
        {7.5, 1, 255, CRGBColor(255, 0, 0)},     // from 6 up: the end of sector 5
        {2, 3, 400, CRGBColor(0, 255, 0)},       // saturation and value kept in range
        {nan, nan, nan, CRGBColor(0, 0, 0)},
    };
    for (const SCase& c : cases)
    {
        // A start colour that no case expects, so an output left unwritten would fail.
        CRGBColor color(1, 2, 3);
        HSVToRGB(c.m_Hue, c.m_Saturation, c.m_Value, color);
        EXPECT_EQ(c.m_Color, color) << c.m_Hue;
    }
    double r, g, b;
    HSVToRGB(4.5, 1, 200, r, g, b);
    EXPECT_EQ(100.0, r);
    EXPECT_EQ(0.0, g);
    EXPECT_EQ(200.0, b);
}

TEST(CHSVColorGradient, InterpolatesHueSaturationAndValue)
{
    CHSVColorGradient gradient;
    CRGBColor color;
    // A new gradient runs from black to white, and 127.5 is cut to 127.
    gradient.GetColor(0.5, color);
    EXPECT_EQ(CRGBColor(127, 127, 127), color);
    double r, g, b;
    gradient.GetColorNormalized(1.0, r, g, b);
    EXPECT_EQ(1.0, r);
    EXPECT_EQ(1.0, g);
    EXPECT_EQ(1.0, b);

    gradient.SetLowColor(CRGBColor(128, 128, 128));
    gradient.SetHighColor(CRGBColor(255, 0, 0));
    // Grey has saturation 0 and value 128, red 1 and 255. Halfway they are 0.5 and 191.5, so the
    // channels are 191.5 and 95.75, cut to 191 and 95.
    gradient.GetColor(0.5, color);
    EXPECT_EQ(CRGBColor(191, 95, 95), color);

    // Red to blue passes through green: the hue is not wrapped.
    gradient.SetLowColor(CRGBColor(255, 0, 0));
    gradient.SetHighColor(CRGBColor(0, 0, 255));
    // The hues are 0 and 4, so the middle is 2, which is green.
    gradient.GetColor(0.5, color);
    EXPECT_EQ(CRGBColor(0, 255, 0), color);
    // Extrapolated positions still give valid colours.
    gradient.GetColor(-2.0, color);
    EXPECT_EQ(CRGBColor(255, 0, 0), color);
    // The hue reaches 12 here and is held at the end of the circle, which is red again. At −2 it
    // was −8 and counted as 0, also red.
    gradient.GetColor(3.0, color);
    EXPECT_EQ(CRGBColor(255, 0, 0), color);
}
