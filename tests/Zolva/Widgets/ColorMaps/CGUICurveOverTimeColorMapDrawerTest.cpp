/*
 * Drives a curve-over-time colour map with a clock moved by hand and checks which lines of its
 * ring bitmap are written, in which colours, and how the ring is drawn. A test sets the size,
 * ticks once to take the grid and start the clock, then advances the clock and ticks again to make
 * lines due. Results are read as cells of the ring, as the parts a recording surface collected, or
 * as pixels of an off-screen target. The time per cell is the duration divided by the number of
 * time cells, and the expected write indexes follow from it.
 */
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/DataModel/Controls/CCurveViewer.h"

#include "Zolva/DataModel/DataModelTestSupport.h"
#include "Zolva/Widgets/ColorMaps/ColorMapTestSupport.h"
#include "Zolva/Widgets/CurveGraphTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using Zolva::Core::C2DPoint;
using Zolva::Core::C2DRectangle;
using Zolva::Core::C2DSize;
using Zolva::Core::CRGBColor;
using namespace ColorMapTest;
using namespace GUIWidgetsTest;

namespace {

// A map over the curve y = x (x and y 0..1) on a clock of its own, with its redraws counted.
class CCurveOverTimeMapTest : public ::testing::Test
{
protected:
    // The curve is set up while the map already exists, but the redraw counter is attached later,
    // in SetUp, so counts start at zero in the test body.
    CCurveOverTimeMapTest() { SetUpCurve(m_Curve, SCurveSetup()); }
    void SetUp() override { m_Map.GetRedrawEvent().AddListener(m_Redraws); }
    void TearDown() override { m_Map.GetRedrawEvent().RemoveListener(&m_Redraws); }

    // The curve becomes the constant y = value.
    void SetConstant(double value) { m_Curve.SetValue(ZolvaTest::CLinearFunction(0.0, value)); }
    // The cell of line (a time cell) and value cell i of a horizontal map of valueCells cells.
    uint32_t Cell(int line, int i, int valueCells) const { return m_Map.GetCell(line, valueCells - 1 - i); }

    // Each call uses a fresh recording surface, so the result holds the parts of this one draw; an
    // empty vector means the map painted nothing.
    std::vector<GraphicsTest::SDrawn> Draw()
    {
        GraphicsTest::CRecordingSurface surface;
        m_Map.Draw(surface, nullptr);
        return surface.m_Drawn;
    }

    // The order of these members matters: the viewer is built on the curve and the map on the
    // viewer. The counter comes last and is destroyed first, which is why TearDown takes it off
    // the map's event while both still exist.
    CCaptureCurve m_Curve;
    Zolva::DataModel::Controls::CCurveViewer m_Viewer{m_Curve};
    CClockedMap m_Map{m_Viewer};
    CRedrawCounter m_Redraws;
};

// Formats one drawn part as "(source x,y WxH) -> (destination x,y WxH)". The source is in cells of
// the ring and the destination in pixels, so the two sizes differ once the sample rate is not 1.
std::string Part(const GraphicsTest::SDrawn& drawn)
{
    return "(" + std::to_string(drawn.m_Source.GetX()) + "," + std::to_string(drawn.m_Source.GetY()) + " " +
           std::to_string(drawn.m_SourceSize.GetWidth()) + "x" + std::to_string(drawn.m_SourceSize.GetHeight()) +
           ") -> (" + std::to_string(drawn.m_Destination.GetX()) + "," + std::to_string(drawn.m_Destination.GetY()) +
           " " + std::to_string(drawn.m_Size.GetWidth()) + "x" + std::to_string(drawn.m_Size.GetHeight()) + ")";
}

} // namespace

