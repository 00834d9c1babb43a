// The colour map widgets: their refresh command, their binding faces, and what they paint in a headless window.

#include "Zolva/Core/System/CPreciseCPUWatch.h"
#include "Zolva/Widgets/ColorMaps/CGUICurveOverTimeColorMap.h"
#include "Zolva/Widgets/ColorMaps/CGUISurfaceColorMap.h"

#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/Widgets/ColorMaps/ColorMapTestSupport.h"
#include "Zolva/Widgets/CurveGraphTestSupport.h"
#include "Zolva/GUI/Support/LightWidgetFixture.h"

using Zolva::Core::C2DPoint;
using Zolva::Core::C2DSize;
using Zolva::DataModel::GUIWidgets::CGUICurveOverTimeColorMap;
using Zolva::DataModel::GUIWidgets::CGUISurfaceColorMap;
using Zolva::DataModel::Objects::CCaptureSurface;
using ZolvaTest::Threading::CRecordingTimerProvider;
using namespace ColorMapTest;
using namespace GUIWidgetsTest;

namespace {

const uint32_t kColorMapWhite = 0xFFFFFFFFu;

class CColorMapWidgets : public WidgetTest::CLightWidgetFixture
{
protected:
    CColorMapWidgets() { SetUpCurve(m_Curve, SCurveSetup()); }

    // Spins (without sleeping) until the stopwatch shows the milliseconds.
    static void SpinFor(double milliseconds)
    {
        Zolva::System::CPreciseCPUWatch watch;
        watch.Start();
        while (watch.GetElapsedMilliseconds() < milliseconds)
        {
        }
    }

    CRecordingTimerProvider m_Timers;
    CCaptureCurve m_Placeholder;
    CCaptureCurve m_Curve;
    CCaptureSurface m_PlaceholderSurface;
    CCaptureSurface m_Surface;
};

} // namespace

TEST_F(CColorMapWidgets, CurveOverTime_RefreshCommandFollowsThePeriodAndGoesWithTheWidget)
{
    {
        CGUICurveOverTimeColorMap map(m_Timers, m_Placeholder);
        EXPECT_EQ(std::vector<std::string>{"add 50"}, m_Timers.TakeLog());
        EXPECT_EQ(50, map.GetRefreshPeriod());
        EXPECT_FALSE(map.IsMouseSensitive());
        EXPECT_EQ(&map.GetDrawer(), map.GetGraphics());
        EXPECT_EQ(&map.GetCurveViewer(), &static_cast<Zolva::DataModel::Controls::ICurveViewer&>(
                                              map.GetDrawer().GetViewer()));

        map.SetRefreshPeriod(50);
        EXPECT_TRUE(m_Timers.TakeLog().empty());
        map.SetRefreshPeriod(20);
        EXPECT_EQ((std::vector<std::string>{"remove destroy", "add 20"}), m_Timers.TakeLog());
        EXPECT_EQ(20, m_Timers.PeriodOf(m_Timers.Single()));

        // A tick reaches the drawer: the grid is taken, the map starts and the widget's area is redrawn.
        map.SetSize(C2DSize(200, 50));
        map.GetCurveViewer().Connect(m_Curve);
        ASSERT_TRUE(m_Timers.Tick());
        EXPECT_EQ(C2DSize(200, 50), map.GetDrawer().GetGrid());
        EXPECT_EQ(0, map.GetDrawer().GetWriteIndex());
        // Paused, the refresh goes on but changes nothing.
        map.GetDrawer().SetPaused(true);
        ASSERT_TRUE(m_Timers.Tick());
        EXPECT_EQ(0, map.GetDrawer().GetWriteIndex());

        // No period: no refresh.
        map.SetRefreshPeriod(0);
        EXPECT_EQ(std::vector<std::string>{"remove destroy"}, m_Timers.TakeLog());
        EXPECT_EQ(0u, m_Timers.Count());
        map.SetRefreshPeriod(30);
        EXPECT_EQ(std::vector<std::string>{"add 30"}, m_Timers.TakeLog());
    }
    EXPECT_EQ(std::vector<std::string>{"remove destroy"}, m_Timers.TakeLog());
    EXPECT_EQ(0u, m_Timers.Count());
}

TEST_F(CColorMapWidgets, CurveOverTime_PaintsTheNewestColumnAtTheRightEdgeAndUnbindsToThePlaceholder)
{
    auto* map = new CGUICurveOverTimeColorMap(m_Timers, m_Placeholder);
    map->SetSize(C2DSize(200, 100));
    m_pRoot->AddChild(map, true);
    map->GetCurveViewer().Connect(m_Curve);
    Display();
    EXPECT_EQ(kColorMapWhite, Pixel(199, 50)) << "nothing before the first tick";

    // A duration of 1 ms and 2 ms spent: more than a crossing is due, so the whole map is written at once.
    map->GetDrawer().SetDuration(1);
    SpinFor(2.0);
    ASSERT_TRUE(m_Timers.Tick());
    Display();
    // The newest column samples y = x from the bottom (black) to the top (white).
    EXPECT_TRUE(IsNearPixel(GradientPixel(0.0), Pixel(199, 99), 1));
    EXPECT_TRUE(IsNearPixel(GradientPixel(0.5), Pixel(199, 50), 2));
    EXPECT_TRUE(IsNearPixel(GradientPixel(1.0), Pixel(199, 0), 1));
    EXPECT_EQ(0xFFu, Pixel(0, 50) >> 24) << "the older lines are painted too";

    // Unbound, the map follows the placeholder curve again.
    map->GetCurveViewer().Connect(m_Placeholder);
    EXPECT_EQ(&m_Placeholder, &map->GetCurveViewer().GetCurve());
}

TEST_F(CColorMapWidgets, SurfaceMap_PaintsTheSurfaceAndRepaintsOnItsChanges)
{
    auto& info = m_Surface.GetSurfaceInfo();
    info.GetXParamInfo().SetMax(1.0);
    info.GetYParamInfo().SetMax(1.0);
    info.GetZParamInfo().SetMax(1.0);
    m_Surface.SetValue(ZolvaTest::CLinearSurface(1.0, 0.0));
    auto* map = new CGUISurfaceColorMap(m_PlaceholderSurface);
    EXPECT_FALSE(map->IsMouseSensitive());
    EXPECT_EQ(&map->GetDrawer(), map->GetGraphics());
    map->SetPosition(C2DPoint(100, 50));
    map->SetSize(C2DSize(100, 50));
    m_pRoot->AddChild(map, true);
    map->GetSurfaceViewer().Connect(m_Surface);
    Display();
    // z = x: black at the left, white at the right, whatever the row.
    EXPECT_TRUE(IsNearPixel(GradientPixel(0.0), Pixel(100, 60), 1));
    EXPECT_TRUE(IsNearPixel(GradientPixel(1.0), Pixel(199, 90), 1));
    EXPECT_EQ(kColorMapWhite, Pixel(99, 60)) << "nothing outside the widget";

    // A new surface repaints the widget: z = 1 - x.
    m_Surface.SetValue(ZolvaTest::CLinearSurface(-1.0, 0.0, 1.0));
    Display();
    EXPECT_TRUE(IsNearPixel(GradientPixel(1.0), Pixel(100, 60), 1));
    EXPECT_TRUE(IsNearPixel(GradientPixel(0.0), Pixel(199, 90), 1));

    map->GetSurfaceViewer().Connect(m_PlaceholderSurface);
    EXPECT_EQ(&m_PlaceholderSurface, &map->GetSurfaceViewer().GetSurface());
}
