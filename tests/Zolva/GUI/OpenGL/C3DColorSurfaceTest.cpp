/*
 * Draws a C3DColorSurface over a small model and checks the geometry and colours that come out.
 * The model supplies three axes and a linear height function; DrawContent turns them into a grid
 * of quads, which OpenGL feedback returns as points, lines or polygons with positions and colours.
 * Positions are fractions of each axis, so the full range runs from 0 to 1. The last test goes
 * through a viewer in a window instead and reads pixels.
 */
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureSurface.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/GUI/OpenGL/C3DColorSurface.h"
#include "Zolva/GUI/OpenGL/CGUI3DObjectViewer.h"

#include "GLContextFixture.h"
#include "ObjectFeedback.h"
#include "Zolva/DataModel/DataModelTestSupport.h"
#include "Zolva/DataModel/ProxyTestSupport.h"
#include "Zolva/GUI/Support/WidgetFixture.h"

#include <cmath>
#include <set>

namespace {

using Zolva::Core::CRGBColor;
using Zolva::DataModel::GUIWidgets::C3DColorSurface;
using Zolva::DataModel::Objects::CCaptureSurface;
using Zolva::DataModel::Objects::CParamInfo;
using OpenGLTest::SFeedbackPrimitive;
using OpenGLTest::SFeedbackVertex;

// A model surface over x, y and z axes 0..1.
struct SSurfaceModel
{
    // Starts with z = x, so the height of any vertex can be checked against its own x position.
    SSurfaceModel()
    {
        Info(0).SetMax(1.0);
        Info(1).SetMax(1.0);
        Info(2).SetMax(1.0);
        SetSurface(1.0, 0.0);
    }
    // Axis 0 is x, 1 is y, and any other number gives z.
    CParamInfo& Info(int axis)
    {
        auto& info = m_Surface.GetSurfaceInfo();
        return axis == 0 ? info.GetXParamInfo() : (axis == 1 ? info.GetYParamInfo() : info.GetZParamInfo());
    }
    // An integer axis of count steps (0 .. count - 1).
    void SetSteps(int axis, int count)
    {
        // The positions are spread evenly over the unit range: a count of 3 gives the values 0, 1
        // and 2, drawn at 0, 0.5 and 1.
        Info(axis).SetType(Zolva::DataModel::Objects::ParamTypeInteger);
        Info(axis).SetMax(count - 1.0);
    }
    // z = a x + b y + c over the axes' values.
    void SetSurface(double a, double b, double c = 0.0) { m_Surface.SetValue(ZolvaTest::CLinearSurface(a, b, c)); }

    // Surfaces under test are built on this object and react to its later changes, so it has to
    // outlive them.
    CCaptureSurface m_Surface;
};

class C3DColorSurfaceTest : public OpenGLTest::CGLContextFixture
{
protected:
    // Feedback reports primitives after clipping, so vertices outside the captured volume would be
    // missing from the result. The capacity has to grow with the grid.
    std::vector<SFeedbackPrimitive> Draw(C3DColorSurface& surface, float scale = 0.5f, size_t capacity = 1u << 20)
    {
        return OpenGLTest::CaptureFeedback([&] { surface.DrawContent(); }, scale, capacity);
    }
    // The x coordinates of all vertices, to 1/10000.
    static std::set<long> Columns(const std::vector<SFeedbackPrimitive>& drawn)
    {
        // Rounding merges vertices that differ only by float noise, so the set's size is the
        // number of distinct grid columns. For example, 0.5 becomes 5000.
        std::set<long> columns;
        for (const SFeedbackPrimitive& primitive : drawn)
            for (const SFeedbackVertex& vertex : primitive.m_Vertices)
                columns.insert(std::lround(vertex.m_Position[0] * 10000));
        return columns;
    }

    SSurfaceModel m_Model;
};

} // namespace

