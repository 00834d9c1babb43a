/*
 * Checks the conversion between framework coordinates, which are whole numbers counted down from
 * the top, and Cocoa's fractional ones, which count up from the bottom of an unflipped view.
 * Points and rectangles go to Cocoa and back and must return unchanged. Flipped views and a nil
 * reference leave y as it is. The last test covers the narrowing from double to int.
 */
#include "Zolva/GUI/Mac/NativeCoordinates.h"

#include "Zolva/GUI/Mac/ActionTargets.h"
#include "Zolva/GUI/Mac/ClassHelpers.h"
#include "Zolva/GUI/Support/TestViews.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

using Zolva::Core::C2DPoint;
using Zolva::Core::C2DRectangle;
using namespace Zolva::GUI::Private;

TEST(NativeCoordinates, FrameworkToCocoaAndBackIsTheIdentityAgainstAnUnflippedView)
{
    struct SCase
    {
        double m_Height;
        int m_X, m_Y;
        double m_CocoaY;
    };
    // The y values follow max(0, H - 1) - y: height 100 and y 40 give 99 - 40 = 59. Height 0
    // counts like height 1, so y 3 gives 0 - 3 = -3. x passes through, even when negative.
    const SCase cases[] = {{100, 0, 0, 99}, {100, 5, 99, 0}, {100, -3, 40, 59}, {1, 2, 0, 0}, {0, 0, 0, 0},
                           {0, 7, 3, -3}};
    for (const SCase& c : cases)
    {
        const id view = TestViews::NewView(NSMakeRect(0, 0, 10, c.m_Height));
        const NSPoint cocoa = PointToCocoa(view, C2DPoint(c.m_X, c.m_Y));
        EXPECT_EQ(c.m_X, cocoa.x);
        EXPECT_EQ(c.m_CocoaY, cocoa.y) << "height " << c.m_Height << ", y " << c.m_Y;
        EXPECT_EQ(C2DPoint(c.m_X, c.m_Y), PointFromCocoa(view, cocoa));
        // A rectangle of height h keeps its top edge: y' = max(0, H - 1) - y - max(0, h - 1).
        const C2DRectangle rectangle(c.m_X, c.m_Y, 4, 3);
        const NSRect cocoaRect = RectToCocoa(view, rectangle);
        // Height 3 takes max(0, 3 - 1) = 2 off the point's y, since a Cocoa rectangle starts at
        // its bottom row.
        EXPECT_EQ(c.m_CocoaY - 2, cocoaRect.origin.y);
        EXPECT_EQ(3, cocoaRect.size.height);
        EXPECT_EQ(rectangle, RectFromCocoa(view, cocoaRect));
        ObjCSend<void>(view, "release");
    }
}

TEST(NativeCoordinates, FlippedViewsAndNoReferenceConvertNothing)
{
    const id view = TestViews::NewView(NSMakeRect(0, 0, 10, 50));
    // Swapping the class of the live view makes it flipped without building another one. The plain
    // class is put back before the release.
    SetClass(view, GetFlippedClass(objc_getClass("NSView")));
    for (id reference : {view, static_cast<id>(nil)})
    {
        const NSPoint cocoa = PointToCocoa(reference, C2DPoint(3, 4));
        EXPECT_EQ(4, cocoa.y);
        // The origin loses its fraction (1.9 gives 1, 2.2 gives 2), while the size goes to the
        // nearest number (2.5 gives 3, 3.6 gives 4).
        EXPECT_EQ(C2DRectangle(1, 2, 3, 4), RectFromCocoa(reference, NSMakeRect(1.9, 2.2, 2.5, 3.6)));
    }
    SetClass(view, objc_getClass("NSView"));
    ObjCSend<void>(view, "release");
}

TEST(NativeCoordinates, FloatToIntTruncatesOrRoundsAndSaturates)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct SCase
    {
        double m_Value;
        int m_Truncated, m_Rounded;
    };
    // Rounding agrees with adding a half and then cutting the fraction: 2.7 + 0.5 = 3.2 gives 3,
    // but -2.7 + 0.5 = -2.2 gives -2, not -3. NaN and values outside the range of int need defined
    // answers of their own, because C++ leaves such a cast undefined.
    const SCase cases[] = {{2.7, 2, 3},           {-2.7, -2, -2}, {0.49, 0, 0},       {1e12, INT_MAX, INT_MAX},
                           {-1e12, INT_MIN, INT_MIN}, {nan, 0, 0},   {INFINITY, INT_MAX, INT_MAX}};
    for (const SCase& c : cases)
    {
        EXPECT_EQ(c.m_Truncated, TruncateToInt(c.m_Value)) << c.m_Value;
        EXPECT_EQ(c.m_Rounded, RoundToInt(c.m_Value)) << c.m_Value;
    }
}

} // namespace
