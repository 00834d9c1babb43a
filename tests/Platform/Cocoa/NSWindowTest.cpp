/*
 * Drives windows, views, the screen and colours through Objective-C messages and checks what they
 * report, draw and post. Classes built at run time stand in for a program's own views and
 * observers; their methods are captureless functions, so they leave results in file-level
 * variables such as s_Drawn and the notification counters. Tests clear those variables before the
 * step they measure. Windows are ended with close, not with a release of their own.
 */
#include "CocoaTestObjects.h"

#include <AppKit/AppKit.h>
#include <CocoaStandIn/MessageSend.h>
#include <CocoaStandIn/Windows.h>
#include <CoreGraphics/CoreGraphics.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The caller owns the view and releases it once a superview holds it.
id NewView(Class cls, NSRect frame)
{
    return ObjCSend<id, NSRect>(ObjCSend(cls, "alloc"), "initWithFrame:", frame);
}

// A view class that fills its bounds with blue and records the rectangles it was asked to draw.
std::vector<NSRect> s_Drawn;
// Both classes are registered on the first call, whichever one is asked for, and kept for the life
// of the process. Their names must differ, as the runtime accepts a class name once.
Class BlueViewClass(bool flipped)
{
    auto make = [](const char* name, bool isFlipped) {
        Class cls = objc_allocateClassPair(objc_getClass("NSView"), name, 0);
        class_addMethod(cls, sel_registerName("drawRect:"), ObjCMethod(+[](id self, SEL, NSRect rect) {
                            // Records the part asked for, which can be smaller than the view,
                            // before painting.
                            s_Drawn.push_back(rect);
                            CGContextRef context = static_cast<CGContextRef>(ObjCSend<void*>(
                                ObjCSend(objc_getClass("NSGraphicsContext"), "currentContext"), "graphicsPort"));
                            CGContextSetRGBFillColor(context, 0, 0, 1, 1);
                            // The lower 10 rows of the view (its own coordinates).
                            NSRect bounds = ObjCSend<NSRect>(self, "bounds");
                            // Only ten rows at the low end of y are filled, whatever part was
                            // asked for. This shows the orientation: they are the bottom rows on
                            // screen in a plain view and the top rows in a flipped one.
                            bounds.size.height = 10;
                            CGContextFillRect(context, bounds);
                        }),
                        "v@:" COCOA_STANDIN_RECT_ENCODING);
        // The method has to be added before the class is registered and used; without it the class
        // inherits NSView's answer, NO.
        if (isFlipped)
            class_addMethod(cls, sel_registerName("isFlipped"), ObjCMethod(+[](id, SEL) -> BOOL { return YES; }),
                            "C@:");
        objc_registerClassPair(cls);
        return cls;
    };
    static Class s_Plain = make("NSWindowTest_BlueView", false);
    static Class s_Flipped = make("NSWindowTest_FlippedBlueView", true);
    return flipped ? s_Flipped : s_Plain;
}

// Pixels read as alpha, red, green, blue from the highest byte down, so opaque blue is FF 00 00
// FF.
const uint32_t kWhite = 0xFFFFFFFFu;
const uint32_t kBlue = 0xFF0000FFu;

TEST(NSWindow, TitledFrameHoldsContentBelowTheTitleBar)
{
    const id window = NewTestWindow(NSMakeRect(100, 200, 300, 150), NSTitledWindowMask);
    const NSRect frame = ObjCSend<NSRect>(window, "frame");
    EXPECT_EQ(100, frame.origin.x);
    EXPECT_EQ(200, frame.origin.y);
    EXPECT_EQ(300, frame.size.width);
    // The 150 points of content plus 22 for the title bar. The origin stays at the requested (100,
    // 200), so the bar adds height at the top.
    EXPECT_EQ(172, frame.size.height);
    const NSRect content = ObjCSend<NSRect, NSRect>(window, "contentRectForFrameRect:", frame);
    EXPECT_EQ(150, content.size.height);
    const NSRect viewFrame = ObjCSend<NSRect>(ObjCSend(window, "contentView"), "frame");
    EXPECT_EQ(300, viewFrame.size.width);
    EXPECT_EQ(150, viewFrame.size.height);
    // The content view knows its window without having been added by the test.
    EXPECT_EQ(window, ObjCSend(ObjCSend(window, "contentView"), "window"));
    ObjCSend<void>(window, "close");
}

