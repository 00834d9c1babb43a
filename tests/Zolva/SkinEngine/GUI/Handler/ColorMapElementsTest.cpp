// CURVE_OVER_TIME_COLOR_MAP and SURFACE_COLORMAP_2DPLOT loaded from skins: their axes, their drawer settings,
// their published settings and the curve map's refresh from the skin model's timer provider.

#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/Core/Core/Geometry/CRGBColor.h"
#include "Zolva/Widgets/ColorMaps/CGUICurveOverTimeColorMap.h"
#include "Zolva/Widgets/ColorMaps/CGUISurfaceColorMap.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureSurface.h"
#include "Zolva/GUI/Mac/COSXTimerProvider.h"

#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/SkinEngine/GUI/Handler/GraphElementsTestSupport.h"

#include <CoreFoundation/CFRunLoop.h>

#include <chrono>
#include <thread>

namespace SkinUITest {
namespace {

using Zolva::Core::C2DSize;
using Zolva::Core::CRGBColor;
using Zolva::DataModel::GUIWidgets::CGUICurveOverTimeColorMap;
using Zolva::DataModel::GUIWidgets::CGUICurveOverTimeColorMapDrawer;
using Zolva::DataModel::GUIWidgets::CGUISurfaceColorMap;
using Zolva::DataModel::GUIWidgets::CGUISurfaceColorMapDrawer;
using ZolvaTest::Threading::CRecordingTimerProvider;

// A straight ramp over 0..1 that most maps here name through curve_id='ramp'. Its value at the
// middle is 0.5, so a cell read halfway up a map lies well inside the curve's range. A skin that
// uses it must put it in the same content string, since each Load starts from the text it is
// given.
const char* const kRamp = "<FORMULA_CURVE id='ramp' formula='x' x_max='1' y_max='1'/>";

// The timers are a base so that they are made before, and go after, the skin model built on them.
struct SColorMapRecordedTimers
{
    CRecordingTimerProvider m_Timers;
};

// Drives maps by hand: the recording provider logs the timers that come and go, and a map
// refreshes when a test calls Tick. Base classes are constructed in declaration order, so swapping
// these two would hand the fixture the address of a provider not yet constructed, and would
// destroy the provider while the skin model could still use it.
class ColorMapElements : protected SColorMapRecordedTimers, public GraphElementsFixture
{
protected:
    ColorMapElements() : GraphElementsFixture(&m_Timers) {}

