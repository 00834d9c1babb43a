// The XY curves graph: y(t) against x(t) sampled at the positions count, as dots by default or as one polyline,
// integer or float; fewer than 2 positions draw nothing, too many are held back and reported once.

#include "Zolva/Widgets/CXYCurvesGraphics.h"
#include "Zolva/Widgets/CXYCurvesViewer.h"

#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/DataModel/Controls/CCurveViewer.h"

#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/Widgets/CurveGraphTestSupport.h"

#include "Support/TestCommands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Zolva::Core::C2DFloatPoint;
using Zolva::Core::C2DPoint;
using Zolva::Core::C2DSize;
using Zolva::Core::CRGBColor;
using Zolva::DataModel::Controls::CCurveViewer;
using Zolva::DataModel::GUIWidgets::CXYCurvesGraphics;
using Zolva::DataModel::GUIWidgets::CXYCurvesViewer;
using namespace GUIWidgetsTest;

namespace {

// Also records the dots, as "dots" or "fdots" followed by their points.
class CDotsRecordingSurface : public GraphicsTest::CRecordingSurface
{
public:
    // Dots go into their own lists and the base is not called, so m_Drawn stays empty for a graph
    // drawn purely as dots.
    void DrawPoints(const C2DPoint* points, int count) override
    {
        std::string text = "dots";
        for (int i = 0; i < count; ++i)
            text += " " + std::to_string(points[i].GetX()) + "," + std::to_string(points[i].GetY());
        m_Dots.push_back(text);
        // The pen style is noted during the call, because the graph restores the surface state
        // before the test can look at it.
        m_DotsPen.push_back(GetPenStyle());
    }
    void DrawPoints(const C2DFloatPoint* points, int count) override
    {
        // The points are wrapped in an SDrawn so that PointsText formats them as it does for
        // recorded lines.
        GraphicsTest::SDrawn drawn;
        drawn.m_Points.assign(points, points + count);
        m_Dots.push_back("fdots " + PointsText(drawn));
        m_DotsPen.push_back(GetPenStyle());
    }
    std::vector<std::string> m_Dots;
    std::vector<int> m_DotsPen;
};

class CXYCurvesGraphicsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both curves start from the same setup, y = t, so x(t) and y(t) together give the rising
        // diagonal.
        SetUpCurve(m_XCurve, SCurveSetup());
        SetUpCurve(m_YCurve, SCurveSetup());
        m_pXViewer.reset(new CCurveViewer(m_XCurve));
        m_pYViewer.reset(new CCurveViewer(m_YCurve));
        m_pGraphics.reset(new CXYCurvesGraphics(*m_pXViewer, *m_pYViewer));
        m_pGraphics->SetSize(C2DSize(11, 21));
    }
    // The graphics goes first, while the viewers and curves it was built on still exist.
    void TearDown() override { m_pGraphics.reset(); }
    // Each call replaces the surface, so a reference from an earlier call dangles after the next
    // one. A test has to finish with one recording before it draws again.
    CDotsRecordingSurface& Draw()
    {
        m_Surface.reset(new CDotsRecordingSurface);
        m_pGraphics->Draw(*m_Surface, nullptr);
        return *m_Surface;
    }

    CCaptureCurve m_XCurve;
    CCaptureCurve m_YCurve;
    std::unique_ptr<CCurveViewer> m_pXViewer;
    std::unique_ptr<CCurveViewer> m_pYViewer;
    std::unique_ptr<CXYCurvesGraphics> m_pGraphics;
    std::unique_ptr<CDotsRecordingSurface> m_Surface;
};

TEST_F(CXYCurvesGraphicsTest, TwoRisingCurvesDrawTheDiagonalAsDotsByDefault)
{
    EXPECT_EQ(CXYCurvesGraphics::Dots, m_pGraphics->GetGraphStyle());
    EXPECT_EQ(1024, m_pGraphics->GetPositionsCount());
    EXPECT_FALSE(m_pGraphics->IsAntiAliased());
    m_pGraphics->SetPositionsCount(3);
    m_pGraphics->SetPenStyle(2);
    CDotsRecordingSurface& surface = Draw();
    ASSERT_EQ(1u, surface.m_Dots.size());
    // In 11 by 21 pixels x runs from 0 to 10 and y from 20 up to 0. Three positions are t = 0, 0.5
    // and 1, giving 0,20 then 5,10 then 10,0.
    EXPECT_EQ("dots 0,20 5,10 10,0", surface.m_Dots[0]);
    EXPECT_EQ(2, surface.m_DotsPen[0]);
    EXPECT_TRUE(surface.m_Drawn.empty());
    EXPECT_EQ(1, surface.m_Saves);
    EXPECT_EQ(1, surface.m_Restores);
}

TEST_F(CXYCurvesGraphicsTest, TwoPositionsDrawTheEndPointsOrOneSegment)
{
    m_pGraphics->SetPositionsCount(2);
    EXPECT_EQ("dots 0,20 10,0", Draw().m_Dots.at(0));
    m_pGraphics->SetGraphStyle(CXYCurvesGraphics::Curve);
    m_pGraphics->SetColor(CRGBColor(9, 8, 7));
    CDotsRecordingSurface& surface = Draw();
    EXPECT_TRUE(surface.m_Dots.empty());
    ASSERT_EQ(1u, surface.m_Drawn.size());
    EXPECT_EQ("poly 0,20 10,0", LinesText(surface.m_Drawn).at(0));
    EXPECT_EQ(CRGBColor(9, 8, 7), surface.m_Drawn[0].m_PenColor);
    m_pGraphics->SetAntiAlias(true);
    // Anti-aliasing changes the coordinate type to float, not the shape: the same two end points
    // come back as "fpoly".
    EXPECT_EQ("fpoly 0,20 10,0", LinesText(Draw().m_Drawn).at(0));
}

