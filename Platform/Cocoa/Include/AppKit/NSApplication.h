#pragma once

#include "Foundation/NSObject.h"

#include <CoreFoundation/CFString.h>

// Makes the application framework usable from code that is not itself an application (a plug-in). The
// stand-in's windows are headless, so this only records the call; always YES.
extern "C" BOOL NSApplicationLoad(void);

// The application: +sharedApplication (one per process, never freed; also in NSApp), -keyWindow, -windows (every
// window alive, oldest first), -sendEvent: (hands the event to its window), and the modal
// runs: -runModalForWindow: makes the window key and visible, then, until -stopModal (answer -1000),
// -stopModalWithCode: or -abortModal (-1001) is sent, runs the run loop in NSModalPanelRunLoopMode and takes the
// next scripted step (CocoaStandIn/Modal.h); when no step is left it reports and ends the run (-1001). Runs
// nest. -endSheet:returnCode: ends sheets only (the stand-in has none), so it never stops a modal run.
// -sendAction:to:from: sends the action to the target when it answers it; without target along the key
// window's responder chain (first responder, its superviews, the window), then to the application; NO when
// nothing answered.
struct NSApplication : NSObject
{
};

extern "C" id NSApp;

// The version of the application framework. A stand-in setting: tests may assign it (1038.36 at first).
extern "C" double NSAppKitVersionNumber;

// The run-loop modes of modal panels and of event tracking (menus). On the platform these strings are bridged
// to CFString; here they are CFStrings.
extern "C" CFStringRef NSModalPanelRunLoopMode;
extern "C" CFStringRef NSEventTrackingRunLoopMode;
