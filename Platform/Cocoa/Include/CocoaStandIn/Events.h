#pragma once

// Input for the stand-in's headless windows, with no counterpart on the real platform: tests make events and
// inject them as the window server would. GUI thread only.

#include <Foundation/NSGeometry.h>
#include <objc/objc.h>

// New autoreleased events for the window. Mouse events: the location in the window's base coordinates (origin
// at the bottom left of the frame). Key events: the characters as UTF-8 (U+F700 and up for the function keys).
extern "C" id CocoaStandInMouseEvent(unsigned long type, id window, NSPoint locationInWindow,
                                     unsigned long modifierFlags, long clickCount);
extern "C" id CocoaStandInKeyEvent(unsigned long type, id window, const char* characters,
                                   const char* charactersIgnoringModifiers, unsigned long modifierFlags);
extern "C" id CocoaStandInScrollEvent(id window, NSPoint locationInWindow, double deltaY,
                                      unsigned long modifierFlags);

// Delivers the event as the application does, through the window's -sendEvent:: a press goes to the view that
// -hitTest: answers (the window becomes key if it can, and the view first responder if it accepts), drags and
// the release to the view that got the press, the wheel to the view under the pointer, keys and flag changes to
// the first responder (a key press with Command is first offered to the content view's -performKeyEquivalent:,
// which asks its subviews front to back, and goes no further when a view answers YES); moves and drags send -mouseEntered:, -mouseMoved: (moves only) and -mouseExited: to the
// owners of the tracking areas the pointer enters, moves in and leaves. Views pass messages they do not handle
// to their superview, the content view to its window, which ignores them.
extern "C" void CocoaStandInPostEvent(id event);