TEST(NSWindow, DrawsViewsThatNeedItBackToFrontClippedToThem)
{
    // Without a title bar the content fills the window, so the 80 pixel rows match Cocoa's y from
    // 0 to 79 directly.
    const id window = NewTestWindow(NSMakeRect(0, 0, 100, 80), NSBorderlessWindowMask);
    const id content = ObjCSend(window, "contentView");
    // Cocoa frames: a plain view at the bottom left, a flipped one to its right, a plain child of the flipped one.
    const id plain = NewView(BlueViewClass(false), NSMakeRect(10, 10, 20, 30));
    const id flipped = NewView(BlueViewClass(true), NSMakeRect(50, 10, 40, 60));
    ObjCSend<void, id>(content, "addSubview:", plain);
    ObjCSend<void, id>(content, "addSubview:", flipped);
    // The content view keeps its subviews, so the pointers stay usable until the window is closed.
    ObjCSend<void>(plain, "release");
    ObjCSend<void>(flipped, "release");
    // Anything drawn earlier must not count towards the two draws expected next, one for each
    // subview.
    s_Drawn.clear();
    ObjCSend<void>(window, "displayIfNeeded");
    EXPECT_EQ(2u, s_Drawn.size());
    // Pixel rows count from the top: window row r is Cocoa y = 79 - r.
    auto pixel = [&](int x, int cocoaY) { return CocoaStandInGetWindowPixel(window, x, 79 - cocoaY); };
    // The plain view spans x 10 to 29 and y 10 to 39, and its blue rows are y 10 to 19. This pixel
    // and the next are opposite corners of the blue part.
    EXPECT_EQ(kBlue, pixel(10, 10));
    EXPECT_EQ(kBlue, pixel(29, 19));
    EXPECT_EQ(kWhite, pixel(29, 20)); // above the plain view's lower 10 rows
    EXPECT_EQ(kWhite, pixel(9, 10));  // left of it
    // The flipped view's "lower" rows in its own coordinates are its top rows on screen.
    EXPECT_EQ(kBlue, pixel(60, 69));
    // The flipped view spans y 10 to 69, so its first ten rows are y 60 to 69, and y 10 is its far
    // end, left unpainted.
    EXPECT_EQ(kWhite, pixel(60, 10));

    // Nothing needs display: nothing is drawn again.
    s_Drawn.clear();
    ObjCSend<void>(window, "displayIfNeeded");
    EXPECT_TRUE(s_Drawn.empty());
    // Invalidating a part draws the views under it, with that part.
    ObjCSend<void, NSRect>(plain, "setNeedsDisplayInRect:", NSMakeRect(0, 0, 5, 5));
    ObjCSend<void>(window, "displayIfNeeded");
    // The flipped view does not meet the invalid part, so it must not be asked to draw.
    ASSERT_EQ(1u, s_Drawn.size());
    // The view gets the 5 by 5 part, not its full bounds of 20 by 30.
    EXPECT_EQ(5, s_Drawn[0].size.width);
    // A hidden view is not drawn and its place turns white.
    ObjCSend<void, BOOL>(plain, "setHidden:", YES);
    s_Drawn.clear();
    ObjCSend<void>(window, "displayIfNeeded");
    EXPECT_TRUE(s_Drawn.empty());
    // This pixel was blue before, so white shows that the hidden view's old picture was cleared
    // and not merely left alone.
    EXPECT_EQ(kWhite, pixel(10, 10));

    char path[] = "/tmp/nswindowtestXXXXXX";
    // mkstemp replaces the X characters in path and creates the file, so the array must be
    // writable. The descriptor is closed because the picture is saved by path.
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    EXPECT_TRUE(CocoaStandInSaveWindowPNG(window, path));
    std::FILE* file = std::fopen(path, "rb");
    ASSERT_NE(nullptr, file);
    unsigned char signature[8] = {};
    EXPECT_EQ(8u, std::fread(signature, 1, 8, file));
    std::fclose(file);
    std::remove(path);
    // A PNG file starts with the byte 0x89 followed by the letters PNG.
    EXPECT_EQ(0x89, signature[0]);
    EXPECT_EQ('P', signature[1]);
    // A view is not a window, so the request must answer false.
    EXPECT_FALSE(CocoaStandInSaveWindowPNG(plain, path));
    ObjCSend<void>(window, "close");
}