TEST_F(CCurveOverTimeMapTest, Defaults_TwoHundredCellsOfTwentyFiveMillisecondsAndTwoColumnsPerTick)
{
    EXPECT_EQ(CRGBColor(0, 0, 0), m_Map.GetLowColor());
    EXPECT_EQ(CRGBColor(255, 255, 255), m_Map.GetHighColor());
    EXPECT_EQ(1.0f, m_Map.GetSampleRate());
    EXPECT_FALSE(m_Map.IsAntiAliased());
    EXPECT_EQ(0, m_Map.GetOrientation());
    EXPECT_EQ(5000, m_Map.GetDuration());
    EXPECT_FALSE(m_Map.IsPaused());
    // A write index of -1 means the map has not started; it becomes 0 at the first tick that finds
    // a usable grid.
    EXPECT_EQ(-1, m_Map.GetWriteIndex());
    EXPECT_TRUE(m_Map.HitTest(C2DPoint(-5, 1000)));
    EXPECT_FALSE(m_Map.IsTransparent());

    m_Map.SetSize(C2DSize(200, 50));
    // Before the first tick nothing is drawn.
    EXPECT_TRUE(Draw().empty());
    m_Map.Tick();
    EXPECT_EQ(C2DSize(200, 50), m_Map.GetGrid());
    EXPECT_EQ(C2DSize(200, 50), m_Map.GetBitmap().GetSize());
    EXPECT_EQ(0, m_Map.GetWriteIndex()) << "no time has passed: no line yet";
    EXPECT_EQ(1, m_Redraws.m_Count);
    EXPECT_EQ(C2DRectangle(0, 0, 200, 50), m_Redraws.m_Area);

    // 50 ms are two cells of 25 ms: the newest line sampled, the one between interpolated from the blank start.
    m_Map.Advance(50);
    m_Map.Tick();
    EXPECT_EQ(2, m_Map.GetWriteIndex());
    for (int i : {0, 10, 25, 49})
    {
        const double position = i / 49.0;
        EXPECT_EQ(GradientPixel(position), Cell(2, i, 50)) << i;
        EXPECT_EQ(GradientPixel(position * 0.5), Cell(1, i, 50)) << i;
        EXPECT_EQ(0u, Cell(3, i, 50)) << "later lines stay blank";
    }
    // The newest line is at the right edge: the ring's first three columns into the last 3 pixels, the rest
    // before them.
    const std::vector<GraphicsTest::SDrawn> drawn = Draw();
    ASSERT_EQ(2u, drawn.size());
    // With the write index at 2, columns 0 to 2 are the newest and start at pixel 200 - 3 = 197.
    // Column 3, the oldest, lands at pixel 0, so the two parts together show the ring in time
    // order.
    EXPECT_EQ("(0,0 3x50) -> (197,0 3x50)", Part(drawn[0]));
    EXPECT_EQ("(3,0 197x50) -> (0,0 197x50)", Part(drawn[1]));

    // Ticks that come too early write nothing; the time they had is not lost.
    m_Map.Advance(10);
    m_Map.Tick();
    EXPECT_EQ(2, m_Map.GetWriteIndex());
    m_Map.Advance(10);
    m_Map.Tick();
    // The two short ticks add up to 20 ms, which is 0.8 of a cell and gives a line, while 10 ms,
    // 0.4 of a cell, gave none. The expectations fit a count rounded to the nearest cell, not one
    // that waits for the full 25 ms.
    EXPECT_EQ(3, m_Map.GetWriteIndex());
}

TEST_F(CCurveOverTimeMapTest, AStallFillsTheSkippedColumnsBetweenThePreviousAndTheNewSample)
{
    m_Map.SetSize(C2DSize(200, 50));
    m_Map.Tick();
    m_Map.Advance(25);
    m_Map.Tick();
    ASSERT_EQ(1, m_Map.GetWriteIndex());
    // Previous sample: y = x; new sample after 200 ms: all white. Eight columns are due.
    SetConstant(1.0);
    m_Map.Advance(200);
    m_Map.Tick();
    // 200 ms at 25 ms per cell are eight lines, so the index goes from 1 to 9.
    EXPECT_EQ(9, m_Map.GetWriteIndex());
    for (int i : {0, 20, 49})
    {
        const double before = i / 49.0;
        EXPECT_EQ(GradientPixel(1.0), Cell(9, i, 50)) << i;
        for (int line = 2; line < 9; ++line)
        {
            const double t = (line - 1) / 8.0;
            EXPECT_EQ(GradientPixel(before + (1.0 - before) * t), Cell(line, i, 50)) << line << " " << i;
        }
    }
}

