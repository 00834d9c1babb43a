#pragma once

// The native views, windows, menus and events that the GUI's interfaces hand around (GUI/Core/NativeTypes.h),
// complete: code that passes them to the Mac layer's operations, which take the object runtime's objects, includes
// this header and calls the platform through those operations only.

#include <AppKit/NSEvent.h>
#include <AppKit/NSMenu.h>
#include <AppKit/NSView.h>
#include <AppKit/NSWindow.h>
