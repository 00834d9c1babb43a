#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/DataModel/Controls/CParamViewer.h"
#include "Zolva/Widgets/Meters/CGUIImageParamLinearMeterGraphics.h"
#include "Zolva/Widgets/Meters/CGUIImageParamMeterGraphics.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Values/TValue.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/Graphics/Bitmaps/CDIBBitmap.h"
#include "Zolva/Graphics/Images/ISharedImage.h"
#include "Zolva/Graphics/Regions/CSimple2DRegion.h"
#include "Zolva/Graphics/Surfaces/IDrawSurface.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

using Zolva::Core::C2DPoint;
using Zolva::Core::C2DRectangle;
using Zolva::Core::C2DSize;
using Zolva::Core::C2DVector;
using namespace Zolva::DataModel::GUIWidgets;

namespace {

// An output meter of a skin: a vertical bar of 12 x 150 with a peak marker of 20 x 5, and a film-strip meter of
// eleven 40 x 40 frames, both in a window bitmap of 400 x 300.
const C2DSize kMeterBenchWindow(400, 300);
const C2DSize kMeterBenchBar(12, 150);
const C2DSize kMeterBenchThumb(20, 5);
const C2DSize kMeterBenchFrame(40, 40);
const int kMeterBenchFrames = 11;
const C2DPoint kMeterBenchAt(100, 50);

Zolva::Graphics::ISharedImage* MeterBenchImage(C2DSize size, uint32_t top, uint32_t bottom)
{
    Zolva::Graphics::CDIBBitmap bitmap(size, 32);
    uint32_t* bits = static_cast<uint32_t*>(bitmap.GetBits());
    for (int y = 0; y < size.GetHeight(); ++y)
        for (int x = 0; x < size.GetWidth(); ++x)
            bits[y * size.GetWidth() + x] = (y * 2 < size.GetHeight()) ? top : bottom;
    return bitmap.CreateImage();
}

// A drawer in the window bitmap at the meter's place, repainted as a window repaints a widget: the union of the
// rectangles it invalidated since the last repaint, clipped, with that region.
class CMeterBenchWindow
{
public:
    explicit CMeterBenchWindow(Zolva::Graphics::I2DGraphics& drawer)
        : m_Bitmap(kMeterBenchWindow, 32), m_Surface(m_Bitmap.GetSurface()), m_Drawer(drawer),
          m_Region(C2DRectangle()), m_OnRedraw(this, &CMeterBenchWindow::OnRedraw)
    {
        m_Drawer.GetRedrawEvent().AddListener(m_OnRedraw);
    }
    ~CMeterBenchWindow() { m_Drawer.GetRedrawEvent().RemoveListener(&m_OnRedraw); }

    void Repaint()
    {
        const C2DRectangle bounds = m_Region.GetBounds();
        m_Surface->SaveState();
        m_Surface->Translate(C2DVector(kMeterBenchAt.GetX(), kMeterBenchAt.GetY()));
        m_Surface->ClipToRectangle(bounds);
        m_Drawer.Draw(*m_Surface, &m_Region);
        m_Surface->RestoreState();
        m_Region.IntersectWithRectangle(C2DRectangle());
        m_Repaints += bounds.GetWidth() > 0 ? 1 : 0;
    }
    Zolva::Graphics::IDrawSurface& GetSurface() { return *m_Surface; }
    int m_Repaints = 0;

private:
    void OnRedraw(const C2DRectangle& rectangle) { m_Region.UnionWithRectangle(rectangle); }

    Zolva::Graphics::CDIBBitmap m_Bitmap;
    std::unique_ptr<Zolva::Graphics::IDrawSurface> m_Surface;
    Zolva::Graphics::I2DGraphics& m_Drawer;
    Zolva::Graphics::CSimple2DRegion m_Region;
    Zolva::Core::TArgCommand<CMeterBenchWindow, const C2DRectangle&> m_OnRedraw;
};

// A parameter 0..1 and a viewer on it.
class CMeterBenchParam
{
public:
    CMeterBenchParam()
    {
        m_Param.GetParamInfo().SetType(Zolva::DataModel::Objects::ParamTypeReal);
        m_Param.GetParamInfo().SetMax(1.0);
        m_Param.GetParamInfo().SetMin(0.0);
        m_Viewer.SetParam(m_Param);
    }
    // Moves to the other of two levels, so that every call is a change.
    void Step()
    {
        m_High = !m_High;
        m_Param.SetValue(m_High ? 0.7 : 0.3);
    }

