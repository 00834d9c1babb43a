#pragma once

#include "Foundation/NSGeometry.h"
#include "Foundation/NSString.h"

// An input event: -type, -modifierFlags, -locationInWindow (the window's base coordinates), -window,
// -characters, -charactersIgnoringModifiers, -clickCount, -deltaX, -deltaY, -keyCode; +mouseLocation (the
// pointer in screen coordinates, where the last injected mouse event put it). Events are made and delivered by
// the stand-in's injection calls (CocoaStandIn/Events.h).
struct NSEvent : NSObject
{
};

typedef unsigned long NSEventType;
enum
{
    NSLeftMouseDown = 1,
    NSLeftMouseUp = 2,
    NSRightMouseDown = 3,
    NSRightMouseUp = 4,
    NSMouseMoved = 5,
    NSLeftMouseDragged = 6,
    NSRightMouseDragged = 7,
    NSMouseEntered = 8,
    NSMouseExited = 9,
    NSKeyDown = 10,
    NSKeyUp = 11,
    NSFlagsChanged = 12,
    NSScrollWheel = 22,
    NSOtherMouseDown = 25,
    NSOtherMouseUp = 26,
    NSOtherMouseDragged = 27
};

enum
{
    NSShiftKeyMask = 1ul << 17,
    NSControlKeyMask = 1ul << 18,
    NSAlternateKeyMask = 1ul << 19,
    NSCommandKeyMask = 1ul << 20,
    NSFunctionKeyMask = 1ul << 23
};
