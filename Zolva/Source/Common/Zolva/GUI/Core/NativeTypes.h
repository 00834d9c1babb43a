#pragma once

// The native objects the GUI toolkit works with on the Mac: views and windows of the application framework.
// Only their pointers cross the toolkit's interfaces.

struct NSView;
struct NSWindow;
