/*
 * Exercises the view operations on real views inside a small borderless window: position, size,
 * parent, stacking, visibility, hit tests, screen conversion and painting. Views are placed
 * through Add in framework coordinates, and the tests then compare what the operations report with
 * the Cocoa frames underneath. Two tests also go through the NativeView functions of the facade,
 * which have to give the same results for views that have no framework object. The screen size is
 * shared by the process, so the test that changes it sets it back.
 */
#include "Zolva/GUI/Mac/NativeViewOperations.h"

#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/NativeHandleFacade.h"
#include "Zolva/GUI/Mac/NativeWindowOperations.h"
#include "Zolva/GUI/Support/TestViews.h"

#include <CocoaStandIn/Windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace {

using Zolva::Core::C2DPoint;
using Zolva::Core::C2DRectangle;
using Zolva::Core::C2DSize;
using Zolva::Core::C2DVector;
using namespace Zolva::GUI::Private;

// A borderless window of 200 x 100 at the bottom left of the screen with a container view filling it.
class NativeViewOperations : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Window = TestViews::NewWindow(NSMakeRect(0, 0, 200, 100));
        m_Content = ObjCSend(m_Window, "contentView");
    }
    // Runs before the members are destroyed, so the window closes while m_Pool can still take
    // autoreleased objects.
    void TearDown() override { ObjCSend<void>(m_Window, "close"); }

    // A new subview of the parent at the framework rectangle; the parent keeps it.
    id Add(id parent, id view, const C2DRectangle& rectangle)
    {
        // The order counts. The view needs its parent first, because its position is measured from
        // the parent's top. The size comes before the position, because resizing a foreign view
        // keeps its Cocoa origin and would move a top edge that was already placed. The release
        // gives up the creator's hold, which leaves the parent as owner.
        ObjCSend<void, id>(parent, "addSubview:", view);
        ObjCSend<void>(view, "release");
        SetViewSize(view, rectangle.GetSize());
        SetViewPosition(view, rectangle.GetPosition());
        return view;
    }

    CAutoreleasePoolScope m_Pool;
    id m_Window = nil;
    id m_Content = nil;
};

TEST_F(NativeViewOperations, PositionSizeAndMovesAreInFrameworkCoordinates)
{
    const id view = Add(m_Content, TestViews::NewView(NSMakeRect(0, 0, 1, 1)), C2DRectangle(10, 20, 30, 40));
    // Framework (10, 20) of height 40 in a container of height 100: Cocoa y = 99 - 20 - 39 = 40.
    EXPECT_EQ(40, TestViews::Frame(view).origin.y);
    EXPECT_EQ(C2DPoint(10, 20), GetViewPosition(view));
    EXPECT_EQ(C2DSize(30, 40), GetViewSize(view));
    EXPECT_EQ(C2DRectangle(0, 0, 30, 40), GetViewBounds(view));
    // Moving down by 7 in framework terms lowers the Cocoa y from 40 to 99 - 27 - 39 = 33.
    MoveViewBy(view, C2DVector(5, 7));
    EXPECT_EQ(C2DPoint(15, 27), GetViewPosition(view));
    // The content view is at (0, 0) and ignores positions.
    SetViewPosition(m_Content, C2DPoint(3, 3));
    EXPECT_EQ(C2DPoint(0, 0), GetViewPosition(m_Content));
    EXPECT_EQ(nil, GetParentView(m_Content));
    EXPECT_EQ(m_Content, GetParentView(view));
    EXPECT_EQ(m_Window, GetViewWindow(view));
    // Anything that is not a view answers zero and takes no command.
    EXPECT_EQ(C2DSize(), GetViewSize(m_Window));
    // The call only has to return without touching the window, which is not a view.
    MoveViewBy(m_Window, C2DVector(1, 1));
    EXPECT_FALSE(IsViewShown(nil));
}

