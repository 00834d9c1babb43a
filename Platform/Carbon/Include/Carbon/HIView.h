#pragma once

// Views of the Carbon stand-in's windows: every window has a root view (its content, at the content size) that
// holds the views made in it. A view has a frame in its parent's coordinates and a visibility; views live as long
// as their window object. Nothing draws. Main thread only.

#include "Carbon/MacWindows.h"
#include "CoreGraphics/CGGeometry.h"

struct OpaqueControlRef;
typedef struct OpaqueControlRef* ControlRef;
typedef ControlRef HIViewRef;

enum
{
    errUnknownControl = -30584
};

#ifdef __cplusplus
extern "C" {
#endif

// The window's root view; none for an invalid window.
HIViewRef HIViewGetRoot(WindowRef window);
// A new visible view of the bounds (in the window's content coordinates) in the window's root view; paramErr for
// an invalid window or no out pointer. `features` are not read.
OSStatus CreateUserPaneControl(WindowRef window, const Rect* boundsRect, uint32_t features, ControlRef* outControl);
OSStatus HIViewGetFrame(HIViewRef view, HIRect* outRect);
OSStatus HIViewSetFrame(HIViewRef view, const HIRect* rect);
OSStatus HIViewSetVisible(HIViewRef view, Boolean visible);
Boolean HIViewIsVisible(HIViewRef view);
// The window of the view; none for an unknown view.
WindowRef HIViewGetWindow(HIViewRef view);

#ifdef __cplusplus
}
#endif
