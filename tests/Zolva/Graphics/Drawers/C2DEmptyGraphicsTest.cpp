// The empty drawer of invisible widgets: it draws nothing, keeps its flags, and a mouse-sensitive one is hit
// exactly inside its size.

#include "Zolva/Graphics/Support/RecordingSurface.h"
#include "Zolva/Graphics/Support/RedrawRecorder.h"

#include "Zolva/Graphics/Drawers/C2DEmptyGraphics.h"

#include <gtest/gtest.h>

namespace {

using Zolva::Core::C2DPoint;
using Zolva::Core::C2DSize;
using Zolva::Graphics::C2DEmptyGraphics;

TEST(C2DEmptyGraphics, HitTest_IsTrueExactlyInsideTheSizeWhenMouseSensitive)
{
    // The size is half-open: in 20 × 10 the last point that hits is (19, 9), while x = 20 and y =
    // 10 miss. If either side is 0 there is no inside, so not even (0, 0) hits.
    const struct
    {
        int width, height, x, y;
        bool hit;
    } cases[] = {
        {0, 0, 0, 0, false},    {0, 10, 0, 0, false},  {10, 0, 0, 0, false},  {20, 10, 0, 0, true},
        {20, 10, 19, 9, true},  {20, 10, 20, 5, false}, {20, 10, 5, 10, false}, {20, 10, -1, 5, false},
        {20, 10, 5, -1, false}, {1, 1, 0, 0, true},     {1, 1, 1, 0, false},
    };
    for (const auto& c : cases)
    {
        // The first argument is the transparency flag and the second the mouse sensitivity.
        C2DEmptyGraphics sensitive(true, true);
        sensitive.SetSize(C2DSize(c.width, c.height));
        EXPECT_EQ(c.hit, sensitive.HitTest(C2DPoint(c.x, c.y)))
            << c.width << " x " << c.height << " at (" << c.x << ", " << c.y << ")";
        // The same size and point with sensitivity off must miss in every case, including those
        // that lie inside.
        C2DEmptyGraphics insensitive(true, false);
        insensitive.SetSize(C2DSize(c.width, c.height));
        EXPECT_FALSE(insensitive.HitTest(C2DPoint(c.x, c.y)));
    }
}

TEST(C2DEmptyGraphics, DrawsNothingAndKeepsItsTransparencyFlag)
{
    // The pair uses opposite values for both flags, so a getter that returned a constant would
    // fail.
    C2DEmptyGraphics transparent(true, true);
    C2DEmptyGraphics opaque(false, false);
    EXPECT_TRUE(transparent.IsTransparent());
    EXPECT_TRUE(transparent.IsMouseSensitive());
    EXPECT_FALSE(opaque.IsTransparent());
    EXPECT_FALSE(opaque.IsMouseSensitive());
    EXPECT_EQ(C2DSize(0, 0), transparent.GetSize());
    // Attached before SetSize so that a redraw request caused by the resize would be counted.
    GraphicsTest::CRedrawRecorder redraws(transparent);
    transparent.SetSize(C2DSize(30, 20));
    EXPECT_TRUE(GraphicsTest::Record(transparent).empty());
    EXPECT_EQ(0, redraws.GetCount());
}

} // namespace