// Counts notifications by name through an observer class.
int s_Resized = 0, s_Moved = 0, s_WillClose = 0;
// The methods have no object state to count in, so each one raises a file-level counter. The class
// is registered once and shared by later calls.
Class ObserverClass()
{
    static Class s_Class = [] {
        Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSWindowTest_Observer", 0);
        class_addMethod(cls, sel_registerName("resized:"), ObjCMethod(+[](id, SEL, id) { ++s_Resized; }), "v@:@");
        class_addMethod(cls, sel_registerName("moved:"), ObjCMethod(+[](id, SEL, id) { ++s_Moved; }), "v@:@");
        class_addMethod(cls, sel_registerName("willClose:"), ObjCMethod(+[](id, SEL, id) { ++s_WillClose; }),
                        "v@:@");
        objc_registerClassPair(cls);
        return cls;
    }();
    return s_Class;
}

TEST(NSWindow, FrameChangesAndClosingPostNotificationsToObserversOfTheWindow)
{
    CocoaTestPool pool;
    const id window = NewTestWindow(NSMakeRect(0, 0, 100, 80), NSTitledWindowMask);
    const id other = NewTestWindow(NSMakeRect(0, 0, 10, 10), NSTitledWindowMask);
    const id observer = ObjCSend(ObjCSend(ObserverClass(), "alloc"), "init");
    const id center = ObjCSend(objc_getClass("NSNotificationCenter"), "defaultCenter");
    // Passing the window as the object limits each registration to notifications that this window
    // posts; those of the other window must not reach the observer.
    auto observe = [&](const char* selector, NSString* name) {
        ObjCSend<void, id, SEL, id, id>(center, "addObserver:selector:name:object:", observer,
                                        sel_registerName(selector), name, window);
    };
    observe("resized:", NSWindowDidResizeNotification);
    observe("moved:", NSWindowDidMoveNotification);
    observe("willClose:", NSWindowWillCloseNotification);
    // Cleared after the registrations, so that only the changes below are counted.
    s_Resized = s_Moved = s_WillClose = 0;
    // Only the width changes, from 100 to 120, so this is one resize and no move.
    ObjCSend<void, NSRect, BOOL>(window, "setFrame:display:", NSMakeRect(0, 0, 120, 80), YES);
    EXPECT_EQ(1, s_Resized);
    EXPECT_EQ(0, s_Moved);
    ObjCSend<void, NSPoint>(window, "setFrameOrigin:", NSMakePoint(5, 5));
    EXPECT_EQ(1, s_Moved);
    // The same move on the window that is not observed leaves the count at 1.
    ObjCSend<void, NSPoint>(other, "setFrameOrigin:", NSMakePoint(5, 5));
    EXPECT_EQ(1, s_Moved);
    // The content view follows the window's new width.
    EXPECT_EQ(120, ObjCSend<NSRect>(ObjCSend(window, "contentView"), "frame").size.width);
    ObjCSend<void>(window, "close");
    EXPECT_EQ(1, s_WillClose);
    // The notification centre does not retain its observers, so the observer has to be removed
    // before it is released below.
    ObjCSend<void, id>(center, "removeObserver:", observer);
    ObjCSend<void>(other, "close");
    EXPECT_EQ(1, s_WillClose);
    ObjCSend<void>(observer, "release");
}

