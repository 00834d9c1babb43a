/*
 * Times the painting of a curve, and of a grid with its rulers, into an off-screen bitmap.
 * SCurveBench supplies the curve and the bitmap, a viewer turns the curve into positions from 0 to
 * 1, and the graph class draws from that viewer onto the bitmap's surface. The curve's reference
 * computes its points before the loop, so the gap between the two results shows what evaluation
 * and point set-up add to the bare polyline. The grid benchmark brings its own parameter ranges
 * and takes only the bitmap from SCurveBench.
 */
#include "BenchSupport/CBenchWaveFunction.h"

#include "Zolva/DataModel/Controls/CCurveViewer.h"
#include "Zolva/DataModel/Controls/CParamViewerConfig.h"
#include "Zolva/Widgets/CCurveGraphics.h"
#include "Zolva/Widgets/CGUIRulerGraphics.h"
#include "Zolva/Widgets/CGridGraphics.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCurve.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/Graphics/Bitmaps/CDIBBitmap.h"
#include "Zolva/Graphics/Surfaces/IDrawSurface.h"

#include <benchmark/benchmark.h>

#include <vector>

using Zolva::Core::C2DFloatPoint;
using Zolva::Core::C2DSize;
using Zolva::Core::CRGBColor;
using Zolva::DataModel::Controls::CCurveViewer;
using Zolva::DataModel::Controls::CParamViewerConfig;
using Zolva::DataModel::GUIWidgets::CCurveGraphics;
using Zolva::DataModel::GUIWidgets::CGridGraphics;
using Zolva::DataModel::GUIWidgets::CGUIRulerGraphics;
using Zolva::DataModel::Objects::CCaptureCurve;
using Zolva::DataModel::Objects::CParamInfo;

namespace {

const int kCurveBenchWidth = 1024;
const int kCurveBenchHeight = 300;

// A curve over x 0..1 and y 0..1, drawn 1024 x 300 as a float polyline into a 32-bit off-screen bitmap.
struct SCurveBench
{
    SCurveBench() : m_Bitmap(C2DSize(kCurveBenchWidth, kCurveBenchHeight), 32)
    {
        m_Curve.GetCurveInfo().GetXParamInfo().SetMax(1.0);
        m_Curve.GetCurveInfo().GetYParamInfo().SetMax(1.0);
        m_Curve.SetValue(CBenchWaveFunction());
    }

    CCaptureCurve m_Curve;
    Zolva::Graphics::CDIBBitmap m_Bitmap;
};

} // namespace

// The same polyline as the graph's, computed once, drawn straight on the surface.
static void CurveGraph_Reference(benchmark::State& state)
{
    SCurveBench bench;
    CCurveViewer viewer(bench.m_Curve);
    std::vector<C2DFloatPoint> points;
    for (int x = 0; x < kCurveBenchWidth; ++x)
    {
        // Dividing by the width minus one puts both ends of the axis on a column: column 0 gives
        // 0.0 and column 1023 gives 1.0. The cast prevents an integer division, which would give 0
        // for all columns but the last.
        const double position = viewer.GetPositionAt(static_cast<double>(x) / (kCurveBenchWidth - 1), false);
        // Rows count downwards, so the position is flipped: 1.0 lands on row 0, 0.0 on row 299 and
        // 0.5 on 149.5. The fraction is kept, as the polyline takes float points.
        points.emplace_back(static_cast<float>(x),
                            static_cast<float>((kCurveBenchHeight - 1) - position * (kCurveBenchHeight - 1)));
    }
    Zolva::Graphics::IDrawSurface& surface = *bench.m_Bitmap.GetSurface();
    for (auto _ : state)
    {
        // The pen state is set inside the loop, so its cost counts towards the reference too.
        surface.SetTransparentMode(true);
        surface.SetPenColor(CRGBColor(255, 0, 0));
        surface.SetPenStyle(0);
        surface.DrawPolyline(points.data(), static_cast<int>(points.size()));
    }
}
BENCHMARK(CurveGraph_Reference)->Name("CurveGraph/Reference")->Unit(benchmark::kMicrosecond);

// One paint of the curve graph: 1024 curve evaluations through both axes and the float polyline.
static void CurveGraph_FloatPolyline(benchmark::State& state)
{
    SCurveBench bench;
    CCurveViewer viewer(bench.m_Curve);
    CCurveGraphics graph(viewer);
    // The same size as the bitmap, so the graph covers the same 1024 columns as the reference's
    // points.
    graph.SetSize(C2DSize(kCurveBenchWidth, kCurveBenchHeight));
    graph.SetColor(CRGBColor(255, 0, 0));
    graph.SetAntiAlias(true);
    Zolva::Graphics::IDrawSurface& surface = *bench.m_Bitmap.GetSurface();
    for (auto _ : state)
        graph.Draw(surface, nullptr);
}
BENCHMARK(CurveGraph_FloatPolyline)->Name("CurveGraph/FloatPolyline")->Unit(benchmark::kMicrosecond);

// One paint of a grid of 11 x 7 steps with one subdivision each and its two rulers (labels "{text_value} {unit}").
static void CurveGraph_GridWithRulers(benchmark::State& state)
{
    SCurveBench bench;
    // Integer ranges give one step per value: 0 to 10 makes the 11 steps across, and -3 to 3 the 7
    // steps down.
    CParamInfo xInfo(Zolva::DataModel::Objects::ParamTypeInteger, 0, 10, 0, "Band", "");
    CParamInfo yInfo(Zolva::DataModel::Objects::ParamTypeInteger, -3, 3, 0, "Gain", "dB");
    // Each configuration is shared by the grid and the ruler of its axis, so that lines and labels
    // follow the same range; both must outlive the drawers built on them.
    CParamViewerConfig xConfig(xInfo);
    CParamViewerConfig yConfig(yInfo);
    CGridGraphics grid(xConfig, yConfig);
    grid.SetSize(C2DSize(kCurveBenchWidth, kCurveBenchHeight));
    grid.SetXSubdivisionsCount(1);
    grid.SetYSubdivisionsCount(1);
    CGUIRulerGraphics xRuler(xConfig);
    // Each ruler is as long as the grid side it belongs to, 1024 across and 300 down, so its steps
    // are spread over the same length.
    xRuler.SetSize(C2DSize(kCurveBenchWidth, 20));
    CGUIRulerGraphics yRuler(yConfig);
    yRuler.SetOrientation(CGUIRulerGraphics::Vertical);
    yRuler.SetSize(C2DSize(60, kCurveBenchHeight));
    // All three drawers paint onto this one surface, so an iteration is the sum of the three
    // paints.
    Zolva::Graphics::IDrawSurface& surface = *bench.m_Bitmap.GetSurface();
    for (auto _ : state)
    {
        grid.Draw(surface, nullptr);
        xRuler.Draw(surface, nullptr);
        yRuler.Draw(surface, nullptr);
    }
}
BENCHMARK(CurveGraph_GridWithRulers)->Name("CurveGraph/GridWithRulers")->Unit(benchmark::kMicrosecond);
