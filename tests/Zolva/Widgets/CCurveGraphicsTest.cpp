#include "Zolva/Widgets/CCurveGraphics.h"

#include "Zolva/DataModel/Controls/CCurveViewer.h"

#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/Widgets/CurveGraphTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using Zolva::Core::C2DPoint;
using Zolva::Core::C2DSize;
using Zolva::Core::CRGBColor;
using Zolva::DataModel::Controls::CCurveViewer;
using Zolva::DataModel::GUIWidgets::CCurveGraphics;
using namespace GUIWidgetsTest;
using GraphicsTest::CRecordingSurface;
using GraphicsTest::SDrawn;

namespace {

// A curve, its viewer and a curve graph drawer of the given size.
class CCurveGraphicsFixture : public ::testing::Test
{
protected:
    // Can be called again within a test: the curve object stays and is set up anew, while the
    // viewer and the drawer are replaced. Orientation, style, sample rate and anti-aliasing
    // therefore fall back to their defaults and must be set after this call.
    void Make(const SCurveSetup& setup, int width, int height)
    {
        // The drawer refers to the viewer, so it goes first. Otherwise it would outlive the old
        // viewer, which is deleted when the new one takes its place.
        m_pGraphics.reset();
        SetUpCurve(m_Curve, setup);
        m_pViewer.reset(new CCurveViewer(m_Curve));
        m_pGraphics.reset(new CCurveGraphics(*m_pViewer));
        m_pGraphics->SetSize(C2DSize(width, height));
    }
    // Each call records on a fresh surface, so the result holds the shapes of one paint only.
    std::vector<SDrawn> Draw()
    {
        CRecordingSurface surface;
        m_pGraphics->Draw(surface, nullptr);
        return surface.m_Drawn;
    }

    // Members are destroyed in reverse order, so the drawer goes before its viewer and the viewer
    // before its curve. Keep this order.
    CCaptureCurve m_Curve;
    std::unique_ptr<CCurveViewer> m_pViewer;
    std::unique_ptr<CCurveGraphics> m_pGraphics;
};

} // namespace

TEST_F(CCurveGraphicsFixture, ContinuousAxis_SamplesAtTheSampleRateAndClosesAtTheLastColumn)
{
    // y = x on 0..1, 100 x 101: the row of position p is 100 - r(100 p).
    Make(SCurveSetup(), 100, 101);
    // Half a sample per column over 100 columns gives 50 samples, two columns apart, the last at x
    // = 98.
    m_pGraphics->SetSampleRate(0.5f);
    std::vector<SDrawn> drawn = Draw();
    ASSERT_EQ(2u, drawn.size());
    ASSERT_EQ(SDrawn::Polyline, drawn[0].m_Kind);
    ASSERT_EQ(50u, drawn[0].m_Points.size());
    for (std::size_t i = 0; i < 50; ++i)
    {
        const double x = 2.0 * i;
        EXPECT_EQ(x, drawn[0].m_Points[i].GetX()) << i;
        // Adding 0.5 and truncating rounds to the nearest row. For x = 98 the value is 98.99,
        // rounded to 99, so the point lies in row 1, where the closing line starts.
        EXPECT_EQ(100 - static_cast<int>(x / 99.0 * 100.0 + 0.5), drawn[0].m_Points[i].GetY()) << i;
    }
    // The closing line from the last point (x = 98) to the last column at the value of position 1.
    EXPECT_EQ("line 98,1 99,0", LinesText(drawn)[1]);

    m_pGraphics->SetSampleRate(2.0f);
    drawn = Draw();
    ASSERT_EQ(1u, drawn.size());
    ASSERT_EQ(200u, drawn[0].m_Points.size());
    EXPECT_EQ(0.0f, drawn[0].m_Points[0].GetX());
    // At two samples per column, sample 2 is the one that lies on column 1.
    EXPECT_EQ(1.0f, drawn[0].m_Points[2].GetX());
    // The last sample lies at 99.5, rounded to 100: no closing line.
    EXPECT_EQ(100.0f, drawn[0].m_Points[199].GetX());
}

