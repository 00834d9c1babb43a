/*
 * Covers string conversion from Core Foundation and a child window laid over a view. The fixture
 * fixes the screen size so that the flip from Cocoa's bottom-left origin to Carbon's top-left
 * origin gives known numbers. Creation takes a size and leaves the child hidden;
 * FitCarbonWindowToView then gives it the view's place and size and brings it to the front.
 */
#include "Zolva/GUI/Mac/CarbonBridge.h"

#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Support/TestViews.h"

#include <CarbonStandIn/Windows.h>
#include <CocoaStandIn/Windows.h>

#include <gtest/gtest.h>

namespace {

using Zolva::Core::C2DSize;
using Zolva::Core::CCharString;
using namespace Zolva::GUI;

TEST(CarbonBridge, CFStringToStringConvertsOrLeavesAnEmptyString)
{
    // Starts with old text to show that a failed conversion clears the target instead of leaving
    // it alone.
    CCharString text("old");
    EXPECT_FALSE(CFStringToString(nullptr, text));
    EXPECT_STREQ("", text.GetString());
    // The literal is split before the e because a hex escape swallows all hex digits that follow
    // it. The last character lies beyond 16 bits and needs a surrogate pair in UTF-16.
    CFStringRef string = CFStringCreateWithCString(nullptr, "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x8E\xB5", kCFStringEncodingUTF8);
    ASSERT_NE(nullptr, string);
    EXPECT_TRUE(CFStringToString(string, text));
    EXPECT_STREQ("Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x8E\xB5", text.GetString());
    CFRelease(string);
}

class CarbonChildWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The height decides the flip: the content's top is 800 - (500 + 200) = 100.
        CocoaStandInSetMainScreenSize(1000, 800);
        // Content from (100, 500) at the bottom left of the screen, 400 x 200: its top left is (100, 100) on
        // screen, y down.
        m_Window = TestViews::NewWindow(NSMakeRect(100, 500, 400, 200));
        m_View = TestViews::NewView(NSMakeRect(30, 50, 120, 80));
        ObjCSend<void, id>(ObjCSend(m_Window, "contentView"), "addSubview:", m_View);
        // The content view retains its subview, so m_View stays valid as long as the window keeps
        // it.
        ObjCSend<void>(m_View, "release");
    }
    void TearDown() override
    {
        ObjCSend<void>(m_Window, "close");
        // The screen size outlives the fixture, so it is set again for the tests that follow.
        CocoaStandInSetMainScreenSize(1440, 900);
    }

    Private::CAutoreleasePoolScope m_Pool;
    id m_Window = nil;
    id m_View = nil;
};

TEST_F(CarbonChildWindow, IsAHiddenChildOfTheViewsWindowFittedToTheView)
{
    // Without a view, or with a view that is in no window, there is no parent to attach to and the
    // answer is null.
    EXPECT_EQ(nullptr, CreateCarbonChildWindow(nullptr, C2DSize(10, 10)));
    const id unplaced = TestViews::NewView(NSMakeRect(0, 0, 10, 10));
    EXPECT_EQ(nullptr, CreateCarbonChildWindow(static_cast<NSView*>(unplaced), C2DSize(10, 10)));
    ObjCSend<void>(unplaced, "release");

    // Both sizes are out of range: 70000 does not fit the signed 16-bit fields of Rect, and -5 is
    // below zero. They become 32767 and 0.
    NSWindow* child = CreateCarbonChildWindow(static_cast<NSView*>(m_View), C2DSize(70000, -5));
    ASSERT_NE(nullptr, child);
    EXPECT_EQ(m_Window, ObjCSend(child, "parentWindow"));
    WindowRef carbon = GetWindowRef(child);
    ASSERT_TRUE(IsValidWindowPtr(carbon));
    EXPECT_FALSE(IsWindowVisible(carbon));
    WindowClass windowClass = 0;
    GetWindowClass(carbon, &windowClass);
    // Starts at a different value from windowClass, so two failed reads could not pass as equal
    // classes.
    WindowClass parentClass = 1;
    GetWindowClass(GetWindowRef(static_cast<NSWindow*>(m_Window)), &parentClass);
    EXPECT_EQ(parentClass, windowClass);
    WindowAttributes attributes = 0;
    GetWindowAttributes(carbon, &attributes);
    EXPECT_EQ(0x2280200u, attributes);
    Rect bounds;
    GetWindowBounds(carbon, kWindowContentRgn, &bounds);
    EXPECT_EQ(32767, bounds.right); // clamped to 16 bits
    EXPECT_EQ(0, bounds.bottom);

    FitCarbonWindowToView(child, static_cast<NSView*>(m_View));
    GetWindowBounds(carbon, kWindowContentRgn, &bounds);
    // The view's top left: window content top (100) plus 200 - (50 + 80) below it; 100 + 30 across.
    EXPECT_EQ(130, bounds.left);
    EXPECT_EQ(170, bounds.top);
    EXPECT_EQ(130 + 120, bounds.right);
    EXPECT_EQ(170 + 80, bounds.bottom);
    EXPECT_EQ(carbon, GetNextWindowOfClass(nullptr, windowClass, false)); // brought to the front
    ObjCSend<void>(child, "release");
}

} // namespace
