/*
 * Tests the window operations on a titled window at a known place on a screen of fixed size.
 * Positions count down from the top of the screen, while the Cocoa frame counts up from the
 * bottom, so several checks compare both views of the same change. Sizes come in two kinds, the
 * whole frame and the client area below the title bar.
 */
#include "Zolva/GUI/Mac/NativeWindowOperations.h"

#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/NativeHandleFacade.h"
#include "Zolva/GUI/Support/TestViews.h"

#include <CocoaStandIn/Windows.h>

#include <gtest/gtest.h>

namespace {

using Zolva::Core::C2DPoint;
using Zolva::Core::C2DRectangle;
using Zolva::Core::C2DSize;
using Zolva::Core::C2DVector;
using namespace Zolva::GUI::Private;

class NativeWindowOperations : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The screen size is set before the window is placed, because a position from the top
        // depends on the screen's height.
        CocoaStandInSetMainScreenSize(1000, 800);
        m_Window = TestViews::NewWindow(NSMakeRect(0, 0, 200, 100), NSTitledWindowMask);
        SetWindowTopLeft(m_Window, C2DPoint(100, 50));
    }
    void TearDown() override
    {
        if (m_Window)
            ObjCSend<void>(m_Window, "close");
        CocoaStandInSetMainScreenSize(1440, 900);
    }

    CAutoreleasePoolScope m_Pool;
    id m_Window = nil;
};

TEST_F(NativeWindowOperations, SizeKeepsTheTopEdgeAndMovesGoDownTheScreen)
{
    EXPECT_EQ(C2DPoint(100, 50), GetWindowPosition(m_Window));
    // The window was made with 200 x 100 of content, and its title bar adds 22 to the frame's
    // height.
    EXPECT_EQ(C2DSize(200, 122), GetWindowSize(m_Window));
    EXPECT_EQ(C2DSize(200, 100), GetWindowClientSize(m_Window));
    // The content lies below the 22-pixel title bar.
    EXPECT_EQ(C2DRectangle(100, 72, 200, 100), GetWindowClientRect(m_Window));
    const NSRect before = TestViews::Frame(m_Window);
    SetWindowSize(m_Window, C2DSize(300, 150));
    const NSRect after = TestViews::Frame(m_Window);
    EXPECT_EQ(before.origin.y + before.size.height, after.origin.y + after.size.height);
    EXPECT_EQ(C2DPoint(100, 50), GetWindowPosition(m_Window));
    EXPECT_EQ(C2DSize(300, 150), GetWindowSize(m_Window));
    MoveWindowBy(m_Window, C2DVector(0, 10));
    // Moving down the screen by 10 lowers the Cocoa origin by 10.
    EXPECT_EQ(after.origin.y - 10, TestViews::Frame(m_Window).origin.y);
    EXPECT_EQ(C2DPoint(100, 60), GetWindowPosition(m_Window));
    Zolva::GUI::NativeWindowMove(static_cast<NSWindow*>(m_Window), C2DVector(-5, 0));
    EXPECT_EQ(C2DPoint(95, 60), Zolva::GUI::NativeWindowGetPosition(static_cast<NSWindow*>(m_Window)));
    // Window points count from the frame's corner, title bar included. The window is at (95, 60)
    // by now, so (96, 63) becomes (1, 3).
    C2DPoint point(96, 63);
    ScreenToWindow(m_Window, point);
    EXPECT_EQ(C2DPoint(1, 3), point);
    WindowToScreen(m_Window, point);
    EXPECT_EQ(C2DPoint(96, 63), point);
    EXPECT_EQ(C2DRectangle(0, 0, 1000, 800), GetMainScreenRect());
}

TEST_F(NativeWindowOperations, VisibilityKeyOpacityAndTitle)
{
    ShowWindow(m_Window, true);
    EXPECT_TRUE(IsWindowVisible(m_Window));
    ActivateWindow(m_Window);
    EXPECT_TRUE(IsKeyWindow(m_Window));
    EXPECT_EQ(m_Window, GetKeyWindow());
    ShowWindow(m_Window, false);
    EXPECT_FALSE(IsWindowVisible(m_Window));
    EXPECT_FALSE(IsKeyWindow(m_Window));
    ShowWindowOnTop(m_Window);
    EXPECT_EQ(1000, ObjCSend<NSInteger>(m_Window, "level"));
    EXPECT_TRUE(IsWindowOpaque(m_Window));
    SetWindowAlpha(m_Window, 0.5f);
    // A window with an alpha below 1 no longer counts as opaque.
    EXPECT_FALSE(IsWindowOpaque(m_Window));
    Zolva::Core::CCharString title;
    // The last two bytes are one UTF-8 character, so the title must survive the way to a Cocoa
    // string and back byte for byte.
    SetWindowTitle(m_Window, "Equaliser \xc3\xa9");
    GetWindowTitle(m_Window, title);
    EXPECT_STREQ("Equaliser \xc3\xa9", title.GetString());
    // A null title clears the old one. The string still holds the earlier text, so reading ""
    // below proves that it was overwritten.
    SetWindowTitle(m_Window, nullptr);
    Zolva::GUI::NativeWindowGetTitle(static_cast<NSWindow*>(m_Window), title);
    EXPECT_STREQ("", title.GetString());
    // Not a window: nothing happens.
    GetWindowTitle(nil, title);
    EXPECT_STREQ("", title.GetString());
    EXPECT_EQ(C2DSize(), GetWindowSize(ObjCSend(m_Window, "contentView")));
}

TEST_F(NativeWindowOperations, ChildWindowsTakeTheParentsLevelAndLeaveItWhenClosed)
{
    const id child = TestViews::NewWindow(NSMakeRect(0, 0, 10, 10), NSTitledWindowMask);
    // The level is set before the child is attached, so the child's level of 3 can only come from
    // its parent.
    ObjCSend<void, NSInteger>(m_Window, "setLevel:", 3);
    Zolva::GUI::NativeWindowSetParent(static_cast<NSWindow*>(child), static_cast<NSWindow*>(m_Window));
    EXPECT_EQ(m_Window, ObjCSend(child, "parentWindow"));
    EXPECT_EQ(m_Window, GetWindowOwner(child));
    EXPECT_EQ(3, ObjCSend<NSInteger>(child, "level"));
    SetWindowParent(child, nil);
    EXPECT_EQ(nil, ObjCSend(child, "parentWindow"));
    // Attached again, so that closing the child has a parent to leave.
    SetWindowParent(child, m_Window);
    CloseWindow(child); // leaves the parent, then closes (and is freed)
    // Asks the parent, because the child may not be used any more after it was closed.
    EXPECT_EQ(0u, ObjCSend<NSUInteger>(ObjCSend(m_Window, "childWindows"), "count"));
}

} // namespace

namespace {

TEST_F(NativeWindowOperations, AWindowWithoutHeightKeepsItsTopRowWhenItGrows)
{
    // The height goes to 0 before the window is placed. By the rectangle rule of the view
    // conversions, heights 0 and 1 share one top row: on a screen of 800, y 140 gives 799 - 140 -
    // 0 = 659. Keeping just origin plus height would then put the grown window at 659 - 200 = 459,
    // which reads as y 141; keeping the row needs 460.
    SetWindowSize(m_Window, C2DSize(200, 0));
    SetWindowTopLeft(m_Window, C2DPoint(100, 140));
    SetWindowSize(m_Window, C2DSize(300, 200));
    EXPECT_EQ(C2DPoint(100, 140), GetWindowPosition(m_Window));
}

} // namespace
