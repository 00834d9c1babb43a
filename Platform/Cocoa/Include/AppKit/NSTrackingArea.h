#pragma once

#include "Foundation/NSGeometry.h"
#include "Foundation/NSObject.h"

// A rectangle of a view whose owner hears the pointer entering, moving in and leaving it:
// -initWithRect:options:owner:userInfo: (the owner is not retained), -rect, -options, -owner. Views answer
// -addTrackingArea: (retains it), -removeTrackingArea: and -trackingAreas. With NSTrackingInVisibleRect the
// rectangle is the view's visible part, whatever -rect says.
struct NSTrackingArea : NSObject
{
};

typedef unsigned long NSTrackingAreaOptions;
enum
{
    NSTrackingMouseEnteredAndExited = 0x01,
    NSTrackingMouseMoved = 0x02,
    NSTrackingCursorUpdate = 0x04,
    NSTrackingActiveWhenFirstResponder = 0x10,
    NSTrackingActiveInKeyWindow = 0x20,
    NSTrackingActiveInActiveApp = 0x40,
    NSTrackingActiveAlways = 0x80,
    NSTrackingAssumeInside = 0x100,
    NSTrackingInVisibleRect = 0x200,
    NSTrackingEnabledDuringMouseDrag = 0x400
};