TEST_F(CCurveOverTimeMapTest, ALongGapWritesOneRingAndTheSpeedStaysTheSame)
{
    m_Map.SetSize(C2DSize(200, 50));
    m_Map.Tick();
    m_Map.Advance(25);
    m_Map.Tick();
    SetConstant(1.0);
    // An hour (144,000 cells) later: every line is written once, the newest sampled, and the ring ends close to the
    // new sample everywhere.
    m_Map.Advance(3600.0 * 1000.0 + 25);
    m_Map.Tick();
    const int newest = m_Map.GetWriteIndex();
    // The extra 25 ms make 144,001 lines due, counted on from index 1. 144,002 modulo 200 is 2, so
    // the index wraps exactly as if each line had been written in turn.
    EXPECT_EQ((1 + 144001) % 200, newest);
    for (int line = 0; line < 200; ++line)
    {
        // Value cell 0 was black before the gap, so it has the longest way to white and is the
        // strictest cell to check. The oldest line kept is 199 of 144,001 steps before the end, at
        // about 0.9986, which is roughly 254 of 255 in the blue channel read here.
        const uint32_t cell = Cell(line, 0, 50);
        ASSERT_GE(cell & 0xFFu, 0xFDu) << line;
    }
    EXPECT_EQ(GradientPixel(1.0), Cell(newest, 0, 50));
    // The time is taken up: the next 25 ms give one line again.
    m_Map.Advance(25);
    m_Map.Tick();
    EXPECT_EQ((newest + 1) % 200, m_Map.GetWriteIndex());
}

TEST_F(CCurveOverTimeMapTest, PausedFreezesTheImageAndResumingBlanksItAndStartsAtTheNewestEdge)
{
    m_Map.SetSize(C2DSize(200, 50));
    m_Map.Tick();
    m_Map.Advance(100);
    m_Map.Tick();
    ASSERT_EQ(4, m_Map.GetWriteIndex());
    // The top value cell is white at this point. The curve is set to 0 during the pause, so a
    // single line written by mistake over this one would show as a different pixel.
    const uint32_t before = Cell(4, 49, 50);

    m_Map.SetPaused(true);
    EXPECT_TRUE(m_Map.IsPaused());
    const int redraws = m_Redraws.m_Count;
    SetConstant(0.0);
    // This second would be 40 lines on a running map. It must also not turn up after the resume,
    // where the index starts from the beginning again.
    m_Map.Advance(1000);
    m_Map.Tick();
    EXPECT_EQ(redraws, m_Redraws.m_Count) << "a paused map does not tick";
    EXPECT_EQ(4, m_Map.GetWriteIndex());
    EXPECT_EQ(before, Cell(4, 49, 50));
    EXPECT_EQ(2u, Draw().size()) << "the frozen image is still drawn";

    m_Map.SetPaused(false);
    EXPECT_FALSE(m_Map.IsPaused());
    EXPECT_EQ(redraws + 1, m_Redraws.m_Count);
    EXPECT_EQ(-1, m_Map.GetWriteIndex());
    EXPECT_EQ(0u, Cell(4, 49, 50)) << "resuming blanks the map";
    EXPECT_TRUE(Draw().empty());
    // Time starts again from the resume: the lines come at the right edge.
    m_Map.Tick();
    // The tick before this one only starts the clock and sets the index to 0. Without it the 25 ms
    // would pass before the start and no line would be due.
    m_Map.Advance(25);
    m_Map.Tick();
    EXPECT_EQ(1, m_Map.GetWriteIndex());
    const std::vector<GraphicsTest::SDrawn> drawn = Draw();
    ASSERT_EQ(2u, drawn.size());
    EXPECT_EQ("(0,0 2x50) -> (198,0 2x50)", Part(drawn[0]));
    // Pausing twice or resuming a running map changes nothing.
    m_Map.SetPaused(false);
    EXPECT_EQ(1, m_Map.GetWriteIndex());
}

