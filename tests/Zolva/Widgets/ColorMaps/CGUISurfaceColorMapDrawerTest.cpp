/*
 * Checks how a surface colour map turns its size, sample rate, orientation and axes into a grid of
 * cells, evaluates the surface once per cell and stretches the grid over the widget. The fixture's
 * surface counts its evaluations, so a test can tell how many cells a draw really computed, while
 * a recording surface shows the stretch and the map's bitmap shows the colours. Unlike a map over
 * time it needs no tick: each draw computes the cells from the current surface. Changes are
 * followed through counters on the map's redraw, property and extra-pixel events.
 */
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/DataModel/Controls/CSurfaceViewer.h"
#include "Zolva/Widgets/ColorMaps/CGUISurfaceColorMapDrawer.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"

#include "Zolva/DataModel/DataModelTestSupport.h"
#include "Zolva/Widgets/ColorMaps/ColorMapTestSupport.h"
#include "Zolva/Widgets/CurveGraphTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using Zolva::Core::C2DPoint;
using Zolva::Core::C2DRectangle;
using Zolva::Core::C2DSize;
using Zolva::Core::CRGBColor;
using Zolva::DataModel::GUIWidgets::CGUISurfaceColorMapDrawer;
using Zolva::DataModel::Objects::CCaptureSurface;
using namespace ColorMapTest;

namespace {

// A surface map over x, y and z axes 0..1 with a surface that counts its evaluations.
class CSurfaceMapTest : public ::testing::Test
{
protected:
    // The ranges and the surface are set before the counter is attached, so the set-up itself does
    // not count as a redraw.
    CSurfaceMapTest()
    {
        Info(0).SetMax(1.0);
        Info(1).SetMax(1.0);
        Info(2).SetMax(1.0);
        SetSurface(1.0, 0.0);
        m_Map.GetRedrawEvent().AddListener(m_Redraws);
    }
    ~CSurfaceMapTest() override { m_Map.GetRedrawEvent().RemoveListener(&m_Redraws); }

    Zolva::DataModel::Objects::CParamInfo& Info(int axis)
    {
        auto& info = m_Surface.GetSurfaceInfo();
        // Axis 0 is x, 1 is y, and any other number gives the z axis, whose range decides which
        // values are the low and the high colour.
        return axis == 0 ? info.GetXParamInfo() : (axis == 1 ? info.GetYParamInfo() : info.GetZParamInfo());
    }
    // z = a x + b y + c.
    void SetSurface(double a, double b, double c = 0.0) { m_Surface.SetValue(CCountingSurface(&m_Evaluations, a, b, c)); }

    std::vector<GraphicsTest::SDrawn> Draw()
    {
        // The counter is reset first, so m_Evaluations afterwards holds the evaluations of this
        // draw alone, and 0 if the map gave up before computing cells.
        m_Evaluations = 0;
        GraphicsTest::CRecordingSurface surface;
        m_Map.Draw(surface, nullptr);
        return surface.m_Drawn;
    }
    // The cell at column i and row k counted from the bottom of a grid of rows rows.
    uint32_t Cell(int i, int k, int rows) const
    {
        // Rows are stored from the top, so row k from the bottom is row rows - 1 - k. The step
        // between rows is the width of the bitmap and not of the grid, because the bitmap can be
        // larger: a grid of 50 x 25 in a bitmap of 100 x 50 still has its rows 100 pixels apart.
        return static_cast<const uint32_t*>(m_Map.GetBitmap().GetBits())[static_cast<size_t>(rows - 1 - k) *
                                                                               m_Map.GetBitmap().GetSize().GetWidth() +
                                                                           i];
    }

    // The surface function and its clones hold a pointer to this counter. It is declared before
    // the surface so that it is initialised earlier and destroyed later.
    int m_Evaluations = 0;
    CCaptureSurface m_Surface;
    Zolva::DataModel::Controls::CSurfaceViewer m_Viewer{m_Surface};
    CGUISurfaceColorMapDrawer m_Map{m_Viewer};
    GUIWidgetsTest::CRedrawCounter m_Redraws;
};

// Formats the size of the source in cells and the destination in pixels. The source position is
// left out, so a test that cares about it checks it separately.
std::string Stretch(const GraphicsTest::SDrawn& drawn)
{
    return std::to_string(drawn.m_SourceSize.GetWidth()) + "x" + std::to_string(drawn.m_SourceSize.GetHeight()) +
           " -> " + std::to_string(drawn.m_Destination.GetX()) + "," + std::to_string(drawn.m_Destination.GetY()) +
           " " + std::to_string(drawn.m_Size.GetWidth()) + "x" + std::to_string(drawn.m_Size.GetHeight());
}

} // namespace

