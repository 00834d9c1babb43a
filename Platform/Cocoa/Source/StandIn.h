#pragma once

// Shared helpers of the Cocoa stand-in's implementation (not part of its interface).

#include "CocoaStandIn/MessageSend.h"
#include "Foundation/NSGeometry.h"
#include "Foundation/NSObjCRuntime.h"

#include <functional>
#include <vector>

#include <cstddef>

namespace CocoaStandIn {

// Registers every class of the stand-in with the object runtime, once per process (thread-safe). Runs when the
// library is loaded; the entry points call it again in case they run first.
void RegisterClasses();

// Registration of each class, in dependency order; called by RegisterClasses only.
void RegisterNSObject();
void RegisterNSString();
void RegisterNSArray();
void RegisterNSAutoreleasePool();
void RegisterNSNotificationCenter();
void RegisterNSColor();
void RegisterNSGraphicsContext();
void RegisterNSScreen();
void RegisterNSApplication();
void RegisterNSThread();
void RegisterNSEvent();
void RegisterNSTrackingArea();
void RegisterNSView();
void RegisterNSWindow();

// Prints "Cocoa stand-in: <message>" and a new line on the standard error.
void Report(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// The address of an instance variable, at an offset taken once from the registered class.
inline void* IvarAddress(id object, std::ptrdiff_t offset)
{
    return reinterpret_cast<char*>(object) + offset;
}
std::ptrdiff_t IvarOffset(Class cls, const char* name);

// The C++ state object an instance keeps in a pointer-sized instance variable at the offset.
template <class T>
T*& StateOf(id object, std::ptrdiff_t offset)
{
    return *static_cast<T**>(IvarAddress(object, offset));
}

// Adds an instance variable sized and aligned for T.
template <class T>
bool AddIvar(Class cls, const char* name, const char* type)
{
    unsigned char alignment = 0;
    while ((std::size_t(1) << alignment) < alignof(T))
        ++alignment;
    return class_addIvar(cls, name, sizeof(T), alignment, type);
}

// The root class's -dealloc: frees the object's memory. Subclasses free their own state first, then call it.
void DeallocObject(id self);

// A new string holding a copy of the UTF-8 text; retain count 1 (the caller releases it). Null for invalid
// UTF-8.
id NewString(const char* utf8);
// True when both are strings of the same UTF-8 text (or both nil).
bool StringsEqual(id a, id b);

// A new array retaining the given objects; retain count 1.
id NewArray(const id* objects, NSUInteger count);

// The key window, or nil.
id KeyWindow();

// Makes a new NSGraphicsContext over the port the calling thread's current context and answers the previous
// one, which PopGraphicsContext restores (releasing the new one).
id PushGraphicsContext(void* port, bool flipped);
void PopGraphicsContext(id previous);

// Views and windows (NSView.cpp, NSWindow.cpp).
bool IsView(id object);
bool IsWindow(id object);
// Gives the view and its subviews the window (nil: none); a view whose window changes gets
// -viewDidMoveToWindow.
void SetViewWindow(id view, id window);
// A view of the window is leaving it or going away: it stops being the window's first responder.
void ForgetViewInWindow(id window, id view);
// Draws the views of the window that need it (see NSWindow.h); nothing for nil.
void DisplayWindowViews(id window);
// Calls visit for the view and then each subview, depth first, back to front, with the view's dirty
// rectangle (in its own coordinates; CGRectNull when clean), which visit may change.
void VisitViews(id view, const std::function<void(id, NSRect&)>& visit);
// Where the view lies in its window's base coordinates: the base point of its (0, 0), the base y step of one
// unit of its y (1 or -1 when flipped against the base) and its visible rectangle (clipped by its ancestors);
// false when nothing of it is visible.
bool ViewGeometry(id view, NSPoint& baseOrigin, CGFloat& yDirection, NSRect& visibleInBase);
NSRect ViewRectToBase(id view, NSRect rect);
// What -getRectsBeingDrawn:count: answers on the calling thread (none outside drawing).
void SetRectBeingDrawn(const NSRect* rect);
NSPoint ViewPointToBase(id view, NSPoint point);
NSPoint ViewPointFromBase(id view, NSPoint point);

// Input (NSEvent.cpp, NSTrackingArea.cpp).
bool IsEvent(id object);
bool IsTrackingArea(id object);
void SetMouseLocation(NSPoint screen);
// Sends the mouse-tracking messages for an event at the base point to the owners of the window's tracking
// areas (see CocoaStandIn/Events.h).
void TrackMouse(id window, id event, NSPoint base, bool moved);
// The selectors of the input messages that views pass up the responder chain.
extern const char* const kInputSelectors[16];
// The tracking areas of the view (not retained for the caller).
std::vector<id> TrackingAreasOf(id view);

// Tooltip rectangles of views (NSViewToolTips.cpp): the methods of NSView, and forgetting a view's rectangles
// when it goes away.
void AddToolTipMethods(Class cls);
void ForgetToolTips(id view);

// The work of -autorelease: adds the object to the calling thread's top pool.
void AddToAutoreleasePool(id object);

} // namespace CocoaStandIn
