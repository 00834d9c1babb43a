#pragma once

// Shared helpers of the AppKit part of the Cocoa stand-in's implementation (not part of its interface), over those
// of its Foundation part.

#include "FoundationStandIn.h"

#include <functional>
#include <string>
#include <vector>

namespace CocoaStandIn {

// Registers every class of the stand-in with the object runtime (the Foundation classes first), once per process
// (thread-safe). Runs when the library is loaded; the entry points call it again in case they run first.
void RegisterClasses();

// Registration of each AppKit class, in dependency order; called by RegisterClasses only.
void RegisterNSColor();
void RegisterNSGraphicsContext();
void RegisterNSScreen();
void RegisterNSApplication();
void RegisterNSEvent();
void RegisterNSTrackingArea();
void RegisterNSView();
void RegisterNSWindow();
void RegisterNSCursor();
void RegisterNSControl();
void RegisterNSButton();
void RegisterNSButtonCell();
void RegisterNSTabView();
void RegisterNSTabViewItem();
void RegisterNSClipView();
void RegisterNSScrollView();
void RegisterNSTextField();
void RegisterNSAlert();
void RegisterNSMenuItem();
void RegisterNSMenu();
void RegisterNSPopUpButtonCell();
void RegisterNSPopUpButton();
void RegisterNSSavePanel();
void RegisterNSOpenPanel();

// The key window, or nil.
id KeyWindow();
// The type a button was given (-setButtonType:), or NSMomentaryLightButton for an object that is no button.
NSUInteger ButtonTypeOf(id object);
// Every window alive, oldest first (not retained for the caller).
std::vector<id> AllWindows();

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

// Menus (NSMenu.cpp, NSMenuItem.cpp, MenuTracking.cpp).
bool IsMenuItem(id object);
// The menu that holds the item (not retained; nil: none), set by the menu.
void SetItemMenu(id item, id menu);
void SetSupermenu(id menu, id supermenu);
// Whether the item of a tracked menu can be chosen (see NSMenu.h).
bool CanChooseItem(id item);
// Tracks the menu with the oldest scripted menu answer: the chosen item (of the menu or one of its sub-menus),
// or nil when the menu was dismissed. Sends nothing.
id TrackMenu(id menu);
// The oldest scripted panel answer: true with the chosen path, false for a cancel (or no answer, reported).
bool TakePanelAnswer(std::string& path);
// The window system's hooks (Interaction.cpp, see CocoaStandIn/Windows.h): false when none is installed or the
// hook leaves the menu or window to the scripted answers.
bool TrackMenuInteractively(id menu, id view, NSRect rect, id& chosen);
bool PumpModalInteractively(id window);
void ClearScriptedAnswers();

} // namespace CocoaStandIn
