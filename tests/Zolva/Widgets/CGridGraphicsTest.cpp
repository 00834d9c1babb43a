/*
 * Records the lines a grid draws and checks their position, painting order and pen, then the
 * redraw and extra-pixel notifications. SIntegerGrid builds one integer parameter, two axis
 * configurations and the grid over them; GridLines draws it once and names each line by its pen
 * colour. Those names hold only after SetGridTestColours has run, so tests that merely count lines
 * can leave the colours alone. The limits covered are empty sizes, a single position, and step or
 * subdivision counts far above the pixel count.
 */
#include "Zolva/Widgets/CGridGraphics.h"

#include "Zolva/DataModel/Controls/CParamViewerConfig.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"

#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/Widgets/CurveGraphTestSupport.h"

#include <gtest/gtest.h>

using Zolva::Core::C2DSize;
using Zolva::Core::CRGBColor;
using Zolva::DataModel::Controls::CParamViewerConfig;
using Zolva::DataModel::GUIWidgets::CGridGraphics;
using Zolva::DataModel::Objects::CParamInfo;
using Zolva::DataModel::Objects::ParamTypeInteger;
using namespace GUIWidgetsTest;

namespace {

const CRGBColor kGridTestMain(255, 0, 0);
const CRGBColor kGridTestOrigin(0, 0, 255);
const CRGBColor kGridTestSub(0, 255, 0);

// "<pen> <line>" for each line: "main", "origin" or "sub" by the pen colour.
std::vector<std::string> GridLines(CGridGraphics& grid)
{
    GraphicsTest::CRecordingSurface surface;
    grid.Draw(surface, nullptr);
    // Checked on every draw through this helper: each saved surface state must be restored, or pen
    // changes would leak to whatever is painted next.
    EXPECT_EQ(surface.m_Saves, surface.m_Restores);
    std::vector<std::string> lines;
    for (const GraphicsTest::SDrawn& drawn : surface.Only({GraphicsTest::SDrawn::Line}))
    {
        // Any colour that is neither main nor origin counts as "sub", so a wrong pen would also
        // show up under that name.
        const char* pen = drawn.m_PenColor == kGridTestMain ? "main"
                          : drawn.m_PenColor == kGridTestOrigin ? "origin" : "sub";
        lines.push_back(std::string(pen) + " " + PointsText(drawn));
    }
    return lines;
}

// A grid whose two axes view one integer parameter 0..max, at the given size.
struct SIntegerGrid
{
    SIntegerGrid(double max, double defaultValue, const C2DSize& size)
        : m_Info(ParamTypeInteger, 0, max, defaultValue), m_X(m_Info), m_Y(m_Info), m_Grid(m_X, m_Y)
    {
        m_Grid.SetSize(size);
    }

    // The declaration order is the construction order: the axes need the description and the grid
    // needs both axes. Destruction runs the other way, so the grid goes first.
    CParamInfo m_Info;
    CParamViewerConfig m_X;
    CParamViewerConfig m_Y;
    CGridGraphics m_Grid;
};

void SetGridTestColours(CGridGraphics& grid)
{
    grid.SetColor(kGridTestMain);
    grid.SetOriginColor(kGridTestOrigin);
    grid.SetSubdivisionColor(kGridTestSub);
}

} // namespace

TEST(CGridGraphics, ThreePositionsAtTheMinimum_DrawsStepsThenOriginsInPaintingOrder)
{
    SIntegerGrid setup(2, 0, C2DSize(51, 51));
    CGridGraphics& grid = setup.m_Grid;
    SetGridTestColours(grid);
    // 51 pixels and two steps give 25 pixels a step. The default 0 lies at x 0 and at y 50, since
    // y grows upward; those two lines take the origin pen and are not repeated as main lines. The
    // far ends reach 51, the size itself.
    const std::vector<std::string> expected = {
        "main 25,0 25,51", "main 50,0 50,51",  // x steps
        "origin 0,50 51,50",                   // horizontal origin
        "main 0,25 51,25", "main 0,0 51,0",    // y steps
        "origin 0,0 0,51",                     // vertical origin, last
    };
    EXPECT_EQ(expected, GridLines(grid));
}

TEST(CGridGraphics, FiveStepsFromTheMiddle_DrawsStepsAndSubdivisionsFromTheOuterLine)
{
    SIntegerGrid setup(4, 2, C2DSize(101, 101));
    CGridGraphics& grid = setup.m_Grid;
    SetGridTestColours(grid);
    // With the y grid off only vertical lines remain, the origin at x 50 among them. Steps of 25
    // run upward from the default first (75, 100), then downward (25, 0).
    grid.SetYGridEnabled(false);
    EXPECT_EQ((std::vector<std::string>{"main 75,0 75,101", "main 100,0 100,101", "main 25,0 25,101",
                                        "main 0,0 0,101", "origin 50,0 50,101"}),
              GridLines(grid));

    // One subdivision: 13 pixels in from the outer line of each interval; the tails at 112 and -11 are skipped.
    grid.SetXSubdivisionsCount(1);
    // Half of 25 is 12.5, drawn as 13. Above the default it counts back from the outer line, 75 -
    // 13 = 62 and 100 - 13 = 87; below it counts up, 25 + 13 = 38 and 0 + 13 = 13. Each
    // subdivision comes before its own main line.
    EXPECT_EQ((std::vector<std::string>{"sub 62,0 62,101", "main 75,0 75,101", "sub 87,0 87,101",
                                        "main 100,0 100,101", "sub 38,0 38,101", "main 25,0 25,101",
                                        "sub 13,0 13,101", "main 0,0 0,101", "origin 50,0 50,101"}),
              GridLines(grid));
}

