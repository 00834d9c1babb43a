// The rectangle outline drawer: it strokes its size's border in its pen, makes no call while 0 x 0, and asks for a
// redraw only when its colour or pen style really changes.

#include "Zolva/Graphics/Support/RecordingSurface.h"
#include "Zolva/Graphics/Support/RedrawRecorder.h"

#include "Zolva/Graphics/Drawers/C2DRectangleGraphics.h"

#include <gtest/gtest.h>

namespace {

using Zolva::Core::C2DFloatPoint;
using Zolva::Core::C2DPoint;
using Zolva::Core::C2DRectangle;
using Zolva::Core::C2DSize;
using Zolva::Core::CRGBColor;
using Zolva::Graphics::C2DRectangleGraphics;

// Also counts the state calls the recording surface keeps to itself.
class CStateCountingSurface : public GraphicsTest::CRecordingSurface
{
public:
    // Counts the call, keeps the mode for the test to read, and forwards it so that the base class
    // still sees it. The other two overrides count and forward in the same way; an override
    // without the forwarding would leave the recorded lines with the wrong pen.
    void SetTransparentMode(bool transparent) override
    {
        ++m_StateCalls;
        m_Transparent = transparent;
        CRecordingSurface::SetTransparentMode(transparent);
    }
    void SetPenColor(const CRGBColor& color) override
    {
        ++m_StateCalls;
        CRecordingSurface::SetPenColor(color);
    }
    void SetPenStyle(int style) override
    {
        ++m_StateCalls;
        CRecordingSurface::SetPenStyle(style);
    }
    // One counter for all three setters: the zero-size test only needs to know whether any of them
    // was called.
    int m_StateCalls = 0;
    bool m_Transparent = false;
};

TEST(C2DRectangleGraphics, StrokesTheOutlineThroughItsCornerPixelsInItsPen)
{
    C2DRectangleGraphics outline;
    EXPECT_EQ(CRGBColor(255, 255, 255), outline.GetColor());
    EXPECT_EQ(0, outline.GetPenStyle());
    EXPECT_EQ(C2DSize(0, 0), outline.GetSize());
    // Pixels of a 10 × 4 outline run from 0 to 9 across and 0 to 3 down, which gives the limits
    // used below.
    outline.SetSize(C2DSize(10, 4));
    outline.SetColor(CRGBColor(10, 20, 30));
    outline.SetPenStyle(2);

    CStateCountingSurface surface;
    // Lies wholly outside the outline, so a drawer that skipped or clipped by region would record
    // nothing.
    const C2DRectangle elsewhere(50, 50, 2, 2);
    Zolva::Graphics::CSimple2DRegion region(elsewhere);
    outline.Draw(surface, &region); // the update rectangle does not clip the outline
    EXPECT_TRUE(surface.m_Transparent);
    const std::vector<GraphicsTest::SDrawn> lines = surface.Only({GraphicsTest::SDrawn::Line});
    // Equal counts mean that lines are the only thing drawn, with no fill or image beside them.
    ASSERT_EQ(surface.m_Drawn.size(), lines.size());
    ASSERT_FALSE(lines.empty());
    std::vector<C2DFloatPoint> corners;
    for (const GraphicsTest::SDrawn& line : lines)
    {
        EXPECT_EQ(CRGBColor(10, 20, 30), line.m_PenColor);
        EXPECT_EQ(2, line.m_PenStyle);
        for (const C2DFloatPoint& point : line.m_Points)
        {
            // Points must lie within the pixel range, and the next check puts them on one of the
            // four border lines. A stroke through x = 10 or y = 4 would fall one pixel outside the
            // size.
            EXPECT_TRUE(point.GetX() >= 0 && point.GetX() <= 9 && point.GetY() >= 0 && point.GetY() <= 3);
            EXPECT_TRUE(point.GetX() == 0 || point.GetX() == 9 || point.GetY() == 0 || point.GetY() == 3);
            corners.push_back(point);
        }
    }
    // Looks for each corner among all recorded points, so the test does not depend on how many
    // lines make up the outline or in which order they come.
    for (const C2DFloatPoint& corner : {C2DFloatPoint(0, 0), C2DFloatPoint(9, 0), C2DFloatPoint(9, 3),
                                        C2DFloatPoint(0, 3)})
    {
        bool found = false;
        for (const C2DFloatPoint& point : corners)
            found = found || (point.GetX() == corner.GetX() && point.GetY() == corner.GetY());
        EXPECT_TRUE(found) << corner.GetX() << ", " << corner.GetY();
    }
}

TEST(C2DRectangleGraphics, AZeroSizeMakesNoCallOnTheSurface)
{
    C2DRectangleGraphics outline;
    CStateCountingSurface surface;
    // No region is passed, so the zero size alone must stop the drawing, before even the pen is
    // set.
    outline.Draw(surface, nullptr);
    EXPECT_EQ(0, surface.m_StateCalls);
    EXPECT_TRUE(surface.m_Drawn.empty());
}

TEST(C2DRectangleGraphics, RedrawsTheWholeRectangleOnlyWhenColourOrPenStyleChanges)
{
    C2DRectangleGraphics outline;
    outline.SetSize(C2DSize(10, 4));
    // Attached after SetSize, so only colour and pen changes are observed.
    GraphicsTest::CRedrawRecorder redraws(outline);
    // White and style 0 are the starting values, so setting them changes nothing and must request
    // nothing.
    outline.SetColor(CRGBColor(255, 255, 255));
    outline.SetPenStyle(0);
    EXPECT_EQ(0, redraws.GetCount());
    // Each new value is set twice, and only the first call of each pair may request a redraw: four
    // calls, two requests.
    outline.SetColor(CRGBColor(1, 2, 3));
    outline.SetColor(CRGBColor(1, 2, 3));
    outline.SetPenStyle(1);
    outline.SetPenStyle(1);
    ASSERT_EQ(2, redraws.GetCount());
    EXPECT_EQ(C2DRectangle(0, 0, 10, 4), redraws.m_Rectangles[0]);
    EXPECT_EQ(C2DRectangle(0, 0, 10, 4), redraws.m_Rectangles[1]);
    // Neither a point on the border nor one inside takes the mouse.
    EXPECT_FALSE(outline.HitTest(C2DPoint(0, 0)));
    EXPECT_FALSE(outline.HitTest(C2DPoint(5, 2)));
    EXPECT_TRUE(outline.IsTransparent());
}

} // namespace
