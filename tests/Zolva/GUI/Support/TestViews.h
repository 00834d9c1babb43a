#pragma once

// Native test objects for the GUI toolkit's tests: views and windows of the Cocoa stand-in, and view classes
// built at run time that paint a colour or answer the resize extension.

#include <AppKit/AppKit.h>
#include <CocoaStandIn/Events.h>
#include <CocoaStandIn/MessageSend.h>
#include <CocoaStandIn/Windows.h>

namespace TestViews {

// A new plain view (retain count 1) with the Cocoa frame.
id NewView(NSRect frame);
// A new view of the class that fills its bounds with the colour (0xRRGGBB) when drawn.
id NewPaintingView(NSRect frame, unsigned rgb);
// A new view answering vxnExtShouldNotMoveWhileResize with the answer.
id NewResizeAwareView(NSRect frame, bool shouldNotMove);
// A new borderless window (released when closed) with the Cocoa content rectangle; its content view is a plain
// view.
id NewWindow(NSRect content, NSUInteger style = NSBorderlessWindowMask);
NSRect Frame(id object);
// Number of drawRect: messages the painting views received.
int PaintCount();

} // namespace TestViews
