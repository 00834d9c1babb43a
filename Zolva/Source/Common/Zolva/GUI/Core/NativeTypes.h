#pragma once

// The native objects the GUI toolkit works with on the Mac: views and windows of the application framework, and the
// object runtime's handles (objects, classes, selectors) with the few value types that native messages carry. Only
// their pointers and values cross the toolkit's headers; each is declared as the platform declares it, so that a
// header names them without including the platform's headers (only the Mac layer and the sources that talk to the
// platform include those).

struct NSView;
struct NSWindow;
struct NSMenu;
struct NSEvent;
struct CGPoint;

typedef struct objc_object* id;
typedef struct objc_class* Class;
typedef const struct objc_selector* SEL;
typedef unsigned char BOOL;
typedef long NSInteger;
typedef CGPoint NSPoint;