TEST_F(CSurfaceMapTest, ContinuousAxes_OneCellPerPixelAtRateOneAndFewerCellsStretchedBelow)
{
    EXPECT_EQ(CRGBColor(0, 0, 0), m_Map.GetLowColor());
    EXPECT_EQ(CRGBColor(255, 255, 255), m_Map.GetHighColor());
    EXPECT_EQ(1.0f, m_Map.GetSampleRate());
    EXPECT_EQ(0, m_Map.GetOrientation());
    EXPECT_TRUE(m_Map.HitTest(C2DPoint(1000, -1)));
    EXPECT_FALSE(m_Map.IsTransparent());

    m_Map.SetSize(C2DSize(100, 50));
    std::vector<GraphicsTest::SDrawn> drawn = Draw();
    EXPECT_EQ(5000, m_Evaluations);
    ASSERT_EQ(1u, drawn.size());
    EXPECT_EQ(GraphicsTest::SDrawn::BitmapStretched, drawn[0].m_Kind);
    EXPECT_EQ(C2DPoint(0, 0), drawn[0].m_Source);
    EXPECT_EQ("100x50 -> 0,0 100x50", Stretch(drawn[0]));
    // x runs rightward, y upward: z = x at the corners (the fractions are sums of steps, so the last one may fall
    // short of 1 by a rounding).
    EXPECT_EQ(GradientPixel(0.0), Cell(0, 0, 50));
    EXPECT_TRUE(IsNearPixel(GradientPixel(1.0), Cell(99, 49, 50), 1));
    EXPECT_TRUE(IsNearPixel(GradientPixel(1.0), Cell(99, 0, 50), 1));

    m_Map.SetSampleRate(0.5f);
    drawn = Draw();
    // Half the rate halves both axes, which leaves a quarter of the 5000 evaluations.
    EXPECT_EQ(50 * 25, m_Evaluations);
    ASSERT_EQ(1u, drawn.size());
    EXPECT_EQ("50x25 -> 0,0 100x50", Stretch(drawn[0]));
    EXPECT_EQ(C2DSize(100, 50), m_Map.GetBitmap().GetSize()) << "the bitmap only grows";
}

TEST_F(CSurfaceMapTest, AnXAxisOfFourStepsGivesFourColumnsEachAQuarterOfTheWidth)
{
    Info(0).SetType(Zolva::DataModel::Objects::ParamTypeInteger);
    // The integers 0 to 3 are four steps, and z = x / 3 spreads them over the positions 0, 1/3,
    // 2/3 and 1. The y axis stays continuous and keeps one row per pixel.
    Info(0).SetMax(3.0);
    SetSurface(1.0 / 3.0, 0.0);
    m_Map.SetSize(C2DSize(200, 10));
    EXPECT_EQ(C2DSize(4, 10), m_Map.GetCells());
    const std::vector<GraphicsTest::SDrawn> drawn = Draw();
    ASSERT_EQ(1u, drawn.size());
    EXPECT_EQ("4x10 -> 0,0 200x10", Stretch(drawn[0]));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(GradientPixel(i / 3.0), Cell(i, 5, 10)) << i;

    CTarget target(200, 10);
    m_Map.Draw(target.Surface(), nullptr);
    // The leftmost column shows x position 0, the rightmost 1; each is a quarter of the width.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(IsNearPixel(GradientPixel(i / 3.0), target.At(50 * i + 25, 5), 3)) << i;
}

TEST_F(CSurfaceMapTest, Vertical_XRunsUpAndYRightwardWithColumnsFromTheHeightAndRowsFromTheWidth)
{
    // z = y: in orientation 1 the value grows to the right.
    SetSurface(0.0, 1.0);
    m_Map.SetSize(C2DSize(400, 50));
    const int redraws = m_Redraws.m_Count;
    m_Map.SetOrientation(CGUISurfaceColorMapDrawer::Vertical);
    EXPECT_EQ(redraws + 1, m_Redraws.m_Count);
    // The 50 columns come from the height and the 400 rows from the width, so the stretch below
    // makes a cell 8 pixels wide and puts 8 rows on each pixel row.
    EXPECT_EQ(C2DSize(50, 400), m_Map.GetCells());
    std::vector<GraphicsTest::SDrawn> drawn = Draw();
    EXPECT_EQ(50 * 400, m_Evaluations);
    ASSERT_EQ(1u, drawn.size());
    EXPECT_EQ("50x400 -> 0,0 400x50", Stretch(drawn[0]));
    EXPECT_EQ(GradientPixel(0.0), Cell(0, 200, 400));
    EXPECT_TRUE(IsNearPixel(GradientPixel(1.0), Cell(49, 200, 400), 1));
    // z = x: the value grows from the bottom row up.
    SetSurface(1.0, 0.0);
    Draw();
    EXPECT_EQ(GradientPixel(0.0), Cell(25, 0, 400));
    EXPECT_TRUE(IsNearPixel(GradientPixel(1.0), Cell(25, 399, 400), 1));
}