    Zolva::DataModel::Objects::CCaptureParam m_Param;
    Zolva::DataModel::Controls::CParamViewer m_Viewer{m_Param};
    bool m_High = false;
};


// The loop both meters are measured in: one step of the parameter and the repaint of what it invalidated, after a
// first full paint. Reports the repaints made.
void MeasureStepRepaints(benchmark::State& state, CMeterBenchParam& param, Zolva::Graphics::I2DGraphics& meter)
{
    CMeterBenchWindow window(meter);
    window.Repaint();
    for (auto _ : state)
    {
        param.Step();
        window.Repaint();
        benchmark::ClobberMemory();
    }
    state.counters["repaints"] = window.m_Repaints;
}

} // namespace

// The meter's background bitmap drawn once into the window bitmap.
static void MeterRedraw_Reference(benchmark::State& state)
{
    std::unique_ptr<Zolva::Graphics::ISharedImage> image(MeterBenchImage(kMeterBenchBar, 0xFF202020u, 0xFF20C020u));
    Zolva::Graphics::CDIBBitmap bitmap(kMeterBenchWindow, 32);
    std::unique_ptr<Zolva::Graphics::IDrawSurface> surface(bitmap.GetSurface());
    for (auto _ : state)
    {
        surface->DrawImage(*image, C2DPoint(0, 0), kMeterBenchAt, kMeterBenchBar);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(MeterRedraw_Reference)->Name("MeterRedraw/Reference")->Unit(benchmark::kMicrosecond);

// One position change of the linear meter (fill and peak marker) and the repaint of what it invalidated.
static void MeterRedraw_LinearMeter(benchmark::State& state)
{
    std::unique_ptr<Zolva::Graphics::ISharedImage> empty(MeterBenchImage(kMeterBenchBar, 0xFF202020u, 0xFF202020u));
    std::unique_ptr<Zolva::Graphics::ISharedImage> filled(MeterBenchImage(kMeterBenchBar, 0xFFC02020u, 0xFF20C020u));
    std::unique_ptr<Zolva::Graphics::ISharedImage> thumb(MeterBenchImage(kMeterBenchThumb, 0xFFFFFFFFu, 0xFFFFFFFFu));
    CMeterBenchParam param;
    Zolva::Core::TValue<Zolva::GUI::IWidgetBase::EWidgetState, Zolva::Core::CEventProvider> widgetState{
        Zolva::GUI::IWidgetBase::WidgetStateNormal};
    CGUIImageParamLinearMeterGraphics meter(param.m_Viewer, widgetState);
    meter.GetBackgroundDrawer().GetEmptyCatalog().SetNormalImage(1, *empty, nullptr);
    meter.GetBackgroundDrawer().GetFilledCatalog().SetNormalImage(1, *filled, nullptr);
    meter.GetThumbDrawer().GetCatalog().SetNormalImage(1, *thumb, nullptr);
    meter.GetBackgroundDrawer().FitSize();
    meter.GetThumbDrawer().FitSize();
    meter.SetSize(meter.GetOptimalSize());
    MeasureStepRepaints(state, param, meter);
}
BENCHMARK(MeterRedraw_LinearMeter)->Name("MeterRedraw/LinearMeter")->Unit(benchmark::kMicrosecond);

// One position change of the film-strip meter (a new frame) and the repaint of what it invalidated.
static void MeterRedraw_FilmStripMeter(benchmark::State& state)
{
    std::unique_ptr<Zolva::Graphics::ISharedImage> strip(MeterBenchImage(
        C2DSize(kMeterBenchFrame.GetWidth(), kMeterBenchFrame.GetHeight() * kMeterBenchFrames), 0xFF2020C0u,
        0xFFC0C020u));
    CMeterBenchParam param;
    Zolva::Core::TValue<InactiveWidget::EStateValue, Zolva::Core::CEventProvider> meterState{
        InactiveWidget::StateActive};
    CGUIImageParamMeterGraphics meter(param.m_Viewer, meterState);
    meter.SetImagesCount(kMeterBenchFrames);
    meter.SetImage(InactiveWidget::StateActive, *strip, nullptr);
    meter.FitSize();
    MeasureStepRepaints(state, param, meter);
}
BENCHMARK(MeterRedraw_FilmStripMeter)->Name("MeterRedraw/FilmStripMeter")->Unit(benchmark::kMicrosecond);