TEST_F(CCurveGraphicsFixture, SteppedAxis_TwoStepsSpanTheWidthOneStepDrawsNothing)
{
    SCurveSetup setup;
    setup.m_XType = Zolva::DataModel::Objects::ParamTypeInteger;
    Make(setup, 100, 101);
    // The range 0..1 has two steps, placed at the first and the last column. The line already ends
    // at column 99, so no closing line follows.
    EXPECT_EQ(std::vector<std::string>{"poly 0,100 99,0"}, LinesText(Draw()));

    // With the range 0..0 one step is left, and a single point makes no line.
    setup.m_XMax = 0.0;
    Make(setup, 100, 101);
    EXPECT_TRUE(Draw().empty());
}

TEST_F(CCurveGraphicsFixture, Vertical_PutsXPositionZeroOnTheTopRowAndValueZeroInTheLeftColumn)
{
    // The sides are swapped against the horizontal tests: the 101 columns now carry the values
    // 0..100 and the 100 rows carry the x axis.
    Make(SCurveSetup(), 101, 100);
    m_pViewer->SetVertical(true);
    const std::vector<SDrawn> drawn = Draw();
    ASSERT_EQ(1u, drawn.size());
    ASSERT_EQ(100u, drawn[0].m_Points.size());
    EXPECT_EQ(0.0f, drawn[0].m_Points[0].GetX());
    EXPECT_EQ(0.0f, drawn[0].m_Points[0].GetY());
    EXPECT_EQ(100.0f, drawn[0].m_Points[99].GetX());
    EXPECT_EQ(99.0f, drawn[0].m_Points[99].GetY());

    // At rate 0.5 the closing line reaches the bottom row at the value of position 1.
    m_pGraphics->SetSampleRate(0.5f);
    // The last sample lies in row 98, where the value 98.99 rounds to column 99. The line then
    // runs to the last row, 99, and the last column, 100.
    EXPECT_EQ("line 99,98 100,99", LinesText(Draw()).back());
}

TEST_F(CCurveGraphicsFixture, AntiAliased_DrawsFloatPointsAndAFloatClosingLine)
{
    Make(SCurveSetup(), 100, 101);
    m_pGraphics->SetAntiAlias(true);
    EXPECT_TRUE(m_pGraphics->IsAntiAliased());
    m_pGraphics->SetSampleRate(0.5f);
    const std::vector<SDrawn> drawn = Draw();
    ASSERT_EQ(2u, drawn.size());
    EXPECT_EQ(SDrawn::FloatPolyline, drawn[0].m_Kind);
    // Sample 1 lies at x = 2 and keeps its fraction, about 97.98, where the integer drawing would
    // give row 98.
    EXPECT_FLOAT_EQ(100.0f - 2.0f / 99.0f * 100.0f, drawn[0].m_Points[1].GetY());
    EXPECT_EQ(SDrawn::FloatLine, drawn[1].m_Kind);
    EXPECT_EQ(99.0f, drawn[1].m_Points[1].GetX());
    EXPECT_EQ(0.0f, drawn[1].m_Points[1].GetY());
}

TEST_F(CCurveGraphicsFixture, Bars_GrowFromTheYDefaultAndVanishWhereTheCurveEqualsIt)
{
    SCurveSetup setup;
    setup.m_YDefault = 0.5;
    // A flat curve at 0.5 equals the default everywhere, so each bar would have length zero.
    setup.m_Slope = 0.0;
    setup.m_Offset = 0.5;
    Make(setup, 10, 11);
    m_pGraphics->SetGraphStyle(CCurveGraphics::GraphStyleBars);
    EXPECT_TRUE(Draw().empty());
    m_pGraphics->SetAntiAlias(true);
    EXPECT_TRUE(Draw().empty());

    // y = x: base row 5; columns below the middle hang down from it, the others rise, column 5 (value 5/9,
    // row 10 - r(5.56) = 4) rises by one row.
    setup.m_Slope = 1.0;
    setup.m_Offset = 0.0;
    Make(setup, 10, 11);
    m_pGraphics->SetGraphStyle(CCurveGraphics::GraphStyleBars);
    const std::vector<std::string> bars = LinesText(Draw());
    ASSERT_EQ(10u, bars.size());
    EXPECT_EQ("line 0,5 0,10", bars[0]);
    EXPECT_EQ("line 5,5 5,4", bars[5]);
    EXPECT_EQ("line 9,5 9,0", bars[9]);
    // The size stays 10 x 11, so the values now run over 10 columns and the base column is r(0.5 x
    // 9) = r(4.5) = 5.
    m_pViewer->SetVertical(true);
    // Vertical: value 0 of the first row lies in the left column, left of the base column 5.
    EXPECT_EQ("line 5,0 0,0", LinesText(Draw())[0]);
}