TEST_F(CCurveOverTimeMapTest, HalfTheSampleRateHalvesTheCellsAtTheNextTickAndResetsTheMap)
{
    m_Map.SetSize(C2DSize(200, 50));
    m_Map.Tick();
    m_Map.Advance(100);
    m_Map.Tick();
    ASSERT_EQ(4, m_Map.GetWriteIndex());
    ZolvaTest::CCountingListener properties(m_Map.GetPropertiesChangedEvent());
    // CClockedMap counts its stopwatch restarts, so the difference shows that the new grid started
    // the map exactly once.
    const int restarts = m_Map.m_Restarts;
    m_Map.SetSampleRate(0.5f);
    EXPECT_EQ(1, properties.Count());
    // The setter leaves the grid and the ring alone. The old image therefore stays consistent with
    // its grid until the tick that replaces both.
    EXPECT_EQ(C2DSize(200, 50), m_Map.GetGrid()) << "takes effect at the next grid check";
    EXPECT_EQ(4, m_Map.GetWriteIndex());
    m_Map.Tick();
    EXPECT_EQ(C2DSize(100, 25), m_Map.GetGrid());
    EXPECT_EQ(C2DSize(100, 25), m_Map.GetBitmap().GetSize());
    EXPECT_EQ(restarts + 1, m_Map.m_Restarts);
    EXPECT_EQ(0, m_Map.GetWriteIndex()) << "reset, then started again";
    // A cell is now 50 ms; the 100 cells are stretched over the 200 pixels.
    m_Map.Advance(50);
    m_Map.Tick();
    EXPECT_EQ(1, m_Map.GetWriteIndex());
    const std::vector<GraphicsTest::SDrawn> drawn = Draw();
    ASSERT_EQ(2u, drawn.size());
    // Each cell covers 2 x 2 pixels: the two newest columns become 4 pixels wide and start at 200
    // - 4 = 196, and 25 rows fill the height of 50.
    EXPECT_EQ("(0,0 2x25) -> (196,0 4x50)", Part(drawn[0]));
    EXPECT_EQ("(2,0 98x25) -> (0,0 196x50)", Part(drawn[1]));
}

TEST_F(CCurveOverTimeMapTest, AnXAxisOfFiveStepsGivesFiveValueCellsEachABandOfAFifthOfTheHeight)
{
    SCurveSetup setup;
    setup.m_XType = Zolva::DataModel::Objects::ParamTypeInteger;
    // An integer axis from 0 to 4 has the five values 0, 1, 2, 3 and 4. With a slope of 0.25 they
    // map to the positions 0, 0.25, 0.5, 0.75 and 1.
    setup.m_XMax = 4.0;
    setup.m_Slope = 0.25;
    SetUpCurve(m_Curve, setup);
    m_Map.SetSize(C2DSize(40, 100));
    m_Map.Tick();
    EXPECT_EQ(C2DSize(40, 5), m_Map.GetGrid());
    // 40 time cells over 5000 ms are 125 ms each, so 2500 ms give 20 lines.
    m_Map.Advance(2500);
    m_Map.Tick();
    ASSERT_EQ(20, m_Map.GetWriteIndex());

    CTarget target(40, 100);
    m_Map.Draw(target.Surface(), nullptr);
    // The newest column (the right edge): step k is the band of rows 80 - 20 k to 99 - 20 k (the stretch blends
    // neighbouring bands only towards their edges).
    for (int k = 0; k < 5; ++k)
        for (int y : {89 - 20 * k, 90 - 20 * k})
            EXPECT_TRUE(IsNearPixel(GradientPixel(k / 4.0), target.At(39, y), 3)) << k << " " << y;
    // Whatever the height.
    m_Map.SetSize(C2DSize(40, 7));
    m_Map.Tick();
    EXPECT_EQ(C2DSize(40, 5), m_Map.GetGrid());
}

