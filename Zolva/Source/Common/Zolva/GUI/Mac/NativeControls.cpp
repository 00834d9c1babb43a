/*
 * Wraps the Objective-C messages that the native button widgets share. The caller's caption string
 * holds the text while there is no control, and GetCaption refreshes it from the title once there
 * is one. A target wired by ConnectAction is later given to DisconnectAction, which uses up one
 * reference to it. Functions without a null test rely on messages to nil doing nothing.
 */
#include "Zolva/GUI/Mac/NativeControls.h"

#include "Zolva/GUI/Mac/ActionTargets.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/NSConversions.h"

#include <AppKit/NSButton.h>
#include <AppKit/NSWindow.h>
#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {
namespace Widgets {
namespace Private {

void SetCaption(NSView* control, Core::CCharString& caption, const char* text)
{
    // Stored before the control test, so text set while there is no control is not lost.
    caption = text;
    if (!control)
        return;
    const id title = GUI::Private::MakeNSString(text);
    ObjCSend<void, id>(control, "setTitle:", title);
    ObjCSend<void>(title, "release");
}

const char* GetCaption(NSView* control, Core::CCharString& caption)
{
    if (control)
    {
        GUI::Private::CAutoreleasePoolScope pool;
        // The UTF8String buffer may go when the pool drains, so caption has to be assigned inside
        // this scope.
        caption = ObjCSend<const char*>(ObjCSend(control, "title"), "UTF8String");
    }
    return caption.GetString();
}

void PerformClick(NSView* control)
{
    ObjCSend<void, id>(control, "performClick:", nil);
}

void ConnectAction(NSView* control, id target)
{
    ObjCSend<void, SEL>(control, "setAction:", GUI::Private::GetActionSelector());
    ObjCSend<void, id>(control, "setTarget:", target);
}

void DisconnectAction(NSView* control, id target)
{
    // A control does not retain its target. Clearing it before the release keeps the control from
    // sending its action to a freed object.
    ObjCSend<void, id>(control, "setTarget:", nil);
    ObjCSend<void>(target, "release");
}

Class GetButtonClass()
{
    return objc_getClass("NSButton");
}

void SetPushButtonStyle(NSView* button)
{
    ObjCSend<void, BOOL>(button, "setAllowsMixedState:", NO);
    ObjCSend<void, NSButtonType>(button, "setButtonType:", NSMomentaryLightButton);
    ObjCSend<void, NSUInteger>(button, "setBezelStyle:", NSRoundedBezelStyle);
}

void SetToggleButtonStyle(NSView* button, bool pushButton)
{
    if (!button)
        return;
    // With no mixed state a click can only alternate between on and off, so IsButtonOn needs just
    // one comparison.
    ObjCSend<void, BOOL>(button, "setAllowsMixedState:", NO);
    ObjCSend<void, NSButtonType>(button, "setButtonType:", pushButton ? NSPushOnPushOffButton : NSSwitchButton);
    if (pushButton)
        ObjCSend<void, NSUInteger>(button, "setBezelStyle:", NSRoundedBezelStyle);
}

bool IsButtonOn(NSView* button)
{
    return button && ObjCSend<NSInteger>(button, "state") == NSOnState;
}

void SetButtonOn(NSView* button, bool on)
{
    if (button)
        ObjCSend<void, NSInteger>(button, "setState:", on ? NSOnState : NSOffState);
}

void SetDefaultButton(NSView* button, bool isDefault)
{
    // A button that is not yet in a window gets nil here and nothing is remembered, so the call
    // must be made again once it is in one.
    const id window = button ? ObjCSend(button, "window") : nil;
    if (!window)
        return;
    const id cell = ObjCSend(button, "cell");
    // Clearing happens only while this button's cell is the default, so switching one button off
    // leaves another button's default in place.
    if (isDefault)
        ObjCSend<void, id>(window, "setDefaultButtonCell:", cell);
    else if (ObjCSend(window, "defaultButtonCell") == cell)
        ObjCSend<void, id>(window, "setDefaultButtonCell:", nil);
}

} // namespace Private
} // namespace Widgets
} // namespace GUI
} // namespace Zolva