// Key status goes from a to b, is refused by a borderless window, and ends with no window when b
// closes.
TEST(NSWindow, OneKeyWindowAtATimeAndOnlyWindowsThatCanBecomeKey)
{
    CocoaTestPool pool;
    const id a = NewTestWindow(NSMakeRect(0, 0, 10, 10), NSTitledWindowMask);
    const id b = NewTestWindow(NSMakeRect(0, 0, 10, 10), NSTitledWindowMask);
    const id borderless = NewTestWindow(NSMakeRect(0, 0, 10, 10), NSBorderlessWindowMask);
    const id app = ObjCSend(objc_getClass("NSApplication"), "sharedApplication");
    EXPECT_EQ(NSApp, app);
    ObjCSend<void, id>(a, "makeKeyAndOrderFront:", nil);
    EXPECT_TRUE((ObjCSend<BOOL>(a, "isKeyWindow")));
    EXPECT_TRUE((ObjCSend<BOOL>(a, "isVisible")));
    EXPECT_EQ(a, ObjCSend(app, "keyWindow"));
    // Making b key takes the status from a without a being told to give it up.
    ObjCSend<void>(b, "makeKeyWindow");
    EXPECT_FALSE((ObjCSend<BOOL>(a, "isKeyWindow")));
    EXPECT_EQ(b, ObjCSend(app, "keyWindow"));
    // A borderless window cannot become key by default, so the request changes nothing and b stays
    // key.
    ObjCSend<void>(borderless, "makeKeyWindow");
    EXPECT_EQ(b, ObjCSend(app, "keyWindow"));
    ObjCSend<void>(b, "close");
    // Closing the key window leaves none; the status does not go back to a, though a is still
    // open.
    EXPECT_EQ(nil, ObjCSend(app, "keyWindow"));
    ObjCSend<void>(a, "close");
    ObjCSend<void>(borderless, "close");
}

TEST(NSWindow, ChildWindowsAndFirstResponder)
{
    CocoaTestPool pool;
    const id parent = NewTestWindow(NSMakeRect(0, 0, 10, 10), NSTitledWindowMask);
    const id child = NewTestWindow(NSMakeRect(0, 0, 10, 10), NSTitledWindowMask);
    ObjCSend<void, id, NSWindowOrderingMode>(parent, "addChildWindow:ordered:", child, NSWindowAbove);
    EXPECT_EQ(parent, ObjCSend(child, "parentWindow"));
    EXPECT_EQ(1u, (ObjCSend<NSUInteger>(ObjCSend(parent, "childWindows"), "count")));
    // Closing a child also takes it out of its parent's list, so the parent is not left with a
    // closed window.
    ObjCSend<void>(child, "close");
    EXPECT_EQ(0u, (ObjCSend<NSUInteger>(ObjCSend(parent, "childWindows"), "count")));

    // A window starts out as its own first responder.
    EXPECT_EQ(parent, ObjCSend(parent, "firstResponder"));
    const id view = NewView(objc_getClass("NSView"), NSMakeRect(0, 0, 5, 5));
    ObjCSend<void, id>(ObjCSend(parent, "contentView"), "addSubview:", view);
    // A plain view does not accept the first responder.
    EXPECT_FALSE((ObjCSend<BOOL, id>(parent, "makeFirstResponder:", view)));
    // The refused change leaves the earlier first responder in place.
    EXPECT_EQ(parent, ObjCSend(parent, "firstResponder"));
    ObjCSend<void>(view, "release");
    ObjCSend<void>(parent, "close");
}

