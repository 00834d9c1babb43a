#pragma once

// Settings and observations of the stand-in's headless windows, with no counterpart on the real platform. Called
// on the thread that uses the windows.

#include <Carbon/MacWindows.h>
#include <objc/objc.h>
#include <stdint.h>

// The size of the main screen (initially 1440 x 900 pixels).
extern "C" void CocoaStandInSetMainScreenSize(int width, int height);

// The pixel of a window's backing bitmap at (x, y) from the top left of its content area: 0xAARRGGBB,
// premultiplied; 0 outside the bitmap or for an object that is not a window.
extern "C" uint32_t CocoaStandInGetWindowPixel(id window, int x, int y);

// Writes a window's backing bitmap to a PNG file; false on failure.
extern "C" BOOL CocoaStandInSaveWindowPNG(id window, const char* path);

// Writes the Carbon window's content area as the screen shows it to a PNG file: white, then the Cocoa windows
// over that Carbon window (-initWithWindowRef:), then in front of each its visible child windows (and theirs after
// them), each at its place relative to the Carbon window's content and clipped to it. Windows that need display
// are displayed first, as at the end of an event-loop pass. Window alpha values are not applied. false for an
// invalid window or when the file cannot be written.
extern "C" BOOL CocoaStandInSaveCarbonWindowPNG(WindowRef window, const char* path);

// Presses the window's close button as a person would (-performClose:).
extern "C" void CocoaStandInPressCloseButton(id window);
