/*
 * Registers tool tip rectangles on views and looks up points in them: the matching rectangle's
 * owner is asked for the text, and that text is compared. Owners come from a class built at run
 * time whose method answers with the C string handed over as user data and notes its arguments in
 * s_Request. Add makes a registration and Shown makes the lookup. s_Request changes only when such
 * an owner is asked, so it has to be read straight after the lookup it belongs to.
 */
#include "CocoaTestObjects.h"

#include <AppKit/AppKit.h>
#include <CocoaStandIn/MessageSend.h>
#include <CocoaStandIn/ToolTips.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// What the owner was asked last.
struct SRequest
{
    // The starting values differ from what the first lookup is checked against, so a lookup that
    // never reached the owner cannot pass as one that did.
    id m_View = nil;
    NSToolTipTag m_Tag = 0;
    NSPoint m_Point = NSMakePoint(-1, -1);
    void* m_UserData = nullptr;
};
SRequest s_Request;

// An owner that answers with the text its user data points to.
id NewOwner()
{
    // Built once per process, because the runtime refuses a second class of the same name.
    static Class s_Class = [] {
        Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSViewToolTipsTest_Owner", 0);
        // The type string must follow the function's signature: object result, self, selector,
        // view, tag as a long, point, then the user data pointer.
        class_addMethod(cls, sel_registerName("view:stringForToolTip:point:userData:"),
                        ObjCMethod(+[](id, SEL, id view, NSToolTipTag tag, NSPoint point, void* data) -> id {
                            s_Request = SRequest{view, tag, point, data};
                            const id text = ObjCSend<id, const char*>(ObjCSend(objc_getClass("NSString"), "alloc"),
                                                                      "initWithUTF8String:",
                                                                      static_cast<const char*>(data));
                            // The text is autoreleased, so callers need a pool in place while they
                            // use it.
                            return ObjCSend(text, "autorelease");
                        }),
                        "@@:@l" COCOA_STANDIN_POINT_ENCODING "^v");
        objc_registerClassPair(cls);
        return cls;
    }();
    return ObjCSend(ObjCSend(s_Class, "alloc"), "init");
}

std::string Shown(id view, double x, double y)
{
    // No text at all becomes "(none)", which lets the tests compare both outcomes as strings.
    const id text = CocoaStandInToolTipAt(view, NSMakePoint(x, y));
    return text ? ObjCSend<const char*>(text, "UTF8String") : "(none)";
}

NSToolTipTag Add(id view, NSRect rect, id owner, const char* text)
{
    // The view is given the bare pointer, and the owner reads it at lookup time, so the text must
    // outlive the registration. String literals do.
    return ObjCSend<NSToolTipTag, NSRect, id, void*>(view, "addToolTipRect:owner:userData:", rect, owner,
                                                     const_cast<char*>(text));
}

TEST(NSViewToolTips, TheRectangleUnderThePointerAsksItsOwnerAndTheLastRegisteredWins)
{
    CocoaTestPool pool;
    const id view = NewTestView("NSView", NSMakeRect(0, 0, 100, 100));
    const id owner = NewOwner();
    // The two rectangles overlap from 20 to 30 on both axes, so (25, 25) lies in both and the
    // later registration has to answer.
    const NSToolTipTag first = Add(view, NSMakeRect(10, 10, 20, 20), owner, "first");
    const NSToolTipTag second = Add(view, NSMakeRect(20, 20, 20, 20), owner, "second");
    EXPECT_NE(0, first);
    EXPECT_NE(first, second);

    // The point is the rectangle's own origin: left and bottom edges count as inside.
    EXPECT_EQ("first", Shown(view, 10, 10));
    EXPECT_EQ(view, s_Request.m_View);
    EXPECT_EQ(first, s_Request.m_Tag);
    EXPECT_EQ(10.0, s_Request.m_Point.x);
    EXPECT_EQ("second", Shown(view, 25, 25));
    EXPECT_EQ(second, s_Request.m_Tag);
    // Right and top edges are outside.
    EXPECT_EQ("(none)", Shown(view, 40, 25));
    EXPECT_EQ("(none)", Shown(view, 5, 5));

    NSRect rects[4];
    NSInteger tags[4];
    // The rectangles come back in the order of registration, so index 0 is the first one.
    ASSERT_EQ(2u, CocoaStandInGetToolTipRects(view, rects, tags, 4));
    EXPECT_EQ(first, tags[0]);
    EXPECT_EQ(20.0, rects[1].origin.x);

    ObjCSend<void, NSToolTipTag>(view, "removeToolTip:", second);
    // A tag that was not handed out is ignored, and the first rectangle still answers below.
    ObjCSend<void, NSToolTipTag>(view, "removeToolTip:", 12345);
    EXPECT_EQ("first", Shown(view, 25, 25));
    ObjCSend<void>(view, "removeAllToolTips");
    EXPECT_EQ(0u, CocoaStandInGetToolTipRects(view, nullptr, nullptr, 0));
    EXPECT_EQ("(none)", Shown(view, 25, 25));

    ObjCSend<void>(view, "release");
    ObjCSend<void>(owner, "release");
}

TEST(NSViewToolTips, HiddenViewsAndOwnersThatDoNotAnswerShowNothing)
{
    CocoaTestPool pool;
    const id parent = NewTestView("NSView", NSMakeRect(0, 0, 100, 100));
    const id view = NewTestView("NSView", NSMakeRect(0, 0, 50, 50));
    ObjCSend<void, id>(parent, "addSubview:", view);
    const id owner = NewOwner();
    Add(view, NSMakeRect(0, 0, 50, 50), owner, "tip");
    EXPECT_EQ("tip", Shown(view, 1, 1));
    // Only the parent is hidden; the view's own flag stays as it was, so the lookup has to
    // consider ancestors.
    ObjCSend<void, BOOL>(parent, "setHidden:", YES);
    EXPECT_EQ("(none)", Shown(view, 1, 1));
    ObjCSend<void, BOOL>(parent, "setHidden:", NO);

    // An owner that does not answer the question shows nothing (and says so on the standard error).
    const id plain = ObjCSend(ObjCSend(objc_getClass("NSObject"), "alloc"), "init");
    const id other = NewTestView("NSView", NSMakeRect(0, 0, 50, 50));
    Add(other, NSMakeRect(0, 0, 50, 50), plain, "never");
    EXPECT_EQ("(none)", Shown(other, 1, 1));
    ObjCSend<void>(other, "release");
    ObjCSend<void>(plain, "release");

    ObjCSend<void>(view, "release");
    ObjCSend<void>(parent, "release");
    ObjCSend<void>(owner, "release");
}

} // namespace