TEST_F(CCurveOverTimeMapTest, Vertical_TheNewestRowIsAtTheBottomAndValueCellsRunRightward)
{
    m_Map.SetSize(C2DSize(50, 200));
    const int redraws = m_Redraws.m_Count;
    // Time now runs along the height, whose 200 rows keep the 25 ms per line. The cells are read
    // with GetCell(column, row) directly, because the fixture's Cell helper assumes time on the
    // horizontal axis.
    m_Map.SetOrientation(CGUICurveOverTimeColorMapDrawer::Vertical);
    EXPECT_EQ(redraws + 1, m_Redraws.m_Count);
    m_Map.Tick();
    EXPECT_EQ(C2DSize(50, 200), m_Map.GetGrid());
    m_Map.Advance(50);
    m_Map.Tick();
    ASSERT_EQ(2, m_Map.GetWriteIndex());
    EXPECT_EQ(GradientPixel(0.0), m_Map.GetCell(0, 2));
    EXPECT_EQ(GradientPixel(1.0), m_Map.GetCell(49, 2));
    const std::vector<GraphicsTest::SDrawn> drawn = Draw();
    ASSERT_EQ(2u, drawn.size());
    EXPECT_EQ("(0,0 50x3) -> (0,197 50x3)", Part(drawn[0]));
    EXPECT_EQ("(0,3 50x197) -> (0,0 50x197)", Part(drawn[1]));

    CTarget target(50, 200);
    m_Map.Draw(target.Surface(), nullptr);
    // Row 199 is the bottom row of the target. Nothing is stretched at sample rate 1, so the
    // pixels can be compared exactly.
    EXPECT_EQ(GradientPixel(0.0), target.At(0, 199));
    EXPECT_EQ(GradientPixel(1.0), target.At(49, 199));
}

TEST_F(CCurveOverTimeMapTest, GridsBelowTwoCellsAndDurationsOfZeroOrLessDoNotAdvance)
{
    const struct
    {
        const char* name;
        C2DSize size;
        int duration;
    } cases[] = {
        {"one time cell", C2DSize(1, 50), 5000},
        {"one value cell", C2DSize(200, 1), 5000},
        {"empty", C2DSize(0, 0), 5000},
        {"zero duration", C2DSize(200, 50), 0},
        {"negative duration", C2DSize(200, 50), -10},
    };
    for (const auto& c : cases)
    {
        m_Map.SetSize(c.size);
        m_Map.SetDuration(c.duration);
        // The count is taken after the setters, because a change of duration asks for a redraw
        // itself; only a redraw caused by the tick would fail the check.
        const int redraws = m_Redraws.m_Count;
        m_Map.Advance(1000);
        m_Map.Tick();
        EXPECT_EQ(-1, m_Map.GetWriteIndex()) << c.name;
        EXPECT_EQ(redraws, m_Redraws.m_Count) << c.name;
        EXPECT_TRUE(Draw().empty()) << c.name;
    }
}