TEST_F(CSurfaceMapTest, ANewHighColourAloneRepaintsNothingAndTheNextSurfaceChangeShowsIt)
{
    m_Map.SetSize(C2DSize(20, 10));
    ZolvaTest::CCountingListener properties(m_Map.GetPropertiesChangedEvent());
    m_Redraws.m_Count = 0;
    m_Map.SetHighColor(CRGBColor(255, 0, 0));
    m_Map.SetHighColor(CRGBColor(255, 0, 0));
    m_Map.SetLowColor(CRGBColor(0, 0, 255));
    m_Map.SetSampleRate(2.0f);
    m_Map.SetAntiAlias(true);
    m_Map.SetAntiAlias(true);
    // The four are the high colour, the low colour, the sample rate and anti-aliasing; the two
    // repeated calls add nothing.
    EXPECT_EQ(4, properties.Count());
    EXPECT_EQ(0, m_Redraws.m_Count);
    EXPECT_TRUE(m_Map.IsAntiAliased());

    // A constant surface of 1 puts every cell at the high end of the gradient, so any cell will do
    // for the check.
    SetSurface(0.0, 0.0, 1.0);
    EXPECT_EQ(1, m_Redraws.m_Count);
    Draw();
    // The sample rate of 2 set above turns the height of 10 into 20 rows, hence the 20 here. Blue
    // as low colour proves that both pending colours were taken up.
    EXPECT_EQ(GradientPixel(1.0, CRGBColor(0, 0, 255), CRGBColor(255, 0, 0)), Cell(3, 3, 20));
    // A new configuration of an axis redraws too.
    m_Viewer.GetValueAxisConfig().SetReverse(true);
    EXPECT_EQ(2, m_Redraws.m_Count);
}

TEST_F(CSurfaceMapTest, FewerThanTwoColumnsOrRowsDrawNothing)
{
    m_Map.SetSize(C2DSize(100, 50));
    // A normal draw comes first, so the cases below also show that nothing is painted from a
    // bitmap that already holds an image.
    ASSERT_EQ(1u, Draw().size());
    const struct
    {
        const char* name;
        C2DSize size;
        float rate;
    } cases[] = {
        {"one column", C2DSize(1, 50), 1.0f},
        {"one row", C2DSize(100, 1), 1.0f},
        {"empty", C2DSize(0, 0), 1.0f},
        {"rate zero", C2DSize(100, 50), 0.0f},
        {"negative rate", C2DSize(100, 50), -1.0f},
        {"rate not a number", C2DSize(100, 50), std::nanf("")},
    };
    for (const auto& c : cases)
    {
        m_Map.SetSize(c.size);
        m_Map.SetSampleRate(c.rate);
        EXPECT_TRUE(Draw().empty()) << c.name;
        EXPECT_EQ(0, m_Evaluations) << c.name;
    }
}

TEST_F(CSurfaceMapTest, CellsBeyondTheMaximumAreClampedAndReportedOnce)
{
    Zolva::CoreUtilities::CMemMessageLog log;
    m_Map.SetMessageLog(&log);
    Info(0).SetType(Zolva::DataModel::Objects::ParamTypeInteger);
    // The axis has 100,000 integer steps, far more than the 100 pixels of width. Steps set the
    // number of columns here, so the limit is reached without a large widget.
    Info(0).SetMax(99999.0);
    m_Map.SetSize(C2DSize(100, 2));
    EXPECT_EQ(C2DSize(CGUISurfaceColorMapDrawer::kMaxCellsPerAxis, 2), m_Map.GetCells());
    const std::vector<GraphicsTest::SDrawn> drawn = Draw();
    ASSERT_EQ(1u, drawn.size());
    EXPECT_EQ("4096x2 -> 0,0 100x2", Stretch(drawn[0]));
    // The clamped grid is what gets evaluated: 4096 columns by 2 rows are 8192 calls, not 200,000.
    EXPECT_EQ(4096 * 2, m_Evaluations);
    Draw();
    // The grid was worked out for GetCells and for two draws, all of them clamped, yet a single
    // warning is logged.
    EXPECT_EQ(1, log.GetMessageCount());
    EXPECT_EQ(1, log.GetMessageCount(Zolva::Core::IMessageLog::kWarning));
}

TEST_F(CSurfaceMapTest, ExtraPixels_FollowTheZoomsAndTheSize)
{
    ZolvaTest::CCountingListener extra(m_Map.GetExtraPixelsChangedEvent());
    m_Map.SetSize(C2DSize(100, 50));
    m_Viewer.GetXAxisConfig().SetZoom(2.0);
    m_Viewer.GetYAxisConfig().SetZoom(4.0);
    EXPECT_EQ(3, extra.Count());
    m_Map.SetOrientation(1);
    // Each value is size x (zoom - 1): 100 x 1 for x and 50 x 3 for y. The orientation changes
    // neither the values nor the number of events.
    EXPECT_EQ(100.0, m_Map.GetXExtraPixels());
    EXPECT_EQ(150.0, m_Map.GetYExtraPixels());
    SetSurface(0.0, 1.0);
    EXPECT_EQ(3, extra.Count());
}
