#pragma once

#include "AppKit/NSView.h"

// A headless window on the main screen; screen coordinates have their origin at the bottom left of the screen.
// Answers +/-contentRectForFrameRect:(styleMask:), +/-frameRectForContentRect:(styleMask:) (a titled window has
// a 22-pixel title bar above its content), -initWithContentRect:styleMask:backing:defer:, -frame,
// -setFrame:display:, -setFrameOrigin:, -setFrameTopLeftPoint:, -setContentSize:, -contentView,
// -setContentView:, -styleMask, -orderFront:, -orderOut:, -makeKeyAndOrderFront:, -isVisible, -makeKeyWindow
// (only when -canBecomeKeyWindow, which answers YES for titled windows; the old key window gets
// -resignKeyWindow, this one -becomeKeyWindow), -isKeyWindow, -close, -setReleasedWhenClosed: (default YES),
// -isReleasedWhenClosed, -setAlphaValue:, -alphaValue, -setTitle:, -title, -setLevel:, -level, -parentWindow,
// -addChildWindow:ordered:, -removeChildWindow:, -childWindows, -firstResponder (the window itself when no view
// is), -makeFirstResponder:, -convertScreenToBase:, -convertBaseToScreen:, -display, -displayIfNeeded, -center,
// -setAutorecalculatesKeyViewLoop:, -recalculateKeyViewLoop, -standardWindowButton: (views standing for the
// close, miniaturise and zoom buttons 0, 1, 2 of a titled window; nil otherwise), -performClose: (nothing without
// a close button; else -windowShouldClose: when the window answers it, then -close), -sendEvent: (see
// CocoaStandIn/Events.h), -setDefaultButtonCell: (retained; nil clears), -defaultButtonCell, -windowNumber,
// -orderWindow:relativeTo: (0 orders out, anything else orders in), -update, -setHasShadow:, -hasShadow,
// -setExcludedFromWindowsMenu:, -isExcludedFromWindowsMenu. NSPanel is a subclass with nothing of its own.
//
// Every window has a Carbon face (-windowRef): a document-class window of the Carbon stand-in that follows the
// window's content bounds, title and visibility and comes to the front when the window is ordered in.
// -initWithWindowRef: makes a borderless window over an existing Carbon window, with its bounds, title and
// visibility; it does not retain the Carbon window but releases it at deallocation (retain it first). Changes made
// through Carbon calls are not read back.
//
// Each window has a 32-bit backing bitmap of its content size (little-endian, premultiplied alpha first,
// white when nothing drew). -display and -displayIfNeeded (also sent to a view) clear the area to draw and send
// -lockFocus, -drawRect: and -unlockFocus to the views that need it, back to front, each with the current
// NSGraphicsContext on a window context over the bitmap (not of bitmap type, origin at the bottom left of the
// view, y up unless the view is flipped), clipped to the view and the area. Frame changes post NSWindowDidResizeNotification and
// NSWindowDidMoveNotification; -close posts NSWindowWillCloseNotification, orders the window out, leaves its
// parent and releases it when it is released when closed; -makeFirstResponder: keeps the window alive until it
// returns, so a responder that closes the window as it resigns does not free it under the call.
struct NSWindow : NSObject
{
};

enum
{
    NSBorderlessWindowMask = 0,
    NSTitledWindowMask = 1,
    NSClosableWindowMask = 2,
    NSMiniaturizableWindowMask = 4,
    NSResizableWindowMask = 8,
    NSUtilityWindowMask = 16
};

enum
{
    NSBackingStoreBuffered = 2
};

extern "C" NSString* NSWindowDidResizeNotification;
extern "C" NSString* NSWindowDidMoveNotification;
extern "C" NSString* NSWindowWillCloseNotification;
// Posted by -update, which the stand-in's windows get only when a caller sends it (there is no event loop).
extern "C" NSString* NSWindowDidUpdateNotification;
