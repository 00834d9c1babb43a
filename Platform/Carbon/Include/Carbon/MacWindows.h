#pragma once

// Windows of the Carbon stand-in: headless records of a window class, attributes, content bounds (16-bit global
// coordinates, origin at the top left of the main screen, y down), a title, visibility and a place in the one
// front-to-back window list of the process. Windows are CoreFoundation objects: CreateNewWindow hands the caller
// one reference; DisposeWindow makes the window invalid (it leaves the window list) and gives that reference
// back, so a window that someone still retains stays readable but is no longer valid. Each window has one
// graphics port. Nothing draws. Main thread only.

#include "Carbon/HIShape.h"
#include "CoreFoundation/CFString.h"

#include <stdint.h>

// The Mac rectangle and graphics port are shared with the plug-in library's stand-in (same guard).
#ifndef ZOLVA_STANDIN_MAC_RECT
#define ZOLVA_STANDIN_MAC_RECT
struct Rect
{
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};
struct OpaqueGrafPort;
typedef OpaqueGrafPort* GrafPtr;
#endif

struct OpaqueWindowPtr;
typedef struct OpaqueWindowPtr* WindowRef;
typedef WindowRef WindowPtr;
typedef GrafPtr CGrafPtr;
typedef uint32_t WindowClass;
typedef uint32_t WindowAttributes;
typedef uint16_t WindowRegionCode;

enum
{
    kAlertWindowClass = 1,
    kMovableAlertWindowClass = 2,
    kModalWindowClass = 3,
    kMovableModalWindowClass = 4,
    kFloatingWindowClass = 5,
    kDocumentWindowClass = 6,
    kUtilityWindowClass = 8,
    kHelpWindowClass = 10,
    kSheetWindowClass = 11,
    kToolbarWindowClass = 12,
    kPlainWindowClass = 13,
    kOverlayWindowClass = 14
};

enum
{
    kWindowStructureRgn = 32,
    kWindowContentRgn = 33
};

enum
{
    errInvalidWindowPtr = -5600,
    errInvalidWindowRef = -5600
};

#ifdef __cplusplus
extern "C" {
#endif

// A hidden window in front of all others; paramErr for no bounds or no out pointer.
OSStatus CreateNewWindow(WindowClass windowClass, WindowAttributes attributes, const Rect* contentBounds,
                         WindowRef* outWindow);
void DisposeWindow(WindowRef window);
Boolean IsValidWindowPtr(WindowRef window);
OSStatus GetWindowClass(WindowRef window, WindowClass* outClass);
OSStatus GetWindowAttributes(WindowRef window, WindowAttributes* outAttributes);
// Both regions answer the content bounds (the stand-in's windows have no frame).
OSStatus GetWindowBounds(WindowRef window, WindowRegionCode region, Rect* outBounds);
OSStatus SetWindowBounds(WindowRef window, WindowRegionCode region, const Rect* bounds);
void SizeWindow(WindowRef window, short width, short height, Boolean update);
// Moves the content's top left to the global point; front also brings the window in front of all others.
void MoveWindow(WindowRef window, short hGlobal, short vGlobal, Boolean front);
void ShowWindow(WindowRef window);
void HideWindow(WindowRef window);
Boolean IsWindowVisible(WindowRef window);
void BringToFront(WindowRef window);
// Brings the window to the front and activates it.
void SelectWindow(WindowRef window);
// The active window is the last one activated (deactivating it leaves none).
OSStatus ActivateWindow(WindowRef window, Boolean activate);
Boolean IsWindowActive(WindowRef window);
OSStatus SetWindowTitleWithCFString(WindowRef window, CFStringRef title);
// One reference for the caller.
OSStatus CopyWindowTitleAsCFString(WindowRef window, CFStringRef* outTitle);
// The frontmost visible window whose class is not a floating one (floating, utility, help, toolbar, overlay).
WindowRef FrontNonFloatingWindow(void);
WindowRef FrontWindow(void);
// The next window behind the given one (the frontmost for none) of the class, visible when asked; none.
WindowRef GetNextWindowOfClass(WindowRef window, WindowClass windowClass, Boolean mustBeVisible);
CGrafPtr GetWindowPort(WindowRef window);
WindowRef GetWindowFromPort(CGrafPtr port);
// The port's bounds in its own coordinates: (0, 0, content height, content width) unless a host moved the
// port's origin (CarbonStandInSetPortBounds). Answers the rectangle.
Rect* GetPortBounds(CGrafPtr port, Rect* outBounds);

#ifdef __cplusplus
}
#endif
