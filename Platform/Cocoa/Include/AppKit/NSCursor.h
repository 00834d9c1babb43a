#pragma once

#include "Foundation/NSObject.h"

// A mouse cursor. The standard cursors (+arrowCursor, +IBeamCursor, +pointingHandCursor, +crosshairCursor,
// +resizeUpCursor, +resizeLeftRightCursor, +resizeUpDownCursor, +operationNotAllowedCursor, +openHandCursor) are one
// shared object each, never freed; -init makes a cursor of no standard kind. +currentCursor answers the cursor
// last sent -set (the arrow at first). The stand-in shows no pointer: CocoaStandInCursorName tells which standard
// cursor an object is.
struct NSCursor : NSObject
{
};

// The selector name of the standard cursor ("arrowCursor", ...), "" for another cursor, null for an object that
// is not a cursor.
extern "C" const char* CocoaStandInCursorName(id cursor);
