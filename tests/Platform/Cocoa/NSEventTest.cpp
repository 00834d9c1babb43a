/*
 * Posts made-up mouse, key and scroll events to a window and checks which view gets which message.
 * The views belong to a class built at run time whose handlers append the view's tag and the
 * selector to the shared s_Log, so a single comparison shows the receiver and the order. The
 * fixture places two such views in opposite corners and empties the log, and a test then posts
 * events and compares. Tests of enter, move and exit messages first have to give a view a tracking
 * area.
 */
#include "CocoaTestObjects.h"

#include <AppKit/AppKit.h>
#include <CocoaStandIn/Events.h>
#include <CocoaStandIn/MessageSend.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Views that log the input messages they get as "<tag> <selector>"; tag 'k' also accepts the first responder.
std::vector<std::string> s_Log;
Class LoggingClass()
{
    static Class s_Class = [] {
        Class cls = objc_allocateClassPair(objc_getClass("NSView"), "NSEventTest_LoggingView", 0);
        // The slot is the size of a pointer but holds the tag character cast to one, never a real
        // object. The alignment is given as a power of two, so 3 means 8 bytes. Instance variables
        // can be added only before the class is registered.
        class_addIvar(cls, "m_Tag", sizeof(void*), 3, "^v");
        // One function serves all the selectors below, since the selector it was called with
        // supplies the name for the log. It does not call the superclass, so a logged event goes
        // no further.
        auto log = +[](id self, SEL selector, id) {
            const Ivar ivar = class_getInstanceVariable(object_getClass(self), "m_Tag");
            const char tag = static_cast<char>(reinterpret_cast<std::uintptr_t>(object_getIvar(self, ivar)));
            s_Log.push_back(std::string(1, tag) + " " + sel_getName(selector));
        };
        for (const char* selector : {"mouseDown:", "mouseUp:", "mouseDragged:", "rightMouseDown:", "keyDown:",
                                     "scrollWheel:", "mouseEntered:", "mouseExited:", "mouseMoved:"})
            class_addMethod(cls, sel_registerName(selector), ObjCMethod(log), "v@:@");
        class_addMethod(cls, sel_registerName("acceptsFirstResponder"), ObjCMethod(+[](id self, SEL) -> BOOL {
                            const Ivar ivar = class_getInstanceVariable(object_getClass(self), "m_Tag");
                            return reinterpret_cast<std::uintptr_t>(object_getIvar(self, ivar)) == 'k';
                        }),
                        "C@:");
        objc_registerClassPair(cls);
        return cls;
    }();
    return s_Class;
}

// Returns a borrowed pointer: after the release only the parent keeps the view alive, so the
// pointer may dangle once the view is removed.
id AddView(id parent, char tag, NSRect frame)
{
    const id view = ObjCSend<id, NSRect>(ObjCSend(LoggingClass(), "alloc"), "initWithFrame:", frame);
    object_setIvar(view, class_getInstanceVariable(LoggingClass(), "m_Tag"),
                   reinterpret_cast<id>(static_cast<std::uintptr_t>(tag)));
    ObjCSend<void, id>(parent, "addSubview:", view);
    ObjCSend<void>(view, "release");
    return view;
}

// View 'a' covers (0, 0) to (50, 50) and 'k' covers (50, 50) to (100, 100), so a point such as
// (10, 10) or (70, 70) picks one of them without overlap.
class NSEventDelivery : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Window = NewTestWindow(NSMakeRect(0, 0, 100, 100), NSTitledWindowMask);
        const id content = ObjCSend(m_Window, "contentView");
        m_A = AddView(content, 'a', NSMakeRect(0, 0, 50, 50));
        m_K = AddView(content, 'k', NSMakeRect(50, 50, 50, 50));
        s_Log.clear();
    }
    void TearDown() override { ObjCSend<void>(m_Window, "close"); }

    void Mouse(unsigned long type, double x, double y, long clicks = 1)
    {
        CocoaStandInPostEvent(CocoaStandInMouseEvent(type, m_Window, NSMakePoint(x, y), 0, clicks));
    }

    // Gives the view a tracking area over its visible rectangle that it owns, for entries, moves and exits.
    static void TrackEnterMoveAndExit(id view)
    {
        // The rectangle can be empty because NSTrackingInVisibleRect makes the area follow the
        // view's visible rectangle instead.
        const id area = ObjCSend<id, NSRect, NSTrackingAreaOptions, id, id>(
            ObjCSend(objc_getClass("NSTrackingArea"), "alloc"), "initWithRect:options:owner:userInfo:", CGRectZero,
            NSTrackingMouseEnteredAndExited | NSTrackingMouseMoved | NSTrackingInVisibleRect, view, nil);
        ObjCSend<void, id>(view, "addTrackingArea:", area);
        ObjCSend<void>(area, "release");
    }

    CocoaTestPool m_Pool;
    id m_Window = nil;
    id m_A = nil;
    id m_K = nil;
};

