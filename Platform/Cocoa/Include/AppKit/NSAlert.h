#pragma once

#include "AppKit/NSButton.h"
#include "AppKit/NSWindow.h"

// An alert. Answers -init, -setMessageText:, -messageText, -setInformativeText:, -informativeText (copied; "" at
// first), -setAlertStyle:, -alertStyle, -addButtonWithTitle: (a new NSButton, owned by the alert, placed in the
// alert's window; its tag is 1000 for the first button, 1001 for the second, ...), -buttons (autoreleased array),
// -window (an NSPanel the alert owns; not released when closed) and -runModal: a button "OK" is added when
// there is none, the window runs modally (-[NSApplication runModalForWindow:]; a button press stops the run with
// its tag) and is ordered out; the answer is the run's result.
struct NSAlert : NSObject
{
};

enum
{
    NSWarningAlertStyle = 0,
    NSInformationalAlertStyle = 1,
    NSCriticalAlertStyle = 2
};

enum
{
    NSAlertFirstButtonReturn = 1000,
    NSAlertSecondButtonReturn = 1001,
    NSAlertThirdButtonReturn = 1002
};