TEST_F(NativeViewOperations, GrowingAForeignContainerMovesOnlySubviewsThatDoNotStay)
{
    const id container = Add(m_Content, TestViews::NewView(NSMakeRect(0, 0, 1, 1)), C2DRectangle(0, 0, 100, 50));
    // The flag tells the resize whether this view stays at its Cocoa origin; false lets it be
    // moved along.
    const id moving = Add(container, TestViews::NewResizeAwareView(NSMakeRect(0, 0, 1, 1), false),
                          C2DRectangle(5, 5, 10, 10));
    const id staying = Add(container, TestViews::NewResizeAwareView(NSMakeRect(0, 0, 1, 1), true),
                           C2DRectangle(20, 5, 10, 10));
    const id plain = Add(container, TestViews::NewView(NSMakeRect(0, 0, 1, 1)), C2DRectangle(40, 5, 10, 10));
    // The frames are taken before the resize, because the checks below are about differences from
    // them.
    const NSRect before[] = {TestViews::Frame(moving), TestViews::Frame(staying), TestViews::Frame(plain)};
    const NSRect containerBefore = TestViews::Frame(container);
    SetViewSize(container, C2DSize(100, 60));
    // A foreign view keeps its Cocoa origin (it grows upwards).
    EXPECT_EQ(containerBefore.origin.y, TestViews::Frame(container).origin.y);
    EXPECT_EQ(60, TestViews::Frame(container).size.height);
    // The container grows from 50 to 60, so the view goes up by 10: its Cocoa y was 49 - 5 - 9 =
    // 35 and becomes 45. Seen from the top that is 59 - 45 - 9 = 5 again.
    EXPECT_EQ(before[0].origin.y + 10, TestViews::Frame(moving).origin.y);
    EXPECT_EQ(before[1].origin.y, TestViews::Frame(staying).origin.y);
    // A plain view, which knows nothing of staying or moving, is left where it is.
    EXPECT_EQ(before[2].origin.y, TestViews::Frame(plain).origin.y);
    // So the moving one keeps its place from the top.
    EXPECT_EQ(C2DPoint(5, 5), GetViewPosition(moving));
}

TEST_F(NativeViewOperations, ResizingTheContentViewResizesTheWindowKeepingItsTop)
{
    const NSRect before = TestViews::Frame(m_Window);
    SetViewSize(m_Content, C2DSize(220, 90));
    const NSRect after = TestViews::Frame(m_Window);
    EXPECT_EQ(220, after.size.width);
    EXPECT_EQ(90, after.size.height);
    // Cocoa's origin is the bottom edge, so the top is origin plus height. It was 0 + 100, and
    // with height 90 the window has to start at y 10.
    EXPECT_EQ(before.origin.y + before.size.height, after.origin.y + after.size.height);
    EXPECT_EQ(C2DSize(220, 90), GetViewSize(m_Content));
}

TEST_F(NativeViewOperations, ReparentingKeepsThePositionInTheParent)
{
    const id a = Add(m_Content, TestViews::NewView(NSMakeRect(0, 0, 1, 1)), C2DRectangle(0, 0, 100, 100));
    const id b = Add(m_Content, TestViews::NewView(NSMakeRect(0, 0, 1, 1)), C2DRectangle(100, 50, 100, 50));
    const id child = Add(a, TestViews::NewView(NSMakeRect(0, 0, 1, 1)), C2DRectangle(7, 9, 10, 10));
    // The parents differ in height, so the Cocoa origin has to be worked out anew: y 9 is 99 - 9 -
    // 9 = 81 in a, but 49 - 9 - 9 = 31 in b.
    SetViewParent(child, b);
    EXPECT_EQ(b, ObjCSend(child, "superview"));
    EXPECT_EQ(C2DPoint(7, 9), GetViewPosition(child));
    // Only the new parent holds the child now. A retain that protects it during the move has to be
    // balanced, or the count would be 2.
    EXPECT_EQ(1u, ObjCSend<NSUInteger>(child, "retainCount"));
    // Stacking: bring a to the front, then b above it.
    auto top = [&] {
        CAutoreleasePoolScope pool;
        const id subviews = ObjCSend(m_Content, "subviews");
        // AppKit lists subviews from back to front, so the last one is on top. The content view
        // keeps it alive after the local pool has drained.
        return ObjCSend<id, NSUInteger>(subviews, "objectAtIndex:", ObjCSend<NSUInteger>(subviews, "count") - 1);
    };
    BringViewToFront(a);
    EXPECT_EQ(a, top());
    PlaceViewAbove(b, a);
    EXPECT_EQ(b, top());
    // The point is in the view's own coordinates: in a child of 10 x 10, x 1 is inside and x 11 is
    // outside.
    EXPECT_TRUE(HitTestView(child, C2DPoint(1, 1)));
    EXPECT_FALSE(HitTestView(child, C2DPoint(11, 1)));
    // Only the parent is hidden, yet the child counts as not shown, since the answer depends on
    // the views above it too.
    SetViewVisible(b, false);
    EXPECT_FALSE(IsViewShown(child));
    // Removing b drops its parent's hold on it. Without this retain, b and the child inside it
    // could be gone before the next check asks for the child's window.
    ObjCSend(b, "retain");
    RemoveViewFromParent(b);
    EXPECT_EQ(nil, GetViewWindow(child));
    ObjCSend<void>(b, "release");
}

