// Grid, curve graph and colour map elements loaded from skins into a headless window: what the opened widgets
// paint, read from the window's backing bitmap after its PNG snapshot was written.

#include "Zolva/Core/Core/Geometry/C2DSize.h"

#include "Zolva/GUI/Support/WidgetFixture.h"
#include "Zolva/SkinEngine/GUI/Handler/GraphElementsTestSupport.h"

#include <CocoaStandIn/Windows.h>

#include <cstdint>
#include <fstream>

namespace SkinUITest {
namespace {

using Zolva::AppEngine::CSkinUIElementsHandler;

// The skin's widgets open in the root widget of a 200 x 100 window; each test's element fills it.
class GraphSnapshots : public GraphElementsFixture
{
protected:
    void SetUp() override
    {
        m_Window = TestViews::NewWindow(NSMakeRect(100, 100, 200, 100), NSTitledWindowMask);
        m_Root.SetSize(Zolva::Core::C2DSize(200, 100));
        ASSERT_TRUE(m_Root.Create(static_cast<NSView*>(ObjCSend(m_Window, "contentView"))));
        CSkinUIElementsHandler::CHandlerState state = m_Handler.GetHandlerState();
        state.m_ParentWidgets = CSkinUIElementsHandler::SWidgetPair(&m_Root, nullptr);
        m_Handler.SetHandlerState(state);
    }
    void TearDown() override
    {
        m_Skin.Clear();
        m_Root.Destroy();
        ObjCSend<void>(m_Window, "close");
    }

    // Displays the window and writes its snapshot; false when no PNG was written.
    bool Snapshot()
    {
        ObjCSend<void>(m_Window, "display");
        const std::string path = m_Folder / "snapshot.png";
        if (!CocoaStandInSaveWindowPNG(m_Window, path.c_str()))
            return false;
        std::ifstream file(path, std::ios::binary);
        char signature[8] = {};
        file.read(signature, sizeof signature);
        return file && std::string(signature + 1, 3) == "PNG";
    }
    uint32_t Pixel(int x, int y) { return CocoaStandInGetWindowPixel(m_Window, x, y); }
    // The red, green or blue byte of a pixel.
    int Red(int x, int y) { return (Pixel(x, y) >> 16) & 0xFF; }
    int Green(int x, int y) { return (Pixel(x, y) >> 8) & 0xFF; }
    // Whether a pixel of the column, within a row of the given one, has the colour.
    bool ColumnNear(int x, int y, uint32_t colour)
    {
        for (int row = y - 1; row <= y + 1; ++row)
            if (Pixel(x, row) == colour)
                return true;
        return false;
    }

    Zolva::GUI::Private::CAutoreleasePoolScope m_Pool;
    id m_Window = nil;
    Zolva::GUI::CIsolationWidget m_Root;
};

const uint32_t kSnapshotWhite = 0xFFFFFFFFu;
const uint32_t kSnapshotRed = 0xFFFF0000u;
const uint32_t kSnapshotBlue = 0xFF0000FFu;

TEST_F(GraphSnapshots, ACurveGraphDrawsItsRampAcrossTheWidget)
{
    ASSERT_TRUE(Load("<FORMULA_CURVE id='ramp' formula='x' x_max='1' y_max='1'/>"
                     "<CURVE_GRAPH curve_id='ramp' color='#FF0000' anti_alias='false' pen_style='dash' width='200'"
                     " height='100'/>"));
    ASSERT_TRUE(Snapshot());
    EXPECT_EQ(kSnapshotRed, Pixel(0, 99));
    EXPECT_EQ(kSnapshotRed, Pixel(199, 0));
    EXPECT_TRUE(ColumnNear(100, 49, kSnapshotRed));
    EXPECT_TRUE(ColumnNear(50, 74, kSnapshotRed)) << "drawn solid although dashed";
    EXPECT_TRUE(ColumnNear(52, 73, kSnapshotRed));
    EXPECT_EQ(kSnapshotWhite, Pixel(0, 0));
    EXPECT_EQ(kSnapshotWhite, Pixel(199, 99));
    EXPECT_EQ(kSnapshotWhite, Pixel(100, 10));
}

TEST_F(GraphSnapshots, AGridDrawsALineAtEveryStepOfItsParameter)
{
    ASSERT_TRUE(Load("<PARAM id='steps' type='integer' max='4'/>"
                     "<GRID x_param_info_id='steps.info' color='#0000FF' width='200' height='100'/>"));
    ASSERT_TRUE(Snapshot());
    int lines = 0;
    for (int x = 0; x < 200; ++x)
        lines += Pixel(x, 50) == kSnapshotBlue ? 1 : 0;
    EXPECT_EQ(4, lines) << "five positions, the first one the origin's";
    EXPECT_EQ(0xFF000000u, Pixel(0, 50)) << "the origin line takes the text colour";
    EXPECT_EQ(kSnapshotBlue, Pixel(199, 50));
    EXPECT_EQ(kSnapshotWhite, Pixel(25, 50));
    EXPECT_EQ(kSnapshotBlue, Pixel(199, 10)) << "vertical lines only: the y axis is off";
    EXPECT_EQ(kSnapshotWhite, Pixel(25, 10));
}

TEST_F(GraphSnapshots, ASurfaceMapRunsFromItsLowToItsHighColour)
{
    ASSERT_TRUE(Load("<FORMULA_SURFACE id='plane' formula='x' x_max='1' y_max='1' z_max='1'/>"
                     "<SURFACE_COLORMAP_2DPLOT surface_id='plane' low_color='#000000' high_color='#FF0000'"
                     " sample_rate='0.5' width='200' height='100'/>"));
    ASSERT_TRUE(Snapshot());
    EXPECT_LT(Red(1, 50), 40);
    EXPECT_GT(Red(198, 50), 215);
    EXPECT_GT(Red(100, 50), Red(50, 50));
    EXPECT_GT(Red(150, 50), Red(100, 50));
    EXPECT_EQ(Red(100, 10), Red(100, 90)) << "the value does not change with y";
    EXPECT_EQ(0, Green(198, 50));
}

} // namespace
} // namespace SkinUITest
