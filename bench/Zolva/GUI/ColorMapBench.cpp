#include "BenchSupport/CBenchWaveFunction.h"
#include "Zolva/Widgets/ColorMaps/ColorMapTestSupport.h"

#include "Zolva/DataModel/Controls/CCurveViewer.h"
#include "Zolva/DataModel/Controls/CSurfaceViewer.h"
#include "Zolva/Widgets/ColorMaps/CGUICurveOverTimeColorMapDrawer.h"
#include "Zolva/Widgets/ColorMaps/CGUISurfaceColorMapDrawer.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureSurface.h"
#include "Zolva/Graphics/Bitmaps/CDIBBitmap.h"
#include "Zolva/Graphics/Colors/CHSVColorGradient.h"
#include "Zolva/Graphics/Surfaces/IDrawSurface.h"
#include "Zolva/Math/Functions/IBinaryFunction.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>

using Zolva::Core::C2DRectangle;
using Zolva::Core::C2DSize;
using Zolva::Core::CRGBColor;
using Zolva::DataModel::Controls::CCurveViewer;
using Zolva::DataModel::Controls::CSurfaceViewer;
using Zolva::DataModel::GUIWidgets::CGUISurfaceColorMapDrawer;
using Zolva::DataModel::Objects::CCaptureCurve;
using Zolva::DataModel::Objects::CCaptureSurface;

namespace {

const int kColorMapBenchWidth = 400;
const int kColorMapBenchHeight = 200;

// z = 0.5 + 0.4 sin(10 x) cos(7 y) over x, y and z 0..1.
class CColorMapRipple : public Zolva::Math::IBinaryFunction
{
public:
    bool Serialize(Zolva::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Zolva::Serialization::IReadDataStream&) override { return true; }
    const char* GetTypeId() const override { return "{C0C0C0C0-0000-4000-8000-0000000000B3}"; }
    double GetValue(double x, double y) const override { return 0.5 + 0.4 * std::sin(10.0 * x) * std::cos(7.0 * y); }
    Zolva::Math::IBinaryFunction* Clone() const override { return new CColorMapRipple(*this); }
};

// The surface the surface-map benchmarks paint: the ripple over x, y and z 0..1.
void SetUpRipple(CCaptureSurface& model)
{
    model.GetSurfaceInfo().GetXParamInfo().SetMax(1.0);
    model.GetSurfaceInfo().GetYParamInfo().SetMax(1.0);
    model.GetSurfaceInfo().GetZParamInfo().SetMax(1.0);
    model.SetValue(CColorMapRipple());
}


uint32_t* ColorMapBenchBits(Zolva::Graphics::CDIBBitmap& bitmap)
{
    return static_cast<uint32_t*>(bitmap.GetBits());
}

} // namespace

// One line of the map's ring bitmap (400 x 200 cells) filled cell by cell with one precomputed colour.
static void CurveOverTimeMap_Reference(benchmark::State& state)
{
    Zolva::Graphics::CDIBBitmap bitmap(C2DSize(kColorMapBenchWidth, kColorMapBenchHeight), 32);
    uint32_t* bits = ColorMapBenchBits(bitmap);
    const uint32_t pixel = 0xFF406080u;
    int line = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kColorMapBenchHeight; ++i)
            bits[static_cast<size_t>(kColorMapBenchHeight - 1 - i) * kColorMapBenchWidth + line] = pixel;
        line = (line + 1) % kColorMapBenchWidth;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CurveOverTimeMap_Reference)->Name("CurveOverTimeMap/Reference")->Unit(benchmark::kMicrosecond);

// One timer tick of a 400 x 200 map that writes one new line: the grid check, 200 curve evaluations through both
// axes and 200 gradient colours.
static void CurveOverTimeMap_Tick(benchmark::State& state)
{
    CCaptureCurve curve;
    curve.GetCurveInfo().GetXParamInfo().SetMax(1.0);
    curve.GetCurveInfo().GetYParamInfo().SetMax(1.0);
    curve.SetValue(CBenchWaveFunction());
    CCurveViewer viewer(curve);
    // The map's clock moves by one time cell at every tick, so that each tick writes one new line.
    ColorMapTest::CClockedMap map(viewer);
    map.SetLowColor(CRGBColor(0, 0, 64));
    map.SetHighColor(CRGBColor(255, 255, 0));
    map.SetSize(C2DSize(kColorMapBenchWidth, kColorMapBenchHeight));
    map.Tick();
    const double cellMs = static_cast<double>(map.GetDuration()) / kColorMapBenchWidth;
    for (auto _ : state)
    {
        map.Advance(cellMs);
        map.Tick();
        benchmark::DoNotOptimize(map.GetWriteIndex());
    }
}
BENCHMARK(CurveOverTimeMap_Tick)->Name("CurveOverTimeMap/Tick")->Unit(benchmark::kMicrosecond);