TEST_F(C3DColorSurfaceTest, AContinuousUnzoomedSurfaceIsA128By128GridFromTheOriginToOne)
{
    C3DColorSurface surface(m_Model.m_Surface);
    EXPECT_EQ(C3DColorSurface::DrawStyleSolid, surface.GetDrawStyle());
    EXPECT_EQ(CRGBColor(0, 0, 0), surface.GetLowColor());
    EXPECT_EQ(CRGBColor(255, 255, 255), surface.GetHighColor());
    // In point style each quad yields its four corners as single points, which makes the vertices
    // easy to count and read.
    surface.SetDrawStyle(C3DColorSurface::DrawStylePoints);
    const std::vector<SFeedbackPrimitive> drawn = Draw(surface);
    // Every quad's four vertices: 4 x 127 x 127.
    ASSERT_EQ(64516u, drawn.size());
    // Each extreme starts at the opposite end of the expected range, so the final values come from
    // drawn points.
    float minX = 1, maxX = 0, minY = 1, maxY = 0;
    for (const SFeedbackPrimitive& point : drawn)
    {
        ASSERT_EQ(SFeedbackPrimitive::Point, point.m_Kind);
        const SFeedbackVertex& v = point.m_Vertices[0];
        minX = std::fmin(minX, v.m_Position[0]);
        maxX = std::fmax(maxX, v.m_Position[0]);
        minY = std::fmin(minY, v.m_Position[1]);
        maxY = std::fmax(maxY, v.m_Position[1]);
        // z = x: the height is the x position, and the colour the grey of that height.
        ASSERT_NEAR(v.m_Position[0], v.m_Position[2], 1e-5f);
        // Colours run from black to white by default, so a height of 0.25 gives a red part of
        // 0.25.
        ASSERT_NEAR(v.m_Position[0], v.m_Color[0], 1e-5f);
        ASSERT_EQ(1.0f, v.m_Color[3]);
    }
    EXPECT_NEAR(0.0f, minX, 1e-6f);
    EXPECT_NEAR(1.0f, maxX, 1e-5f);
    EXPECT_NEAR(0.0f, minY, 1e-6f);
    EXPECT_NEAR(1.0f, maxY, 1e-5f);
    // Neighbouring quads repeat their shared corners; the distinct x positions show the real grid
    // width, one more than the 127 cells.
    EXPECT_EQ(128u, Columns(drawn).size());
}

TEST_F(C3DColorSurfaceTest, AnXAxisOfThreeStepsGivesVertexColumnsAtZeroHalfAndOne)
{
    m_Model.SetSteps(0, 3);
    C3DColorSurface surface(m_Model.m_Surface);
    surface.SetDrawStyle(C3DColorSurface::DrawStylePoints);
    const std::vector<SFeedbackPrimitive> drawn = Draw(surface);
    // Three columns make two cells along x, while the continuous y axis keeps its 127 cells: 4 x 2
    // x 127 = 1016 points.
    EXPECT_EQ(4u * 2u * 127u, drawn.size());
    EXPECT_EQ((std::set<long>{0, 5000, 10000}), Columns(drawn));
}

TEST_F(C3DColorSurfaceTest, TheDrawStyleSelectsPointsLinesOrFilledQuadsAndThePolygonModeIsRestored)
{
    m_Model.SetSteps(0, 3);
    m_Model.SetSteps(1, 3);
    // The values 7 and -1 are not known styles. The setter keeps them as given, and drawing treats
    // them as filled.
    const struct
    {
        int style;
        SFeedbackPrimitive::EKind kind;
    } cases[] = {
        {0, SFeedbackPrimitive::Point},   {1, SFeedbackPrimitive::Line},    {2, SFeedbackPrimitive::Polygon},
        {7, SFeedbackPrimitive::Polygon}, {-1, SFeedbackPrimitive::Polygon},
    };
    for (const auto& c : cases)
    {
        C3DColorSurface surface(m_Model.m_Surface);
        surface.SetDrawStyle(c.style);
        EXPECT_EQ(c.style, surface.GetDrawStyle());
        const std::vector<SFeedbackPrimitive> drawn = Draw(surface);
        ASSERT_FALSE(drawn.empty()) << c.style;
        for (const SFeedbackPrimitive& primitive : drawn)
            ASSERT_EQ(c.kind, primitive.m_Kind) << c.style;
        // Three steps on both axes make 2 x 2 cells, and shared corners and edges are drawn once
        // per cell, hence 4 x 4 = 16.
        if (c.kind != SFeedbackPrimitive::Polygon)
        {
            EXPECT_EQ(16u, drawn.size()) << "four quads, four vertices or edges each: " << c.style;
        }
        // OpenGL returns two modes, front and back. A mode left at points or lines would change
        // how other objects in the same context are drawn.
        GLint mode[2] = {0, 0};
        glGetIntegerv(GL_POLYGON_MODE, mode);
        EXPECT_EQ(GL_FILL, mode[0]) << c.style;
        EXPECT_EQ(GL_FILL, mode[1]) << c.style;
    }
}