TEST(NSScreen, MainScreenHasTheSetSize)
{
    CocoaTestPool pool;
    // The size belongs to the process, not to the test, and has to be set before the screen is
    // asked for its frame.
    CocoaStandInSetMainScreenSize(800, 600);
    const id screens = ObjCSend(objc_getClass("NSScreen"), "screens");
    ASSERT_EQ(1u, ObjCSend<NSUInteger>(screens, "count"));
    const NSRect frame = ObjCSend<NSRect>(ObjCSend<id, NSUInteger>(screens, "objectAtIndex:", 0), "frame");
    EXPECT_EQ(800, frame.size.width);
    EXPECT_EQ(600, frame.size.height);
    // The setting outlasts this test, so the tests that run after it see 1440 by 900.
    CocoaStandInSetMainScreenSize(1440, 900);
}

TEST(NSColor, RGBColoursConvertBetweenRGBSpacesAndNamedOnesDoNot)
{
    CocoaTestPool pool;
    const id color = ObjCSend<id, CGFloat, CGFloat, CGFloat, CGFloat>(
        objc_getClass("NSColor"), "colorWithDeviceRed:green:blue:alpha:", 0.5, 0.25, 1.0, 1.0);
    const id calibrated = ObjCSend<id, id>(color, "colorUsingColorSpaceName:", NSCalibratedRGBColorSpace);
    ASSERT_NE(nil, calibrated);
    // 0.25 has an exact binary form, so the comparison needs no tolerance; the conversion must
    // hand the component on unchanged.
    EXPECT_EQ(0.25, (ObjCSend<CGFloat>(calibrated, "greenComponent")));
    const id named = ObjCSend<id, id, id>(objc_getClass("NSColor"), "colorWithCatalogName:colorName:", nil, nil);
    // A named colour has no RGB components to convert, so the answer is nil. The outer parentheses
    // keep the comma between the template arguments from splitting the macro's arguments.
    EXPECT_EQ(nil, (ObjCSend<id, id>(named, "colorUsingColorSpaceName:", NSDeviceRGBColorSpace)));
}

} // namespace

TEST(NSWindow, AResponderClosingItsWindowAsItResignsDoesNotFreeTheWindowUnderTheChange)
{
    // A view that accepts the first responder and closes its window (released when closed) as it resigns.
    static Class s_Closing = [] {
        Class cls = objc_allocateClassPair(objc_getClass("NSView"), "NSWindowTest_ClosingResponder", 0);
        class_addMethod(cls, sel_registerName("acceptsFirstResponder"),
                        ObjCMethod(+[](id, SEL) -> BOOL { return YES; }), "C@:");
        class_addMethod(cls, sel_registerName("resignFirstResponder"), ObjCMethod(+[](id self, SEL) -> BOOL {
                            // This runs inside the window's own makeFirstResponder:, so the window
                            // is closed while that method still has work to do on it.
                            ObjCSend<void>(ObjCSend(self, "window"), "close");
                            return YES;
                        }),
                        "C@:");
        objc_registerClassPair(cls);
        return cls;
    }();
    CocoaTestPool pool;
    // There is no close at the end of the test: the view closes the window as it resigns, and a
    // second close would go to a window that is already gone.
    const id window = NewTestWindow(NSMakeRect(0, 0, 50, 50), NSTitledWindowMask);
    const id view = NewView(s_Closing, NSMakeRect(0, 0, 5, 5));
    ObjCSend<void, id>(ObjCSend(window, "contentView"), "addSubview:", view);
    ObjCSend<void>(view, "release");
    // The view has to be first responder before the next change, as only then is it asked to
    // resign.
    ASSERT_TRUE((ObjCSend<BOOL, id>(window, "makeFirstResponder:", view)));
    // The window is released by its close only once the change has finished (ASan checks the rest).
    EXPECT_TRUE((ObjCSend<BOOL, id>(window, "makeFirstResponder:", nil)));
}
