#pragma once

#include "Foundation/NSGeometry.h"
#include "Foundation/NSNotification.h"

// A headless view. Answers -initWithFrame:, -frame, -setFrame:, -setFrameOrigin:, -setFrameSize:, -bounds,
// -superview, -subviews (autoreleased array), -window, -addSubview:, -addSubview:positioned:relativeTo:
// (NSWindowAbove 1, NSWindowBelow -1; nil places at the top or the bottom), -removeFromSuperview, -isFlipped
// (NO), -isOpaque (NO), -setHidden:, -isHidden, -isHiddenOrHasHiddenAncestor, -setNeedsDisplay:,
// -setNeedsDisplayInRect:, -needsDisplay, -display, -displayIfNeeded, -drawRect: (draws nothing), -lockFocus and
// -unlockFocus (nothing: the window sets the drawing context up around -drawRect:), -hitTest: (a
// point in the superview's coordinates), -convertPoint:fromView:, -convertPoint:toView: (nil: the window's base
// coordinates), -convertRect:toView:, -viewDidMoveToWindow (nothing), -willRemoveSubview: (nothing; sent to the
// superview before a subview leaves it), -acceptsFirstResponder (NO),
// -becomeFirstResponder and -resignFirstResponder (YES), -setPostsFrameChangedNotifications:,
// -postsFrameChangedNotifications, -setAutoresizesSubviews: and -autoresizesSubviews (kept only: subviews are never
// resized), -performKeyEquivalent: (asks the subviews, front to back; NO when none handles the event). A superview retains its subviews; a view added to a window's tree learns its
// window and gets -viewDidMoveToWindow. Changing the frame posts NSViewFrameDidChangeNotification when enabled
// (the default). Only views of a window draw (see NSWindow).
// Tooltips: -addToolTipRect:owner:userData: (the rectangle in the view's coordinates; answers a new tag, never 0;
// the owner is not retained and must answer -view:stringForToolTip:point:userData:), -removeToolTip: (with the
// tag; an unknown tag does nothing) and -removeAllToolTips. A view's rectangles go with it. The pointer resting in
// a view is a stand-in call (see CocoaStandIn/ToolTips.h).
struct NSView : NSObject
{
};

typedef NSInteger NSToolTipTag;

enum
{
    NSWindowBelow = -1,
    NSWindowOut = 0,
    NSWindowAbove = 1
};
typedef long NSWindowOrderingMode;

extern "C" NSString* NSViewFrameDidChangeNotification;