TEST_F(CXYCurvesGraphicsTest, TheSecondCurveGivesTheVerticalCoordinate)
{
    // x(t) = t, y(t) = 1 - t: the other diagonal, float coordinates.
    SetUpCurve(m_YCurve, SCurveSetup{Zolva::DataModel::Objects::ParamTypeReal, 1.0, 1.0, 0.0, -1.0, 1.0});
    m_pGraphics->SetPositionsCount(3);
    m_pGraphics->SetAntiAlias(true);
    // At t = 0 the second curve is 1, the top row 0; at t = 1 it is 0, the bottom row 20. Swapped
    // curves would give 0,0 last instead of first.
    EXPECT_EQ("fdots 0,0 5,10 10,20", Draw().m_Dots.at(0));
}

TEST_F(CXYCurvesGraphicsTest, FewerThanTwoPositionsDrawNothingAndTooManyAreHeldBack)
{
    for (int count : {1, 0, -5})
    {
        m_pGraphics->SetPositionsCount(count);
        CDotsRecordingSurface& surface = Draw();
        // Zero saves means that the draw returns before it touches the surface at all.
        EXPECT_TRUE(surface.m_Dots.empty() && surface.m_Drawn.empty() && surface.m_Saves == 0) << count;
    }
    Zolva::CoreUtilities::CMemMessageLog log;
    m_pGraphics->SetMessageLog(&log);
    m_pGraphics->SetPositionsCount(2000000000);
    // The setter keeps the requested count; only the number of sampled points is limited, when the
    // graph is drawn.
    EXPECT_EQ(2000000000, m_pGraphics->GetPositionsCount());
    // The curve style puts all points into one recorded polyline, whose size can be compared with
    // the limit.
    m_pGraphics->SetGraphStyle(CXYCurvesGraphics::Curve);
    EXPECT_EQ(static_cast<size_t>(CXYCurvesGraphics::kMaxPositionsCount), Draw().m_Drawn.at(0).m_Points.size());
    // A second draw with the same excessive count must not add another warning.
    Draw();
    EXPECT_EQ(1, log.GetMessageCount(Zolva::Core::IMessageLog::kWarning));
}

TEST_F(CXYCurvesGraphicsTest, SettersRedrawOnlyOnChangeAndZoomOrSizeNotifyTheExtraPixels)
{
    CRedrawCounter redraws;
    m_pGraphics->GetRedrawEvent().AddListener(redraws);
    // These six calls pass the values the graph already has, so none may cause a redraw.
    m_pGraphics->SetColor(CRGBColor(0, 0, 0));
    m_pGraphics->SetPenStyle(0);
    m_pGraphics->SetGraphStyle(CXYCurvesGraphics::Dots);
    m_pGraphics->SetClampToRange(false);
    m_pGraphics->SetPositionsCount(1024);
    m_pGraphics->SetAntiAlias(false);
    EXPECT_EQ(0, redraws.m_Count);
    m_pGraphics->SetClampToRange(true);
    m_pGraphics->SetPositionsCount(100);
    EXPECT_EQ(2, redraws.m_Count);
    EXPECT_TRUE(m_pGraphics->IsClampedToRange());
    // A change of either curve redraws.
    m_YCurve.SetValue(ZolvaTest::CLinearFunction(0.5, 0.0));
    // The graph hears of the curve through its viewer; no setter of the graph is involved.
    EXPECT_EQ(3, redraws.m_Count);
    m_pGraphics->GetRedrawEvent().RemoveListener(&redraws);

    int extra = 0;
    ZolvaTest::CFunctionCommand onExtra([&extra] { ++extra; });
    m_pGraphics->GetExtraPixelsChangedEvent().AddListener(onExtra);
    // The value axis of the first viewer is the graph's horizontal direction, so its zoom shows in
    // the x extra pixels; the second viewer's value axis does the same for y.
    m_pXViewer->GetYAxisConfig().SetZoom(3.0);
    m_pYViewer->GetYAxisConfig().SetZoom(2.0);
    m_pGraphics->SetSize(C2DSize(51, 31));
    // Two zooms and one resize give at least three notifications; more are accepted.
    EXPECT_LE(3, extra);
    // The expected value is (zoom - 1) times the new size: (3 - 1) * 51 = 102 across and (2 - 1) *
    // 31 = 31 down.
    EXPECT_DOUBLE_EQ(2.0 * 51, m_pGraphics->GetXExtraPixels());
    EXPECT_DOUBLE_EQ(1.0 * 31, m_pGraphics->GetYExtraPixels());
    // The command is local to this test, while the graphics lives on until TearDown, so it has to
    // be removed here.
    m_pGraphics->GetExtraPixelsChangedEvent().RemoveListener(&onExtra);
}

TEST(CXYCurvesViewer, IsADisplayOnlyWidgetOverItsTwoCurves)
{
    CCaptureCurve x;
    CCaptureCurve y;
    CXYCurvesViewer viewer(x, y);
    EXPECT_FALSE(viewer.IsMouseSensitive());
    EXPECT_EQ(&viewer.GetXYCurvesGraphics(), viewer.GetGraphics());
    EXPECT_TRUE(viewer.GetXYCurvesGraphics().IsTransparent());
    // The graphics reports a hit although it is transparent; ignoring the mouse is a property of
    // the widget, not of its drawer.
    EXPECT_TRUE(viewer.GetXYCurvesGraphics().HitTest(C2DPoint(3, 3)));
}

} // namespace