TEST_F(NativeViewOperations, ScreenAndViewPointsConvertBothWays)
{
    CocoaStandInSetMainScreenSize(1000, 800);
    SetWindowTopLeft(m_Window, C2DPoint(300, 200));
    EXPECT_EQ(C2DPoint(300, 200), GetWindowPosition(m_Window));
    const id view = Add(m_Content, TestViews::NewView(NSMakeRect(0, 0, 1, 1)), C2DRectangle(10, 20, 30, 40));
    // The window's corner plus the place in the window: 300 + 10 and 200 + 20. The conversions
    // below change the point in place, so 312, 225 becomes 2, 5 and then returns.
    EXPECT_EQ(C2DPoint(310, 220), GetViewScreenPosition(view));
    C2DPoint point(312, 225);
    ScreenToView(view, point);
    EXPECT_EQ(C2DPoint(2, 5), point);
    ViewToScreen(view, point);
    EXPECT_EQ(C2DPoint(312, 225), point);
    Zolva::GUI::NativeViewScreenToClient(static_cast<NSView*>(view), point);
    EXPECT_EQ(C2DPoint(2, 5), point);
    // Other tests in the process count on this size.
    CocoaStandInSetMainScreenSize(1440, 900);
}

TEST_F(NativeViewOperations, FacadeWithoutFrameworkObjectsUsesTheNativeOperations)
{
    NSView* view = static_cast<NSView*>(
        Add(m_Content, TestViews::NewView(NSMakeRect(0, 0, 1, 1)), C2DRectangle(10, 20, 30, 40)));
    using namespace Zolva::GUI;
    NativeViewMove(view, C2DVector(1, 2));
    EXPECT_EQ(C2DPoint(11, 22), NativeViewGetPosition(view));
    // Without a framework object there is no second notion of position or size, so both getters of
    // each kind have to agree.
    EXPECT_EQ(C2DPoint(11, 22), NativeViewGetPositionInParent(view));
    NativeViewSetSize(view, C2DSize(5, 6));
    EXPECT_EQ(C2DSize(5, 6), NativeViewGetSize(view));
    EXPECT_EQ(C2DSize(5, 6), NativeViewGetNativeSize(view));
    EXPECT_EQ(C2DRectangle(0, 0, 5, 6), NativeViewGetBounds(view));
    NativeViewSetVisible(view, false);
    EXPECT_FALSE(NativeViewIsShown(view));
    NativeViewSetVisible(view, true);
    EXPECT_TRUE(NativeViewIsShown(view));
    EXPECT_FALSE(NativeViewIsOpaque(view));
    EXPECT_EQ(static_cast<NSView*>(m_Content), NativeViewGetParent(view));
    EXPECT_EQ(static_cast<NSWindow*>(m_Window), NativeViewGetWindow(view));
    EXPECT_TRUE(NativeViewHitTest(view, C2DPoint(0, 0)));
    EXPECT_FALSE(NativeViewHasFocus(view)); // a plain view does not accept the focus
    NativeViewSetFocus(view);
    EXPECT_FALSE(NativeViewHasFocus(view));
    // Keeps the view alive through the destroy call, so that its parent can still be asked for
    // afterwards.
    ObjCSend(view, "retain");
    NativeViewDestroy(view);
    EXPECT_EQ(nullptr, NativeViewGetParent(view));
    ObjCSend<void>(view, "release");
    EXPECT_EQ(C2DPoint(4, 5), RectGetPosition(C2DRectangle(4, 5, 6, 7)));
}

TEST_F(NativeViewOperations, APaintingViewShowsItsColourInTheSnapshotAtItsPlaceOnly)
{
    const id red = Add(m_Content, TestViews::NewPaintingView(NSMakeRect(0, 0, 1, 1), 0xFF0000),
                       C2DRectangle(50, 10, 40, 30));
    // Invalidating only marks the view; displayIfNeeded then draws it at once, without an event
    // loop.
    InvalidateView(red);
    ObjCSend<void>(m_Window, "displayIfNeeded");
    // mkstemp writes the final name over the X characters, so this has to be a writable array. The
    // descriptor is closed because only the name is needed.
    char path[] = "/tmp/snapshotXXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    ASSERT_TRUE(CocoaStandInSaveWindowPNG(m_Window, path));
    std::remove(path);
    // Every third pixel is enough to cross all four edges: x 48 is outside and 51 inside, x 87 is
    // inside and 90 outside.
    for (int y = 0; y < 100; y += 3)
        for (int x = 0; x < 200; x += 3)
        {
            const bool inside = x >= 50 && x < 90 && y >= 10 && y < 40;
            // The pixel carries its alpha in the top byte, so the colour 0xFF0000 reads back as
            // 0xFFFF0000, and the rest of the window is opaque white. ASSERT stops at the first
            // wrong pixel instead of reporting thousands.
            ASSERT_EQ(inside ? 0xFFFF0000u : 0xFFFFFFFFu, CocoaStandInGetWindowPixel(m_Window, x, y))
                << x << ", " << y;
        }
    // Invalidating a part of it draws again.
    const int count = TestViews::PaintCount();
    // The counter isn't reset between tests, so only the difference from the earlier count is
    // checked.
    InvalidateViewRect(red, C2DRectangle(0, 0, 5, 5));
    ObjCSend<void>(m_Window, "displayIfNeeded");
    EXPECT_EQ(count + 1, TestViews::PaintCount());
}

} // namespace
