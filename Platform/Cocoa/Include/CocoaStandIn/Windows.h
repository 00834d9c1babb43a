#pragma once

// Settings and observations of the stand-in's headless windows, with no counterpart on the real platform. Called
// on the thread that uses the windows.

#include <objc/objc.h>
#include <stdint.h>

// The size of the main screen (initially 1440 x 900 pixels).
extern "C" void CocoaStandInSetMainScreenSize(int width, int height);

// The pixel of a window's backing bitmap at (x, y) from the top left of its content area: 0xAARRGGBB,
// premultiplied; 0 outside the bitmap or for an object that is not a window.
extern "C" uint32_t CocoaStandInGetWindowPixel(id window, int x, int y);

// Writes a window's backing bitmap to a PNG file; false on failure.
extern "C" BOOL CocoaStandInSaveWindowPNG(id window, const char* path);

// Presses the window's close button as a person would (-performClose:).
extern "C" void CocoaStandInPressCloseButton(id window);
