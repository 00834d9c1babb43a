#pragma once

// Clocks, surfaces and pixel reading for the tests of the colour maps.

#include "Zolva/Widgets/ColorMaps/CGUICurveOverTimeColorMapDrawer.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureSurface.h"
#include "Zolva/Graphics/Bitmaps/CDIBBitmap.h"
#include "Zolva/Graphics/Colors/CHSVColorGradient.h"
#include "Zolva/Graphics/Surfaces/IDrawSurface.h"
#include "Zolva/Math/Functions/IBinaryFunction.h"

#include <cstdint>
#include <memory>

namespace ColorMapTest {

using Zolva::DataModel::GUIWidgets::CGUICurveOverTimeColorMapDrawer;

// A curve-over-time map on a clock the test moves by hand.
class CClockedMap : public CGUICurveOverTimeColorMapDrawer
{
public:
    explicit CClockedMap(Zolva::DataModel::Controls::ICurveViewer& viewer) : CGUICurveOverTimeColorMapDrawer(viewer)
    {
    }

    void Advance(double milliseconds) { m_NowMs += milliseconds; }
    int m_Restarts = 0;

protected:
    void RestartStopwatch() override
    {
        m_StartMs = m_NowMs;
        ++m_Restarts;
    }
    double GetElapsedMilliseconds() const override { return m_NowMs - m_StartMs; }

private:
    double m_NowMs = 0.0;
    double m_StartMs = 0.0;
};

// z = a x + b y + c, counting its evaluations in a counter shared by its clones.
class CCountingSurface : public Zolva::Math::IBinaryFunction
{
public:
    CCountingSurface(int* counter, double a, double b, double c = 0.0) : m_pCounter(counter), m_A(a), m_B(b), m_C(c)
    {
    }
    bool Serialize(Zolva::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Zolva::Serialization::IReadDataStream&) override { return true; }
    const char* GetTypeId() const override { return "{C0C0C0C0-0000-4000-8000-0000000000C1}"; }
    double GetValue(double x, double y) const override
    {
        ++*m_pCounter;
        return m_A * x + m_B * y + m_C;
    }
    Zolva::Math::IBinaryFunction* Clone() const override { return new CCountingSurface(*this); }

private:
    int* m_pCounter;
    double m_A;
    double m_B;
    double m_C;
};

// The opaque pixel (0xFFRRGGBB) that a map paints for a position between black and white (or other colours).
inline uint32_t GradientPixel(double position, const Zolva::Core::CRGBColor& low = Zolva::Core::CRGBColor(0, 0, 0),
                              const Zolva::Core::CRGBColor& high = Zolva::Core::CRGBColor(255, 255, 255))
{
    Zolva::Graphics::CHSVColorGradient gradient;
    gradient.SetLowColor(low);
    gradient.SetHighColor(high);
    Zolva::Core::CRGBColor color;
    gradient.GetColor(position, color);
    return 0xFF000000u | (uint32_t(color.GetRed()) << 16) | (uint32_t(color.GetGreen()) << 8) | color.GetBlue();
}

// Whether two pixels differ by at most tolerance in each channel.
inline bool IsNearPixel(uint32_t expected, uint32_t actual, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8)
    {
        const int a = static_cast<int>((expected >> shift) & 0xFFu);
        const int b = static_cast<int>((actual >> shift) & 0xFFu);
        if (a - b > tolerance || b - a > tolerance)
            return false;
    }
    return true;
}

// A 32-bit off-screen target that a drawer paints into, read back pixel by pixel (row 0 on top).
class CTarget
{
public:
    CTarget(int width, int height)
        : m_Bitmap(Zolva::Core::C2DSize(width, height), 32), m_Surface(m_Bitmap.GetSurface()), m_Width(width)
    {
    }
    Zolva::Graphics::IDrawSurface& Surface() { return *m_Surface; }
    uint32_t At(int x, int y) const
    {
        return static_cast<const uint32_t*>(m_Bitmap.GetBits())[static_cast<size_t>(y) * m_Width + x];
    }

private:
    Zolva::Graphics::CDIBBitmap m_Bitmap;
    std::unique_ptr<Zolva::Graphics::IDrawSurface> m_Surface;
    int m_Width;
};

} // namespace ColorMapTest
