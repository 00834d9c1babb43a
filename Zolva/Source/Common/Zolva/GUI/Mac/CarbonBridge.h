#pragma once

// A Carbon window for code that needs one to draw into (hosted editors with Carbon views): a hidden child window
// of the Cocoa window that holds a framework view, kept at that view's size and screen position by the caller;
// and the conversion of CoreFoundation strings. GUI thread only.

#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/GUI/Core/NativeTypes.h"

#include <Carbon/MacWindows.h>

namespace Zolva {
namespace GUI {

// The string in UTF-8; false (and "") when there is no string or it cannot be converted.
bool CFStringToString(CFStringRef string, Core::CCharString& result);
// The Carbon face of the window; none for none.
WindowRef GetWindowRef(NSWindow* window);
// A hidden Carbon window of the class of the view's window, of the size (each side clamped to 0..32767), wrapped
// in a Cocoa window that is a child of the view's window, ordered above it. The caller owns the wrapper (one
// reference); none for no view or a view outside any window.
NSWindow* CreateCarbonChildWindow(NSView* view, const Core::C2DSize& size);
// Gives the Carbon window of the wrapper the view's size and puts it at the view's screen position, in front.
void FitCarbonWindowToView(NSWindow* carbonWindow, NSView* view);

} // namespace GUI
} // namespace Zolva
