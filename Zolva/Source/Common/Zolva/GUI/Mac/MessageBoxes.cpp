/*
 * Builds an NSAlert, runs it modally and releases it once the run has ended. The three plain boxes
 * differ only in the alert style, while ShowMessageBox adds up to four buttons and an optional run
 * loop timer that ends the run from within. That timer holds the bare alert pointer, so it has to
 * be gone before the alert is released. The code from runModal is finally turned into a button
 * index or -1.
 */
#include "Zolva/GUI/Mac/MessageBoxes.h"

#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/NSConversions.h"

#include <AppKit/NSAlert.h>
#include <AppKit/NSApplication.h>
#include <CocoaStandIn/MessageSend.h>
#include <CoreFoundation/CFRunLoop.h>

#include <algorithm>

namespace Zolva {
namespace GUI {

using namespace Private;

namespace {

// Equals the length of m_Buttons in the description, so a count clamped to it cannot index past
// the array.
const int kMaxButtons = 4;
// Below NSAlertFirstButtonReturn and different from 0, so ShowMessageBox cannot take it for a
// button.
const NSInteger kTimedOut = -1;

// A new alert with the texts (none: "") and the style; released by the caller.
id NewAlert(const char* text, const char* title, NSUInteger style)
{
    const id alert = ObjCSend(ObjCSend(objc_getClass("NSAlert"), "alloc"), "init");
    const id informative = MakeNSString(text);
    const id message = MakeNSString(title);
    // The alert holds on to the texts it is given, so the references made here can be released
    // right after.
    ObjCSend<void, id>(alert, "setInformativeText:", informative);
    ObjCSend<void, id>(alert, "setMessageText:", message);
    ObjCSend<void>(informative, "release");
    ObjCSend<void>(message, "release");
    ObjCSend<void, NSUInteger>(alert, "setAlertStyle:", style);
    return alert;
}

void ShowPlainBox(const char* text, const char* title, NSUInteger style)
{
    CAutoreleasePoolScope pool;
    const id alert = NewAlert(text, title, style);
    ObjCSend<NSInteger>(alert, "runModal");
    ObjCSend<void>(alert, "release");
}

// The time-out ends the alert's modal run with -1 and takes its window off the screen. Ending it as a sheet would
// not stop a modal run, so the box would stay open.
void TimeOut(CFRunLoopTimerRef, void* info)
{
    const id window = ObjCSend(static_cast<id>(info), "window");
    ObjCSend<void, NSInteger>(NSApp, "stopModalWithCode:", kTimedOut);
    ObjCSend<void, id>(window, "orderOut:", nil);
    ObjCSend<void>(window, "close");
}

// A modal run drives the loop in the modal-panel mode, where a timer added to the default mode
// alone would not fire. The tracking mode covers the time while a control follows the mouse.
const CFStringRef* const kTimerModes[] = {&kCFRunLoopDefaultMode, &NSModalPanelRunLoopMode,
                                          &NSEventTrackingRunLoopMode};

} // namespace

void ShowInfoMessageBox(NSView*, const char* text, const char* title)
{
    ShowPlainBox(text, title, NSInformationalAlertStyle);
}

void ShowWarningMessageBox(NSView*, const char* text, const char* title)
{
    ShowPlainBox(text, title, NSWarningAlertStyle);
}

void ShowErrorMessageBox(NSView*, const char* text, const char* title)
{
    ShowPlainBox(text, title, NSCriticalAlertStyle);
}

int ShowMessageBox(const SMessageBoxDescription* description)
{
    if (!description)
        return -1;
    const NSUInteger style = description->m_Kind == 3   ? NSWarningAlertStyle
                             : description->m_Kind == 2 ? NSCriticalAlertStyle
                                                        : NSInformationalAlertStyle;
    CAutoreleasePoolScope pool;
    const id alert = NewAlert(description->m_pText, description->m_pTitle, style);
    // A count of 6 becomes 4 and -2 becomes 0. With 0 the loop adds nothing and NSAlert supplies
    // its own button.
    const int buttons = std::max(0, std::min(description->m_ButtonCount, kMaxButtons));
    for (int i = 0; i < buttons; ++i)
    {
        const id title = MakeNSString(description->m_Buttons[i]);
        // NSAlert numbers its buttons in the order they are added, so this order fixes the index
        // answered at the end.
        ObjCSend<id, id>(alert, "addButtonWithTitle:", title);
        ObjCSend<void>(title, "release");
    }

    CFRunLoopTimerRef timer = nullptr;
    if (description->m_TimeOut >= 1)
    {
        // The null retain and release callbacks mean that the timer does not keep the alert alive;
        // the reference held by this function does.
        CFRunLoopTimerContext context = {0, alert, nullptr, nullptr, nullptr};
        // An interval of 0 makes the timer fire once. The reference from the create call must
        // still be released, whether it fired or not.
        timer = CFRunLoopTimerCreate(nullptr, CFAbsoluteTimeGetCurrent() + description->m_TimeOut, 0, 0, 0, &TimeOut,
                                     &context);
        for (const CFStringRef* mode : kTimerModes)
            CFRunLoopAddTimer(CFRunLoopGetCurrent(), timer, *mode);
    }

    const NSInteger result = ObjCSend<NSInteger>(alert, "runModal");

    // The timer leaves every mode before the alert goes, so it can never fire on a released alert.
    if (timer)
    {
        for (const CFStringRef* mode : kTimerModes)
            CFRunLoopRemoveTimer(CFRunLoopGetCurrent(), timer, *mode);
        CFRelease(timer);
    }
    ObjCSend<void>(alert, "release");

    // Codes rise by one per button: NSAlertFirstButtonReturn + 2 is the third button and answers
    // 2.
    if (result >= NSAlertFirstButtonReturn && result < NSAlertFirstButtonReturn + kMaxButtons)
        return static_cast<int>(result - NSAlertFirstButtonReturn);
    // A 0 counts as a press only if no button was added; otherwise it ends as -1, like the
    // time-out.
    if (result == 0 && buttons == 0)
        return 0;
    return -1;
}

} // namespace GUI
} // namespace Zolva
