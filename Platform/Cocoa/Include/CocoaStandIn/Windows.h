#pragma once

// Settings and observations of the stand-in's headless windows, with no counterpart on the real platform. Called
// on the thread that uses the windows.

#include <Carbon/MacWindows.h>
#include <Foundation/NSGeometry.h>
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

// An outside backing of a window (a window system showing the bitmap): told when drawing changed pixels of the
// window's backing bitmap, and when the window goes away. The callbacks run on the thread that draws or releases
// the window, inside the stand-in's call: they read the bitmap and must not release the window.
struct CocoaStandInWindowBacking
{
    // The rectangle (from the top left of the content area) whose pixels changed; after a resize, the whole
    // bitmap at its new size.
    void (*m_Changed)(void* info, int left, int top, int width, int height);
    // The window is being deallocated: the backing lets go of it.
    void (*m_Gone)(void* info);
    void* m_Info;
};
// Sets the window's backing (copied; null removes it). A window has at most one.
extern "C" void CocoaStandInSetWindowBacking(id window, const struct CocoaStandInWindowBacking* backing);
// The window's backing bitmap (rows from the top, 0xAARRGGBB premultiplied, width pixels a row) and its size;
// null (and 0 x 0) for an object that is not a window or an empty bitmap. Valid until the window resizes or goes.
extern "C" const uint32_t* CocoaStandInGetWindowPixels(id window, int* width, int* height);

// A window system's own way of running what the stand-in otherwise takes from scripted answers (see
// CocoaStandIn/Modal.h): a menu tracked for a view and a modal run that has no scripted step left. Each hook
// answers NO when the view's or window's window is not its own; the stand-in then goes on as without it. GUI
// thread only.
struct CocoaStandInInteraction
{
    // Tracks the menu for the view (the rectangle in the view's coordinates) with the person: YES and the chosen
    // item in *chosen (nil: dismissed) when it did.
    BOOL (*m_TrackMenu)(void* info, id menu, id view, NSRect rect, id* chosen);
    // Waits a short while for input to the modal window and delivers it; YES while the run can go on waiting.
    BOOL (*m_PumpModal)(void* info, id window);
    void* m_Info;
};
// Installs the hooks (copied; null removes them).
extern "C" void CocoaStandInSetInteraction(const struct CocoaStandInInteraction* interaction);
