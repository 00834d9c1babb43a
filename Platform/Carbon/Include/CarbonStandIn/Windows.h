#pragma once

// Settings and observations of the Carbon stand-in's windows, with no counterpart on the real platform.

#include "Carbon/MacWindows.h"

#ifdef __cplusplus
extern "C" {
#endif

// Gives the port bounds of its own (a host that scrolls its port's origin); none goes back to the content's.
void CarbonStandInSetPortBounds(CGrafPtr port, const Rect* bounds);
// Makes CopyWindowTitleAsCFString of the window fail (as for a window whose title cannot be read).
void CarbonStandInSetTitleUnreadable(WindowRef window, Boolean unreadable);
// The number of valid windows in the window list.
long CarbonStandInWindowCount(void);

#ifdef __cplusplus
}
#endif