    // The index follows the order of the elements in the skin. The result of Built is dereferenced
    // without a null check, so call this only after an asserted Load and for an element of the
    // curve map class.
    CGUICurveOverTimeColorMapDrawer& Map(size_t index) { return Built<CGUICurveOverTimeColorMap>(index)->GetDrawer(); }
    // Sleeps on the real clock. A tick only says when a refresh runs; how many lines it adds
    // depends on the time that has passed, so tests put a wait between two ticks.
    static void WaitMilliseconds(int milliseconds)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

// The map's own x direction is time, so the curve's two axes shift by one letter: the curve's X
// axis takes y_zoom (2) and its Y axis takes z_zoom (3). The x_zoom of 4 is a decoy that must
// reach neither axis nor be published.
TEST_F(ColorMapElements, ACurveMapConfiguresTheCurvesAxesWithYAndZAndReadsNoX)
{
    Require("m.*");
    ASSERT_TRUE(Load(std::string(kRamp) +
                     "<CURVE_OVER_TIME_COLOR_MAP id='m' curve_id='ramp' x_zoom='4' y_zoom='2' z_zoom='3' width='200'"
                     " height='100' text_color='#FF0000'/>"));
    CGUICurveOverTimeColorMap* map = Built<CGUICurveOverTimeColorMap>(0);
    ASSERT_NE(nullptr, map);
    EXPECT_EQ(Find<Zolva::DataModel::Objects::IConstCaptureCurve>("ramp"), &map->GetCurveViewer().GetCurve());
    EXPECT_EQ(2.0, map->GetCurveViewer().GetXAxisConfig().GetZoom());
    EXPECT_EQ(3.0, map->GetCurveViewer().GetYAxisConfig().GetZoom());
    EXPECT_FALSE(Has("m.x_zoom"));
    EXPECT_TRUE(Has("m.y_zoom"));
    EXPECT_TRUE(Has("m.z_zoom"));
    EXPECT_FALSE(map->IsMouseSensitive());

    // Apart from the size, these are the defaults. The red text_color in the skin is there to show
    // that the low colour stays black instead of following it.
    CGUICurveOverTimeColorMapDrawer& drawer = map->GetDrawer();
    EXPECT_EQ(CRGBColor(0, 0, 0), drawer.GetLowColor()) << "not the text colour";
    EXPECT_EQ(CRGBColor(255, 255, 255), drawer.GetHighColor());
    EXPECT_TRUE(drawer.IsAntiAliased());
    EXPECT_EQ(CGUICurveOverTimeColorMapDrawer::Horizontal, drawer.GetOrientation());
    EXPECT_EQ(5000, drawer.GetDuration());
    EXPECT_FALSE(drawer.IsPaused());
    EXPECT_EQ(1.0f, drawer.GetSampleRate());
    EXPECT_EQ(C2DSize(200, 100), drawer.GetSize());

    // The extra pixels are the size times (zoom - 1): 200 x (2 - 1) = 200 across the width and 100
    // x (3 - 1) = 200 across the height. Both come to 200 from different factors.
    ASSERT_NE(nullptr, ConstParam("m.x_extra_pixels"));
    EXPECT_EQ(200.0, ConstParam("m.x_extra_pixels")->GetValue());
    EXPECT_EQ(200.0, ConstParam("m.y_extra_pixels")->GetValue());
    // The counter has to be attached before the zoom changes, or the single notification would be
    // missed. Zoom 1.5 then gives 200 x 0.5 = 100.
    int& notes = Count(ConstParam("m.x_extra_pixels")->GetValueChangedEvent());
    map->GetCurveViewer().GetXAxisConfig().SetZoom(1.5);
    EXPECT_EQ(1, notes);
    EXPECT_EQ(100.0, ConstParam("m.x_extra_pixels")->GetValue());
    // One timer with a 50 ms interval was registered by the load, and the zoom change neither
    // added nor replaced one.
    EXPECT_EQ(std::vector<std::string>{"add 50"}, m_Timers.TakeLog());
}

// Words are matched exactly and anything else falls back to the default: 'Vertical' with a capital
// stays horizontal, 'no' leaves anti-aliasing on and 'yes' does not pause. Numbers that don't
// parse give 5000 ms and a rate of 1.
TEST_F(ColorMapElements, CurveMapAttributesTakeExactWordsAndNumbers)
{
    ASSERT_TRUE(Load("<CURVE_OVER_TIME_COLOR_MAP orientation='Vertical' anti_alias='no'/>"
                     "<CURVE_OVER_TIME_COLOR_MAP orientation='vertical' anti_alias='false' duration_ms='250'"
                     " paused='yes' sample_rate='0.25' low_color='#102030' high_color='#405060'/>"
                     "<CURVE_OVER_TIME_COLOR_MAP duration_ms='abc' sample_rate='x'/>"));
    EXPECT_EQ(CGUICurveOverTimeColorMapDrawer::Horizontal, Map(0).GetOrientation());
    EXPECT_TRUE(Map(0).IsAntiAliased());
    EXPECT_EQ(CGUICurveOverTimeColorMapDrawer::Vertical, Map(1).GetOrientation());
    EXPECT_FALSE(Map(1).IsAntiAliased());
    EXPECT_EQ(250, Map(1).GetDuration());
    EXPECT_FALSE(Map(1).IsPaused()) << "only \"true\" pauses";
    EXPECT_EQ(0.25f, Map(1).GetSampleRate());
    EXPECT_EQ(CRGBColor(0x10, 0x20, 0x30), Map(1).GetLowColor());
    EXPECT_EQ(CRGBColor(0x40, 0x50, 0x60), Map(1).GetHighColor());
    EXPECT_EQ(5000, Map(2).GetDuration());
    EXPECT_EQ(1.0f, Map(2).GetSampleRate());
    // Each map registers a timer of its own, even without a curve_id.
    EXPECT_EQ(3u, m_Timers.Count());
}

TEST_F(ColorMapElements, APausedMapStaysFrozenUntilItsPropertyRestartsItFromAnEmptyPicture)
{
    Require("p.*");
    // One line a millisecond.
    ASSERT_TRUE(Load(std::string(kRamp) + "<CURVE_OVER_TIME_COLOR_MAP id='p' curve_id='ramp' paused='true' "
                                          "duration_ms='20' width='20' height='10'/>"));
    CGUICurveOverTimeColorMapDrawer& map = Map(0);
    ICaptureParam* paused = Param("p.paused");
    ASSERT_NE(nullptr, paused);
    // The attribute sets both the current value and the default, so resetting this property to its
    // default would pause the map again.
    EXPECT_EQ(1.0, paused->GetValue());
    EXPECT_EQ(1.0, paused->GetInfo().GetDefaultValue());
    EXPECT_EQ("paused", Text(*paused, 1));
    EXPECT_EQ("running", Text(*paused, 0));
    EXPECT_EQ(0, paused->GetInfo().GetType());
    // A running map would gain about five lines between these two ticks; the write index of -1
    // means that no line has been written.
    ASSERT_TRUE(m_Timers.Tick());
    WaitMilliseconds(5);
    ASSERT_TRUE(m_Timers.Tick());
    EXPECT_EQ(-1, map.GetWriteIndex()) << "frozen from the start";

    paused->SetValue(0);
    EXPECT_FALSE(map.IsPaused());
    ASSERT_TRUE(m_Timers.Tick());
    WaitMilliseconds(5);
    ASSERT_TRUE(m_Timers.Tick());
    // The exact count depends on how long the sleep really took, so only a lower bound is checked,
    // and the index is kept for the comparisons below.
    const int written = map.GetWriteIndex();
    ASSERT_GT(written, 0);
    // Row 5 is halfway up the 10 rows. An unwritten cell reads 0, which makes any other value
    // proof of drawing.
    EXPECT_NE(0u, map.GetCell(written, 5)) << "the newest line is written";

    paused->SetValue(1);
    WaitMilliseconds(5);
    ASSERT_TRUE(m_Timers.Tick());
    EXPECT_EQ(written, map.GetWriteIndex()) << "paused, the picture stays";
    EXPECT_NE(0u, map.GetCell(written, 5));
    // No tick follows: setting the property to running clears the picture at once, and the write
    // index returns to -1 before the next refresh.
    paused->SetValue(0);
    EXPECT_EQ(-1, map.GetWriteIndex());
    EXPECT_EQ(0u, map.GetCell(written, 5)) << "resumed from an empty picture";
}

// Zero duration leaves no time per line (0 / 20), so the map must stand still rather than divide
// by it. Several ticks with waits between them are needed, because a single first tick would not
// show progress on a running map either.
TEST_F(ColorMapElements, AMapWithoutDurationNeverAdvances)
{
    ASSERT_TRUE(Load(std::string(kRamp) +
                     "<CURVE_OVER_TIME_COLOR_MAP curve_id='ramp' duration_ms='0' width='20' height='10'/>"));
    for (int i = 0; i < 3; ++i)
    {
        WaitMilliseconds(2);
        ASSERT_TRUE(m_Timers.Tick());
    }
    EXPECT_EQ(-1, Map(0).GetWriteIndex());
}

TEST_F(ColorMapElements, TheSampleRateScalesTheBitmap)
{
    ASSERT_TRUE(Load(std::string(kRamp) +
                     "<CURVE_OVER_TIME_COLOR_MAP curve_id='ramp' sample_rate='0.5' width='200' height='100'/>"));
    // The grid and the bitmap are read after a refresh, and both follow the rate: 200 x 0.5 = 100
    // and 100 x 0.5 = 50.
    ASSERT_TRUE(m_Timers.Tick());
    EXPECT_EQ(C2DSize(100, 50), Map(0).GetGrid());
    EXPECT_EQ(C2DSize(100, 50), Map(0).GetBitmap().GetSize());
}

TEST_F(ColorMapElements, TheRefreshLeavesTheTimerProviderWithItsWidget)
{
    ASSERT_TRUE(Load("<CURVE_OVER_TIME_COLOR_MAP/>"));
    EXPECT_EQ(1u, m_Timers.Count());
    // Drops the entry made by the load, so that the last comparison sees only what clearing the
    // skin does.
    m_Timers.TakeLog();
    // Clearing destroys the widget while the provider is still alive, which is what lets the map
    // take its timer back out.
    m_Skin.Clear();
    EXPECT_EQ(0u, m_Timers.Count());
    EXPECT_EQ(std::vector<std::string>{"remove destroy"}, m_Timers.TakeLog());
}

// Unlike the curve map, x_zoom, y_zoom and z_zoom go straight to the X, Y and value axes. The
// three zooms differ so that a swapped axis would show. The second and third maps only check the
// exact spelling of the orientation.
TEST_F(ColorMapElements, ASurfaceMapConfiguresItsThreeAxesAndDrawer)
{
    Require("s.*");
    ASSERT_TRUE(Load("<FORMULA_SURFACE id='plane' formula='x+y' x_max='1' y_max='1' z_max='2'/>"
                     "<SURFACE_COLORMAP_2DPLOT id='s' surface_id='plane' x_zoom='2' y_zoom='3' z_zoom='4'"
                     " sample_rate='0.5' low_color='#FF0000' anti_alias='false' width='200' height='100'"
                     " paused='true'/>"
                     "<SURFACE_COLORMAP_2DPLOT orientation='Vertical'/>"
                     "<SURFACE_COLORMAP_2DPLOT orientation='vertical'/>"));
    CGUISurfaceColorMap* map = Built<CGUISurfaceColorMap>(0);
    ASSERT_NE(nullptr, map);
    EXPECT_EQ(Find<Zolva::DataModel::Objects::IConstCaptureSurface>("plane"), &map->GetSurfaceViewer().GetSurface());
    EXPECT_EQ(2.0, map->GetSurfaceViewer().GetXAxisConfig().GetZoom());
    EXPECT_EQ(3.0, map->GetSurfaceViewer().GetYAxisConfig().GetZoom());
    EXPECT_EQ(4.0, map->GetSurfaceViewer().GetValueAxisConfig().GetZoom());
    CGUISurfaceColorMapDrawer& drawer = map->GetDrawer();
    EXPECT_EQ(CGUISurfaceColorMapDrawer::Horizontal, drawer.GetOrientation());
    EXPECT_EQ(0.5f, drawer.GetSampleRate());
    EXPECT_EQ(CRGBColor(255, 0, 0), drawer.GetLowColor());
    EXPECT_EQ(CRGBColor(255, 255, 255), drawer.GetHighColor());
    EXPECT_FALSE(drawer.IsAntiAliased());
    EXPECT_EQ(C2DSize(100, 50), drawer.GetCells());
    // The same rule as for the curve map: 200 x (2 - 1) and 100 x (3 - 1).
    EXPECT_EQ(200.0, ConstParam("s.x_extra_pixels")->GetValue());
    EXPECT_EQ(200.0, ConstParam("s.y_extra_pixels")->GetValue());
    EXPECT_TRUE(Has("s.z_zoom"));
    // The skin sets paused='true' on purpose, and still no such property may appear.
    EXPECT_FALSE(Has("s.paused")) << "the surface map does not scroll";
    EXPECT_FALSE(Has("s.orientation"));
    EXPECT_EQ(CGUISurfaceColorMapDrawer::Horizontal, Built<CGUISurfaceColorMap>(1)->GetDrawer().GetOrientation());
    EXPECT_TRUE(Built<CGUISurfaceColorMap>(1)->GetDrawer().IsAntiAliased());
    EXPECT_EQ(CGUISurfaceColorMapDrawer::Vertical, Built<CGUISurfaceColorMap>(2)->GetDrawer().GetOrientation());
    // None of the three surface maps asks for a timer, since nothing in them moves with time.
    EXPECT_EQ(0u, m_Timers.Count());
}

// The plain fixture, built with no provider. The alias gives these tests a suite name of their
// own.
typedef GraphElementsFixture ColorMapWithoutTimers;

// A missing provider is not a load error: the element is still built, exactly one warning is
// logged, and the write index stays at -1.
TEST_F(ColorMapWithoutTimers, AModelWithoutTimerProviderGetsAStillMapAndAWarning)
{
    ASSERT_TRUE(Load(std::string(kRamp) + "<CURVE_OVER_TIME_COLOR_MAP curve_id='ramp' width='20' height='10'/>"));
    ASSERT_NE(nullptr, Built<CGUICurveOverTimeColorMap>(0));
    EXPECT_EQ(1, Warnings("CURVE_OVER_TIME_COLOR_MAP, the skin model has no timer provider: the map does not "
                          "advance."));
    EXPECT_EQ(-1, Built<CGUICurveOverTimeColorMap>(0)->GetDrawer().GetWriteIndex());
}

// The GUI thread's run-loop timers, as the skin window gives the skin model.
struct SColorMapRunLoopTimers
{
    // Bound to the run loop of the thread that constructs the fixture. The test body runs on that
    // same thread, so running its current loop is what fires these timers.
    Zolva::GUI::COSXTimerProvider m_RunLoopTimers{CFRunLoopGetCurrent()};
};

// The same base order as in ColorMapElements, for the same reason: the provider must exist before
// the fixture receives its address and must outlive the skin.
class ColorMapOnTheRunLoop : protected SColorMapRunLoopTimers, public GraphElementsFixture
{
protected:
    ColorMapOnTheRunLoop() : GraphElementsFixture(&m_RunLoopTimers) {}
};

TEST_F(ColorMapOnTheRunLoop, TheMapAdvancesEveryFiftyMillisecondsWhileTheRunLoopRuns)
{
    ASSERT_TRUE(Load(std::string(kRamp) +
                     "<CURVE_OVER_TIME_COLOR_MAP curve_id='ramp' duration_ms='1000' width='20' height='10'/>"));
    CGUICurveOverTimeColorMapDrawer& map = Built<CGUICurveOverTimeColorMap>(0)->GetDrawer();
    EXPECT_EQ(-1, map.GetWriteIndex()) << "nothing before the run loop runs";
    // 20 lines cross the map in a second: one every 50 ms.
    const auto start = std::chrono::steady_clock::now();
    // Runs the loop in slices of at most 5 ms, each ending early once a source is handled, so the
    // index is checked often. The five-second limit turns a map that never advances into a failed
    // check below instead of a hang.
    while (map.GetWriteIndex() < 2 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
        CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.005, true);
    EXPECT_GE(map.GetWriteIndex(), 2);
    // Reaching index 2 takes more than one 50 ms step, so a shorter time would mean that lines are
    // written ahead of the clock. The bound is loose to allow for timer jitter.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
    EXPECT_NE(0u, map.GetCell(map.GetWriteIndex(), 5));
}

} // namespace
} // namespace SkinUITest
