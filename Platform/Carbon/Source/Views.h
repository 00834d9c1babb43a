#pragma once

// Between the window and view parts of the Carbon stand-in (not part of its interface).

#include "Carbon/MacWindows.h"

namespace CarbonStandIn {

// Frees the views of a window object that is being freed.
void DropWindowViews(WindowRef window);
// Whether the window is valid (IsValidWindowPtr without a message).
bool IsWindowValid(WindowRef window);

} // namespace CarbonStandIn