TEST_F(C3DColorSurfaceTest, HeightsLeaveTheUnitCubeWhileColoursSaturateAndOpacityIsTheAlpha)
{
    // z = 1.5 x - 0.25: -0.25 at x = 0, 1.25 at x = 1.
    m_Model.SetSteps(0, 2);
    // Two steps on each axis leave a single quad, so every point is a corner with x at either 0 or
    // 1.
    m_Model.SetSteps(1, 2);
    m_Model.SetSurface(1.5, 0.0, -0.25);
    C3DColorSurface surface(m_Model.m_Surface);
    surface.SetLowColor(CRGBColor(255, 0, 0));
    surface.SetHighColor(CRGBColor(0, 0, 255));
    surface.SetOpacity(0.5f);
    surface.SetDrawStyle(C3DColorSurface::DrawStylePoints);
    const std::vector<SFeedbackPrimitive> drawn = Draw(surface, 0.5f);
    // All four corners must arrive, which also shows that heights outside 0 to 1 were not clipped
    // here.
    ASSERT_EQ(4u, drawn.size());
    for (const SFeedbackPrimitive& point : drawn)
    {
        const SFeedbackVertex& v = point.m_Vertices[0];
        const bool left = v.m_Position[0] < 0.5f;
        EXPECT_NEAR(left ? -0.25f : 1.25f, v.m_Position[2], 1e-5f);
        // The height -0.25 takes the low colour, red, and 1.25 the high colour, blue: the colour
        // stops at its end while the position goes on.
        EXPECT_NEAR(left ? 1.0f : 0.0f, v.m_Color[0], 1e-5f);
        EXPECT_NEAR(left ? 0.0f : 1.0f, v.m_Color[2], 1e-5f);
        EXPECT_NEAR(0.5f, v.m_Color[3], 1e-5f);
    }
}

TEST_F(C3DColorSurfaceTest, ChangesInvalidateTheObjectWhileItIsVisible)
{
    C3DColorSurface surface(m_Model.m_Surface);
    ZolvaTest::CCountingListener changed(surface.GetChangedEvent());
    // The cases run in order on one surface and build on each other: each "same" case repeats the
    // change before it, and the last two need the surface to be hidden already.
    const struct
    {
        const char* name;
        std::function<void()> change;
        int notifications;
    } cases[] = {
        {"low colour", [&] { surface.SetLowColor(CRGBColor(1, 2, 3)); }, 1},
        {"same low colour", [&] { surface.SetLowColor(CRGBColor(1, 2, 3)); }, 0},
        {"high colour", [&] { surface.SetHighColor(CRGBColor(4, 5, 6)); }, 1},
        {"same high colour", [&] { surface.SetHighColor(CRGBColor(4, 5, 6)); }, 0},
        {"draw style", [&] { surface.SetDrawStyle(1); }, 1},
        {"same draw style", [&] { surface.SetDrawStyle(1); }, 0},
        {"surface", [&] { m_Model.SetSurface(0.0, 1.0); }, 1},
        {"axis", [&] { surface.GetSurfaceViewer().GetXAxisConfig().SetZoom(2.0); }, 1},
        {"hidden", [&] { surface.SetVisible(false); }, 1},
        {"colour while hidden", [&] { surface.SetHighColor(CRGBColor(7, 8, 9)); }, 0},
        {"surface while hidden", [&] { m_Model.SetSurface(1.0, 1.0); }, 0},
    };
    for (const auto& c : cases)
    {
        changed.Reset();
        c.change();
        // One change may notify more than once, so a positive entry means at least one
        // notification. Zero is exact.
        if (c.notifications)
        {
            EXPECT_GE(changed.Count(), 1) << c.name;
        }
        else
        {
            EXPECT_EQ(0, changed.Count()) << c.name;
        }
    }
}