TEST_F(NSEventDelivery, PressDragAndReleaseGoToThePressedView)
{
    Mouse(NSLeftMouseDown, 10, 10);
    // (70, 70) lies over 'k', but 'a' took the press and so also gets the drag and the release.
    Mouse(NSLeftMouseDragged, 70, 70);
    Mouse(NSLeftMouseUp, 70, 70);
    Mouse(NSRightMouseDown, 60, 60);
    EXPECT_EQ((std::vector<std::string>{"a mouseDown:", "a mouseDragged:", "a mouseUp:", "k rightMouseDown:"}),
              s_Log);
    // The press made the window key and the accepting view first responder.
    EXPECT_TRUE(ObjCSend<BOOL>(m_Window, "isKeyWindow"));
    // 'a' was pressed first but declines to be first responder, so 'k' holds that place.
    EXPECT_EQ(m_K, ObjCSend(m_Window, "firstResponder"));
    const NSPoint screen = ObjCSend<NSPoint>(objc_getClass("NSEvent"), "mouseLocation");
    // The last event was at x = 60 in the window, and mouseLocation answers in screen coordinates,
    // so the window's origin is added.
    EXPECT_EQ(ObjCSend<NSRect>(m_Window, "frame").origin.x + 60, screen.x);
}

TEST_F(NSEventDelivery, KeysGoToTheFirstResponderAndTheWheelToTheViewUnderThePointer)
{
    ObjCSend<BOOL, id>(m_Window, "makeFirstResponder:", m_K);
    CocoaStandInPostEvent(CocoaStandInKeyEvent(NSKeyDown, m_Window, "x", nullptr, 0));
    // (5, 5) lies in 'a', which gets the wheel although 'k' is first responder.
    CocoaStandInPostEvent(CocoaStandInScrollEvent(m_Window, NSMakePoint(5, 5), 2.0, 0));
    EXPECT_EQ((std::vector<std::string>{"k keyDown:", "a scrollWheel:"}), s_Log);
    // The three bytes are UTF-8 for a single character: EF 9C 82 carries the bits 1111 011100
    // 000010, which is 0xF702.
    const id event = CocoaStandInKeyEvent(NSKeyDown, m_Window, "\xef\x9c\x82", nullptr, NSFunctionKeyMask);
    EXPECT_EQ(1u, ObjCSend<NSUInteger>(ObjCSend(event, "characters"), "length"));
    EXPECT_EQ(0xF702, (ObjCSend<unsigned short, NSUInteger>(ObjCSend(event, "characters"), "characterAtIndex:", 0)));
}

TEST_F(NSEventDelivery, MovesEnterMoveInAndLeaveTrackingAreas)
{
    TrackEnterMoveAndExit(m_A);
    // This move is outside the area and logs nothing. The one to (10, 10) logs both an entry and a
    // move, (20, 10) only a move, and (90, 90) only the exit.
    Mouse(NSMouseMoved, 70, 70);
    Mouse(NSMouseMoved, 10, 10);
    Mouse(NSMouseMoved, 20, 10);
    Mouse(NSMouseMoved, 90, 90);
    EXPECT_EQ((std::vector<std::string>{"a mouseEntered:", "a mouseMoved:", "a mouseMoved:", "a mouseExited:"}),
              s_Log);
}

// A view that leaves the window while the pointer is over it is gone for the tracking: the next move sends it
// nothing (it may have been freed with its superview's release).
TEST_F(NSEventDelivery, AViewRemovedUnderThePointerGetsNoMoreTrackingEvents)
{
    TrackEnterMoveAndExit(m_A);
    Mouse(NSMouseMoved, 10, 10);
    ObjCSend<void>(m_A, "removeFromSuperview");
    // The superview held the last reference, so the pointer must not be used again.
    m_A = nil;
    // (12, 10) is still inside the removed view's old frame and (70, 70) is outside it, so neither
    // another move nor a late exit may show up.
    Mouse(NSMouseMoved, 12, 10);
    Mouse(NSMouseMoved, 70, 70);
    EXPECT_EQ((std::vector<std::string>{"a mouseEntered:", "a mouseMoved:"}), s_Log);
}

} // namespace
