/*
 * Checks how views own and stack their subviews, convert points between plain and flipped
 * coordinates, find the view under a point and remember what needs redrawing. Each test builds its
 * views with NewView, owns them and releases them itself. The helpers Count and Subview read the
 * subview array inside a pool of their own, because the tests here have none.
 */
#include "CocoaTestObjects.h"

#include <AppKit/AppKit.h>
#include <CocoaStandIn/MessageSend.h>

#include <gtest/gtest.h>

namespace {

// The caller owns the view. The flipped class only overrides isFlipped, and it is registered on
// the first call, whichever kind of view that call asks for, and then reused.
id NewView(NSRect frame, bool flipped = false)
{
    static Class s_Flipped = [] {
        Class cls = objc_allocateClassPair(objc_getClass("NSView"), "NSViewTest_Flipped", 0);
        class_addMethod(cls, sel_registerName("isFlipped"), ObjCMethod(+[](id, SEL) -> BOOL { return YES; }), "C@:");
        objc_registerClassPair(cls);
        return cls;
    }();
    return ObjCSend<id, NSRect>(ObjCSend(flipped ? s_Flipped : objc_getClass("NSView"), "alloc"), "initWithFrame:",
                                frame);
}

// The pool ends with the call, so no array left over from here can hold on to views and upset the
// retain counts the tests compare.
NSUInteger Count(id view)
{
    CocoaTestPool pool;
    return ObjCSend<NSUInteger>(ObjCSend(view, "subviews"), "count");
}

// Index 0 is the rearmost view and the last index the frontmost. The result is not retained for
// the caller and stays valid through its superview.
id Subview(id view, NSUInteger index)
{
    CocoaTestPool pool;
    return ObjCSend<id, NSUInteger>(ObjCSend(view, "subviews"), "objectAtIndex:", index);
}

TEST(NSView, SuperviewRetainsItsSubviewsInStackingOrder)
{
    const id parent = NewView(NSMakeRect(0, 0, 100, 100));
    const id a = NewView(NSMakeRect(0, 0, 10, 10));
    const id b = NewView(NSMakeRect(0, 0, 10, 10));
    const id c = NewView(NSMakeRect(0, 0, 10, 10));
    for (id v : {a, b, c})
    {
        ObjCSend<void, id>(parent, "addSubview:", v);
        // One reference comes from alloc and one from the superview. The release below leaves the
        // superview as the only owner.
        EXPECT_EQ(2u, (ObjCSend<NSUInteger>(v, "retainCount")));
        ObjCSend<void>(v, "release");
    }
    EXPECT_EQ(3u, Count(parent));
    EXPECT_EQ(parent, ObjCSend(a, "superview"));
    // a to the front, then c just above b's place below it.
    ObjCSend<void, id, NSWindowOrderingMode, id>(parent, "addSubview:positioned:relativeTo:", a, NSWindowAbove, nil);
    // The order started as a, b, c. Moving a to the front makes it b, c, a, and placing c below b
    // then makes it c, b, a.
    EXPECT_EQ(a, Subview(parent, 2));
    ObjCSend<void, id, NSWindowOrderingMode, id>(parent, "addSubview:positioned:relativeTo:", c, NSWindowBelow, b);
    EXPECT_EQ(c, Subview(parent, 0));
    EXPECT_EQ(b, Subview(parent, 1));
    // Removal drops the superview's reference, which is the last one, so the test takes its own to
    // be able to look at b afterwards.
    ObjCSend(b, "retain");
    ObjCSend<void>(b, "removeFromSuperview");
    EXPECT_EQ(nil, ObjCSend(b, "superview"));
    EXPECT_EQ(1u, (ObjCSend<NSUInteger>(b, "retainCount")));
    ObjCSend<void>(b, "release");
    ObjCSend<void>(parent, "release");
}

TEST(NSView, PointsConvertThroughPlainAndFlippedAncestors)
{
    const id root = NewView(NSMakeRect(0, 0, 200, 100));
    // Covers x from 20 to 120 and y from 10 to 90 in the root.
    const id flipped = NewView(NSMakeRect(20, 10, 100, 80), true);
    const id inner = NewView(NSMakeRect(5, 10, 30, 20));
    ObjCSend<void, id>(root, "addSubview:", flipped);
    ObjCSend<void, id>(flipped, "addSubview:", inner);
    // (0, 0) of the flipped view is its top left: root y = 10 + 80.
    NSPoint p = ObjCSend<NSPoint, NSPoint, id>(flipped, "convertPoint:toView:", NSMakePoint(0, 0), root);
    EXPECT_EQ(20, p.x);
    EXPECT_EQ(90, p.y);
    // The plain view inside the flipped one: its frame's origin is its top left in the flipped view, so its
    // own (0, 0), the bottom left, lies at flipped y = 30, root y = 90 - 30 = 60.
    p = ObjCSend<NSPoint, NSPoint, id>(inner, "convertPoint:toView:", NSMakePoint(0, 0), root);
    // Flipping changes only y, so x is the sum of the two frame origins: 20 + 5 = 25.
    EXPECT_EQ(25, p.x);
    EXPECT_EQ(60, p.y);
    const NSPoint back = ObjCSend<NSPoint, NSPoint, id>(inner, "convertPoint:fromView:", p, root);
    EXPECT_EQ(0, back.x);
    EXPECT_EQ(0, back.y);
    // hitTest: takes a point of the superview and answers the frontmost view under it.
    EXPECT_EQ(inner, (ObjCSend<id, NSPoint>(root, "hitTest:", NSMakePoint(26, 61))));
    // In the flipped view (110, 20) is x = 110 - 20 = 90 and y = 90 - 20 = 70, outside the inner
    // view but within 100 by 80. The point (5, 5) misses the flipped view, and (205, 5) lies
    // beyond the root's width of 200.
    EXPECT_EQ(flipped, (ObjCSend<id, NSPoint>(root, "hitTest:", NSMakePoint(110, 20))));
    EXPECT_EQ(root, (ObjCSend<id, NSPoint>(root, "hitTest:", NSMakePoint(5, 5))));
    EXPECT_EQ(nil, (ObjCSend<id, NSPoint>(root, "hitTest:", NSMakePoint(205, 5))));
    // Hiding a view takes its whole subtree out of hit testing, yet the inner view's own flag
    // stays unset.
    ObjCSend<void, BOOL>(flipped, "setHidden:", YES);
    EXPECT_TRUE((ObjCSend<BOOL>(inner, "isHiddenOrHasHiddenAncestor")));
    EXPECT_FALSE((ObjCSend<BOOL>(inner, "isHidden")));
    // Before the hiding this point hit the inner view: in flipped coordinates it is (6, 90 - 61 =
    // 29), inside x 5 to 35 and y 10 to 30. Now the root itself answers.
    EXPECT_EQ(root, (ObjCSend<id, NSPoint>(root, "hitTest:", NSMakePoint(26, 61))));
    ObjCSend<void>(inner, "release");
    ObjCSend<void>(flipped, "release");
    ObjCSend<void>(root, "release");
}

TEST(NSView, NeedsDisplayCollectsInvalidatedParts)
{
    const id view = NewView(NSMakeRect(0, 0, 50, 50));
    EXPECT_FALSE((ObjCSend<BOOL>(view, "needsDisplay")));
    // The rectangle starts at 60, past the view's size of 50, so nothing is left of it to redraw
    // and the view stays unmarked.
    ObjCSend<void, NSRect>(view, "setNeedsDisplayInRect:", NSMakeRect(60, 60, 5, 5)); // outside
    EXPECT_FALSE((ObjCSend<BOOL>(view, "needsDisplay")));
    ObjCSend<void, NSRect>(view, "setNeedsDisplayInRect:", NSMakeRect(1, 1, 5, 5));
    EXPECT_TRUE((ObjCSend<BOOL>(view, "needsDisplay")));
    // Passing NO discards the parts collected so far, without any drawing.
    ObjCSend<void, BOOL>(view, "setNeedsDisplay:", NO);
    EXPECT_FALSE((ObjCSend<BOOL>(view, "needsDisplay")));
    ObjCSend<void>(view, "release");
}

} // namespace