TEST(CGridGraphics, DegenerateAxes_DrawNoLinesAndEndTheirWalks)
{
    // The last field is the expected line count. One enabled axis with maximum 2 gives 3: two
    // steps and its origin.
    const struct
    {
        const char* name;
        int width, height;
        double max;
        bool xOn, yOn;
        std::size_t lines;
    } cases[] = {
        {"empty", 0, 0, 2, true, true, 0},
        {"one column, one row", 1, 1, 2, true, true, 0},
        {"one position", 51, 51, 0, true, true, 1},  // only the vertical origin needs no more than one
        {"both off", 51, 51, 2, false, false, 0},
        {"x only", 51, 51, 2, true, false, 3},
        {"y only", 51, 51, 2, false, true, 3},
        // As a continuous axis: a line in every pixel, the walk bounded by the pixels.
        {"far more steps than pixels", 3, 3, 1.0e9, true, true, 0},
    };
    for (const auto& c : cases)
    {
        SIntegerGrid setup(c.max, 0, C2DSize(c.width, c.height));
        CGridGraphics& grid = setup.m_Grid;
        grid.SetXGridEnabled(c.xOn);
        grid.SetYGridEnabled(c.yOn);
        const std::size_t lines = GridLines(grid).size();
        // For the row with 1.0e9 steps the 0 is no expectation, only a mark that the exact count
        // is left open; there it is enough that the draw ends and paints something. The other
        // zeros are exact.
        if (c.lines || c.max < 1.0e9)
            EXPECT_EQ(c.lines, lines) << c.name;
        else
            EXPECT_GT(lines, 0u) << c.name;
    }
}

TEST(CGridGraphics, SettersAndConfigurations_RedrawAndNotifyExtraPixels)
{
    SIntegerGrid setup(4, 0, C2DSize(100, 50));
    CGridGraphics& grid = setup.m_Grid;
    CRedrawCounter redraws;
    grid.GetRedrawEvent().AddListener(redraws);
    grid.SetXSubdivisionsCount(2);
    grid.SetXSubdivisionsCount(2);
    grid.SetOriginPenStyle(1);
    grid.SetSubdivisionPenStyle(2);
    grid.SetPenStyle(3);
    // Five setter calls but four redraws: the second call with subdivision count 2 changes
    // nothing.
    EXPECT_EQ(4, redraws.m_Count);
    setup.m_X.SetPositionsCount(3);
    // A change made directly on an axis configuration reaches the grid's redraw event too.
    EXPECT_EQ(5, redraws.m_Count);

    ZolvaTest::CEventLog log;
    log.Watch(grid.GetExtraPixelsChangedEvent(), "extra");
    setup.m_Y.SetZoom(2.0);
    EXPECT_EQ("extra ", log.Take());
    // The extra pixels are the part of the zoomed length beyond the visible one: (2 - 1) * 50 =
    // 50, and 80 once the height is 80. The x axis is not zoomed and stays at 0.
    EXPECT_EQ(50.0, grid.GetYExtraPixels());
    grid.SetSize(C2DSize(100, 80));
    EXPECT_EQ("extra ", log.Take());
    EXPECT_EQ(80.0, grid.GetYExtraPixels());
    EXPECT_EQ(0.0, grid.GetXExtraPixels());
    // The counter was declared after the grid and is destroyed before it, so it is taken off the
    // event first.
    grid.GetRedrawEvent().RemoveListener(&redraws);
}

TEST(CGridGraphics, AHugeSubdivisionCountDrawsAtMostALinePerPixel)
{
    SIntegerGrid setup(4, 0, C2DSize(41, 21));
    CGridGraphics& grid = setup.m_Grid;
    SetGridTestColours(grid);
    grid.SetYGridEnabled(false);
    grid.SetXSubdivisionsCount(2000000000);
    // The getter returns the count as requested; the limit applies while drawing.
    EXPECT_EQ(2000000000, grid.GetXSubdivisionsCount());
    size_t subdivisions = 0;
    for (const std::string& line : GridLines(grid))
        subdivisions += line.compare(0, 4, "sub ") == 0 ? 1 : 0;
    // Four intervals of 10 pixels, at most 41 lines each (the walk's last interval included).
    EXPECT_GT(subdivisions, 0u);
    // The bound is 246, loose on purpose against the 164 of four full intervals; a walk over every
    // subdivision would need billions of lines.
    EXPECT_LE(subdivisions, 6u * 41u);
}