TEST_F(CCurveGraphicsFixture, Draw_SetsUpThePenAndDrawsNothingOnDegenerateInput)
{
    Make(SCurveSetup(), 100, 101);
    m_pGraphics->SetColor(CRGBColor(10, 20, 30));
    m_pGraphics->SetPenStyle(2);
    const std::vector<SDrawn> drawn = Draw();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(CRGBColor(10, 20, 30), drawn[0].m_PenColor);
    EXPECT_EQ(2, drawn[0].m_PenStyle);

    // Each case spoils one input. With one column the span width - 1 is 0, so x / (width - 1)
    // gives no position. A slope that is not a number spoils even x = 0, because NaN times 0 is
    // still NaN.
    const struct
    {
        const char* name;
        int width, height;
        float sampleRate;
        double slope;
    } cases[] = {
        {"empty", 0, 0, 1.0f, 1.0},
        {"one column, rate 1.5", 1, 50, 1.5f, 1.0},
        {"rate 0", 100, 50, 0.0f, 1.0},
        {"rate not a number", 100, 50, std::numeric_limits<float>::quiet_NaN(), 1.0},
        {"negative rate", 100, 50, -1.0f, 1.0},
        {"positions not numbers", 100, 50, 1.0f, std::numeric_limits<double>::quiet_NaN()},
    };
    for (const auto& c : cases)
    {
        SCurveSetup setup;
        setup.m_Slope = c.slope;
        Make(setup, c.width, c.height);
        m_pGraphics->SetSampleRate(c.sampleRate);
        // Style 0 is the curve and 1 the bars. With anti-aliasing off and on, each case passes
        // through all four ways of drawing.
        for (int style = 0; style < 2; ++style)
            for (int antiAlias = 0; antiAlias < 2; ++antiAlias)
            {
                m_pGraphics->SetGraphStyle(style);
                m_pGraphics->SetAntiAlias(antiAlias != 0);
                EXPECT_TRUE(Draw().empty()) << c.name << " style " << style << " anti-alias " << antiAlias;
            }
    }
}

TEST_F(CCurveGraphicsFixture, Positions_LeaveOutWhatIsNotANumberAndSaturateTheRest)
{
    // y = 1e300 x: every position but x = 0 is huge; the rows saturate instead of wrapping.
    SCurveSetup setup;
    setup.m_Slope = 1e300;
    Make(setup, 10, 11);
    const std::vector<SDrawn> drawn = Draw();
    ASSERT_EQ(1u, drawn.size());
    // At x = 0 the product is 0, so the first point stays in the bottom row, 10.
    EXPECT_EQ(10.0f, drawn[0].m_Points[0].GetY());
    // Clamping to the range is off by default, so the huge value at x = 1/9 goes far above the top
    // edge. Rows count downwards, so it must come out strongly negative; a wrapped conversion
    // could give any row.
    EXPECT_LT(drawn[0].m_Points[1].GetY(), -1.0e8f);
}

TEST_F(CCurveGraphicsFixture, Setters_RedrawOnceOnAChangeAndNeverOnAnEqualValue)
{
    Make(SCurveSetup(), 100, 101);
    CRedrawCounter count;
    int& redraws = count.m_Count;
    m_pGraphics->GetRedrawEvent().AddListener(count);
    // Every value here differs from the drawer's default. A value equal to it would make the first
    // call ask for no redraw and fail the check for one.
    const struct
    {
        const char* name;
        std::function<void()> set;
    } setters[] = {
        {"colour", [&] { m_pGraphics->SetColor(CRGBColor(1, 2, 3)); }},
        {"pen style", [&] { m_pGraphics->SetPenStyle(3); }},
        {"graph style", [&] { m_pGraphics->SetGraphStyle(1); }},
        {"clamp", [&] { m_pGraphics->SetClampToRange(true); }},
        {"sample rate", [&] { m_pGraphics->SetSampleRate(1.5f); }},
        {"anti-alias", [&] { m_pGraphics->SetAntiAlias(true); }},
    };
    for (const auto& setter : setters)
    {
        redraws = 0;
        setter.set();
        EXPECT_EQ(1, redraws) << setter.name;
        EXPECT_EQ(Zolva::Core::C2DRectangle(0, 0, 100, 101), count.m_Area) << setter.name;
        setter.set();
        EXPECT_EQ(1, redraws) << setter.name << " again";
    }
    // A change of the curve redraws as well.
    redraws = 0;
    // The drawer isn't touched here: the change reaches it from the curve through the viewer.
    m_Curve.SetValue(ZolvaTest::CLinearFunction(0.5));
    EXPECT_EQ(1, redraws);
    // The counter is local to the test, while the drawer lives on until the fixture is destroyed,
    // so the listener must be removed before the counter goes.
    m_pGraphics->GetRedrawEvent().RemoveListener(&count);
}