TEST_F(CCurveOverTimeMapTest, Setters_NotifyOrRedrawOnAChangeOnly)
{
    ZolvaTest::CCountingListener properties(m_Map.GetPropertiesChangedEvent());
    const struct
    {
        const char* name;
        std::function<void()> set;
        int properties;
        int redraws;
    } setters[] = {
        {"low colour", [&] { m_Map.SetLowColor(CRGBColor(0, 0, 255)); }, 1, 0},
        {"high colour", [&] { m_Map.SetHighColor(CRGBColor(255, 0, 0)); }, 1, 0},
        {"sample rate", [&] { m_Map.SetSampleRate(2.0f); }, 1, 0},
        {"anti-alias", [&] { m_Map.SetAntiAlias(true); }, 1, 0},
        {"orientation", [&] { m_Map.SetOrientation(1); }, 0, 1},
        {"duration", [&] { m_Map.SetDuration(1000); }, 0, 1},
    };
    for (const auto& setter : setters)
    {
        properties.Reset();
        m_Redraws.m_Count = 0;
        // The second call passes the value just set, so an expected count of 1 proves both that
        // the change is reported and that the repetition is silent.
        setter.set();
        setter.set();
        EXPECT_EQ(setter.properties, properties.Count()) << setter.name;
        EXPECT_EQ(setter.redraws, m_Redraws.m_Count) << setter.name;
    }
    // Lines already drawn keep their colours; new ones take the new gradient.
    m_Map.SetOrientation(0);
    m_Map.SetSampleRate(1.0f);
    m_Map.SetSize(C2DSize(100, 10));
    m_Map.Tick();
    // The duration of 1000 ms left by the loop and 100 time cells make 10 ms per line. The blue
    // and red gradient is also left over from the loop.
    m_Map.Advance(10);
    m_Map.Tick();
    ASSERT_EQ(1, m_Map.GetWriteIndex());
    const uint32_t drawnTop = Cell(1, 9, 10);
    EXPECT_EQ(GradientPixel(1.0, CRGBColor(0, 0, 255), CRGBColor(255, 0, 0)), drawnTop);
    m_Map.SetHighColor(CRGBColor(0, 255, 0));
    EXPECT_EQ(drawnTop, Cell(1, 9, 10));
    m_Map.Advance(10);
    m_Map.Tick();
    EXPECT_EQ(GradientPixel(1.0, CRGBColor(0, 0, 255), CRGBColor(0, 255, 0)), Cell(2, 9, 10));
}

TEST_F(CCurveOverTimeMapTest, ExtraPixels_FollowTheAxesZoomsAndTheSizeWhateverTheOrientation)
{
    ZolvaTest::CCountingListener extra(m_Map.GetExtraPixelsChangedEvent());
    m_Map.SetSize(C2DSize(200, 50));
    EXPECT_EQ(1, extra.Count());
    m_Viewer.GetXAxisConfig().SetZoom(2.0);
    EXPECT_EQ(2, extra.Count());
    m_Viewer.GetYAxisConfig().SetZoom(3.0);
    EXPECT_EQ(3, extra.Count());
    m_Map.SetOrientation(1);
    // The extra pixels are size x (zoom - 1): 200 x 1 for x and 50 x 2 for y. Width stays with x
    // and height with y even in the vertical orientation, and turning the map raises no event, as
    // the count of 3 below shows.
    EXPECT_EQ(200.0, m_Map.GetXExtraPixels());
    EXPECT_EQ(100.0, m_Map.GetYExtraPixels());
    // The curve's own changes do not concern the extra pixels.
    SetConstant(0.5);
    EXPECT_EQ(3, extra.Count());
}

TEST_F(CCurveOverTimeMapTest, CellsBeyondTheMaximumAreClampedAndReportedOnce)
{
    Zolva::CoreUtilities::CMemMessageLog log;
    // The log has to be attached before the first tick that clamps, since the warning is given
    // once and not repeated on later grid checks.
    m_Map.SetMessageLog(&log);
    m_Map.SetSize(C2DSize(10000, 4));
    m_Map.SetSampleRate(std::nanf(""));
    m_Map.Tick();
    EXPECT_EQ(C2DSize(0, 0), m_Map.GetGrid()) << "a rate that is not a number gives no cells";
    m_Map.SetSampleRate(1.0f);
    m_Map.Tick();
    EXPECT_EQ(C2DSize(CGUICurveOverTimeColorMapDrawer::kMaxCellsPerAxis, 4), m_Map.GetGrid());
    m_Map.Advance(5000);
    m_Map.Tick();
    m_Map.Tick();
    EXPECT_EQ(1, log.GetMessageCount(Zolva::Core::IMessageLog::kWarning));
    EXPECT_EQ(0, log.GetMessageCount(Zolva::Core::IMessageLog::kError));
    m_Map.SetSampleRate(-2.0f);
    m_Map.Tick();
    EXPECT_EQ(C2DSize(0, 0), m_Map.GetGrid());
    // The total is still one message: neither the rate that is not a number nor the negative rate
    // is reported, they just leave the map without cells.
    EXPECT_EQ(1, log.GetMessageCount());
}