// The map's 400 x 200 bitmap filled cell by cell with one precomputed colour and stretched over the drawer as the map
// draws it.
static void SurfaceColorMap_Reference(benchmark::State& state)
{
    Zolva::Graphics::CDIBBitmap bitmap(C2DSize(kColorMapBenchWidth, kColorMapBenchHeight), 32);
    Zolva::Graphics::CDIBBitmap target(C2DSize(kColorMapBenchWidth, kColorMapBenchHeight), 32);
    std::unique_ptr<Zolva::Graphics::IDrawSurface> surface(target.GetSurface());
    uint32_t* bits = ColorMapBenchBits(bitmap);
    const uint32_t pixel = 0xFF406080u;
    for (auto _ : state)
    {
        for (int i = 0; i < kColorMapBenchWidth; ++i)
            for (int k = 0; k < kColorMapBenchHeight; ++k)
                bits[static_cast<size_t>(kColorMapBenchHeight - 1 - k) * kColorMapBenchWidth + i] = pixel;
        surface->DrawBitmapStretched(bitmap, C2DRectangle(0, 0, kColorMapBenchWidth, kColorMapBenchHeight),
                                     C2DRectangle(0, 0, kColorMapBenchWidth, kColorMapBenchHeight));
    }
}
BENCHMARK(SurfaceColorMap_Reference)->Name("SurfaceColorMap/Reference")->Unit(benchmark::kMicrosecond);

// One paint of a 400 x 200 surface map at rate 1: 80,000 surface evaluations through the three axes, 80,000
// gradient colours and the same stretch.
static void SurfaceColorMap_Paint(benchmark::State& state)
{
    CCaptureSurface model;
    SetUpRipple(model);
    CSurfaceViewer viewer(model);
    CGUISurfaceColorMapDrawer map(viewer);
    map.SetLowColor(CRGBColor(0, 0, 64));
    map.SetHighColor(CRGBColor(255, 255, 0));
    map.SetSize(C2DSize(kColorMapBenchWidth, kColorMapBenchHeight));
    Zolva::Graphics::CDIBBitmap target(C2DSize(kColorMapBenchWidth, kColorMapBenchHeight), 32);
    std::unique_ptr<Zolva::Graphics::IDrawSurface> surface(target.GetSurface());
    for (auto _ : state)
        map.Draw(*surface, nullptr);
}
BENCHMARK(SurfaceColorMap_Paint)->Name("SurfaceColorMap/Paint")->Unit(benchmark::kMicrosecond);

// Where a paint's time goes: the 80,000 surface evaluations alone (through the three axes), summed.
static void SurfaceColorMap_EvaluationsOnly(benchmark::State& state)
{
    CCaptureSurface model;
    SetUpRipple(model);
    CSurfaceViewer viewer(model);
    for (auto _ : state)
    {
        double sum = 0.0;
        for (int i = 0; i < kColorMapBenchWidth; ++i)
            for (int k = 0; k < kColorMapBenchHeight; ++k)
                sum += viewer.GetPositionAt(i / (kColorMapBenchWidth - 1.0), k / (kColorMapBenchHeight - 1.0), true);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(SurfaceColorMap_EvaluationsOnly)->Name("SurfaceColorMap/EvaluationsOnly")->Unit(benchmark::kMicrosecond);

// And the 80,000 gradient colours alone, written into the bitmap.
static void SurfaceColorMap_GradientOnly(benchmark::State& state)
{
    Zolva::Graphics::CDIBBitmap bitmap(C2DSize(kColorMapBenchWidth, kColorMapBenchHeight), 32);
    uint32_t* bits = ColorMapBenchBits(bitmap);
    Zolva::Graphics::CHSVColorGradient gradient;
    gradient.SetLowColor(CRGBColor(0, 0, 64));
    gradient.SetHighColor(CRGBColor(255, 255, 0));
    for (auto _ : state)
    {
        for (int i = 0; i < kColorMapBenchWidth; ++i)
            for (int k = 0; k < kColorMapBenchHeight; ++k)
            {
                CRGBColor color;
                gradient.GetColor((i + k) / static_cast<double>(kColorMapBenchWidth + kColorMapBenchHeight), color);
                bits[static_cast<size_t>(k) * kColorMapBenchWidth + i] =
                    0xFF000000u | (uint32_t(color.GetRed()) << 16) | (uint32_t(color.GetGreen()) << 8) |
                    color.GetBlue();
            }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(SurfaceColorMap_GradientOnly)->Name("SurfaceColorMap/GradientOnly")->Unit(benchmark::kMicrosecond);