TEST_F(C3DColorSurfaceTest, TooManyGridPointsAreThinnedOverTheSameRangeAndReportedOnce)
{
    // Declared before the surface, which keeps a pointer to it.
    Zolva::CoreUtilities::CMemMessageLog log;
    // With the 128 rows of the continuous y axis this asks for 10000 x 128 = 1,280,000 grid
    // points.
    m_Model.SetSteps(0, 10000);
    // A flat surface, so that every grid point stays inside the captured volume.
    m_Model.SetSurface(0.0, 0.0, 0.5);
    C3DColorSurface surface(m_Model.m_Surface);
    surface.SetMessageLog(&log);
    surface.SetDrawStyle(C3DColorSurface::DrawStylePoints);
    const std::vector<SFeedbackPrimitive> drawn = Draw(surface, 0.5f, 1u << 22);
    std::set<long> columns = Columns(drawn);
    std::set<long> rows;
    for (const SFeedbackPrimitive& point : drawn)
        rows.insert(std::lround(point.m_Vertices[0].m_Position[1] * 10000));
    EXPECT_LE(columns.size() * rows.size(), size_t(C3DColorSurface::kMaxGridPoints));
    // The lower bound keeps the thinning from being too coarse: at least nine tenths of the
    // allowed points have to be used.
    EXPECT_GE(columns.size() * rows.size(), size_t(C3DColorSurface::kMaxGridPoints) * 9 / 10);
    EXPECT_EQ(0, *columns.begin());
    // Thinning must keep the last column at the end of the axis. The tolerance of 1 stands for
    // 0.0001.
    EXPECT_NEAR(10000, *columns.rbegin(), 1);
    EXPECT_EQ(0, *rows.begin());
    EXPECT_NEAR(10000, *rows.rbegin(), 1);
    // The second draw thins the grid again but must not repeat the warning. The total count shows
    // that nothing else was logged either.
    Draw(surface, 0.5f, 1u << 22);
    EXPECT_EQ(1, log.GetMessageCount(Zolva::Core::IMessageLog::kWarning));
    EXPECT_EQ(1, log.GetMessageCount());
}

namespace {

// Uses a window instead of a bare OpenGL context, because the viewer draws into a native view of
// its own.
class C3DColorSurfaceView : public WidgetTest::CWidgetFixture
{
protected:
    SSurfaceModel m_Model;
};

} // namespace

TEST_F(C3DColorSurfaceView, ASurfaceFacingTheCameraShowsItsColourAsAWireframeOrFilled)
{
    // A flat surface at half height, red from low to high, centred in front of the camera, on a grid of 2 x 2
    // cells.
    m_Model.SetSteps(0, 3);
    m_Model.SetSteps(1, 3);
    m_Model.SetSurface(0.0, 0.0, 0.5);
    // Handed to the viewer below and not deleted by this test.
    auto* surface = new C3DColorSurface(m_Model.m_Surface);
    surface->SetLowColor(CRGBColor(255, 0, 0));
    surface->SetHighColor(CRGBColor(255, 0, 0));
    surface->SetDrawStyle(C3DColorSurface::DrawStyleWireframe);
    // Moves the unit cube's centre to the origin: x and y run from -0.5 to 0.5, and the flat
    // height of 0.5 lands at z = 0.
    surface->SetPosition(-0.5f, -0.5f, -0.5f);
    Zolva::GUI::OpenGL::CGUI3DObjectViewer viewer(surface);
    viewer.SetTranslationZ(-2);
    viewer.SetSize(Zolva::Core::C2DSize(200, 100));
    ASSERT_TRUE(viewer.CreateOn(m_Root));
    // Forces the drawing now; the pixels read below would otherwise not be there yet.
    ObjCSend<void>(m_Window, "displayIfNeeded");
    // Wireframe: the grid's lines in red, the inside of its cells the background.
    int red = 0, black = 0;
    // Row 40 avoids the middle of the 100 high view, where the grid line at y = 0.5 runs and would
    // colour the whole row.
    for (int x = 60; x < 140; ++x)
    {
        const uint32_t pixel = CocoaStandInGetWindowPixel(m_Window, x, 40);
        // Pixels are read as alpha, red, green, blue from the top byte down. A line pixel has no
        // green or blue and more than half of full red.
        red += (pixel & 0xFFFFu) == 0 && ((pixel >> 16) & 0xFFu) > 0x80u;
        black += pixel == 0xFF000000u;
    }
    EXPECT_GE(red, 3) << "the lines at x = 0, 0.5 and 1";
    EXPECT_GT(black, 40);
    EXPECT_EQ(0xFF000000u, CocoaStandInGetWindowPixel(m_Window, 5, 5));

    // Filled: the middle is red.
    surface->SetDrawStyle(C3DColorSurface::DrawStyleSolid);
    // The style change has to reach the viewer through the surface's changed event and mark the
    // view for redrawing.
    EXPECT_TRUE(ObjCSend<BOOL>(viewer.GetNativeHandle(), "needsDisplay"));
    ObjCSend<void>(m_Window, "displayIfNeeded");
    // This point lies inside a grid cell, left of the centre line, so its red comes from the fill
    // and not from a line.
    const uint32_t middle = CocoaStandInGetWindowPixel(m_Window, 90, 40);
    EXPECT_EQ(0u, middle & 0xFFFFu);
    EXPECT_GT((middle >> 16) & 0xFFu, 0xF0u);
    EXPECT_EQ(0xFF000000u, CocoaStandInGetWindowPixel(m_Window, 5, 5));
}