TEST_F(CCurveGraphicsFixture, ExtraPixels_FollowZoomAndSizeAndNotify)
{
    Make(SCurveSetup(), 100, 50);
    ZolvaTest::CEventLog log;
    log.Watch(m_pGraphics->GetExtraPixelsChangedEvent(), "extra");
    EXPECT_EQ(0.0, m_pGraphics->GetXExtraPixels());
    m_pViewer->GetXAxisConfig().SetZoom(2.0);
    EXPECT_EQ("extra ", log.Take());
    // The extra pixels are size x (zoom - 1), the part of the zoomed axis that doesn't fit: 100 x
    // (2 - 1) = 100 here, and 50 x (3 - 1) = 100 for y below.
    EXPECT_EQ(100.0, m_pGraphics->GetXExtraPixels());
    m_pViewer->GetYAxisConfig().SetZoom(3.0);
    EXPECT_EQ("extra ", log.Take());
    EXPECT_EQ(100.0, m_pGraphics->GetYExtraPixels());
    m_pGraphics->SetSize(C2DSize(200, 60));
    // The new size changes both axes, to 200 x 1 and 60 x 2, but is reported once.
    EXPECT_EQ("extra ", log.Take());
    EXPECT_EQ(200.0, m_pGraphics->GetXExtraPixels());
    EXPECT_EQ(120.0, m_pGraphics->GetYExtraPixels());
}

TEST_F(CCurveGraphicsFixture, HitTest_FindsTheCurveOrTheBarInBothOrientations)
{
    // y = x, 100 x 101: at column 50 the curve is at row 100 - r(50.5) = 49 (cy = r(100 x (1 - 50/99)) = 49).
    SCurveSetup setup;
    setup.m_YDefault = 0.0;
    Make(setup, 100, 101);
    // For the curve, rows 47 and 50 hit while 46 and 51 miss, so the band reaches two rows above
    // row 49 and one below. A bar hits anywhere between the base, value 0, and the curve: row 80
    // is inside and row 40 is above it. Vertical bars start at the left, so column 30 is inside
    // and column 60 is past the end at 51.
    const struct
    {
        int style, x, y;
        bool vertical, hit;
    } cases[] = {
        {0, 50, 47, false, true},  {0, 50, 50, false, true},  {0, 50, 51, false, false}, {0, 50, 46, false, false},
        {1, 50, 49, false, true},  {1, 50, 80, false, true},  {1, 50, 40, false, false},
        // Transposed: the curve's value 50 lies in column r(50.5) = 51 at row 50 (x position 50/99).
        {0, 51, 50, true, true},   {0, 20, 50, true, false},  {1, 30, 50, true, true},   {1, 60, 50, true, false},
    };
    for (const auto& c : cases)
    {
        m_pGraphics->SetGraphStyle(c.style);
        m_pViewer->SetVertical(c.vertical);
        // The sides are swapped with the orientation, so the x axis keeps 100 pixels and the
        // values keep 101 in every case.
        m_pGraphics->SetSize(c.vertical ? C2DSize(101, 100) : C2DSize(100, 101));
        EXPECT_EQ(c.hit, m_pGraphics->HitTest(C2DPoint(c.x, c.y)))
            << "style " << c.style << " at " << c.x << "," << c.y << (c.vertical ? " vertical" : "");
    }
    EXPECT_TRUE(m_pGraphics->IsTransparent());
}
