/*
 * Turns one NSEvent into calls on the mouse and keyboard targets, while the shared state carries
 * the held buttons and the last modifier flags from one event to the next. An odd click count
 * gives a press and a click, and a double click comes on the release. A target call may delete the
 * receiver along with state and targets, so button state is written before calling out and the
 * weak token is checked before anything is touched afterwards. The return value tells the receiver
 * whether the native default still has to run.
 */
#include "Zolva/GUI/Mac/Events/NativeInput.h"

#include "Zolva/GUI/Core/Input/IKeyboardTarget.h"
#include "Zolva/GUI/Core/Input/IMouseTarget.h"
#include "Zolva/GUI/Mac/Events/COSXKeyEvent.h"
#include "Zolva/GUI/Mac/Events/COSXModifierKeyEvent.h"
#include "Zolva/GUI/Mac/Events/COSXMouseEvent.h"
#include "Zolva/GUI/Mac/Events/COSXMouseWheelEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeNSEvent.h"

#include <AppKit/NSEvent.h>
#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {
namespace Private {

namespace {

const unsigned long kOptionFlag = 0x80000;
const unsigned long kShiftFlag = 0x20000;

// False when a key call deleted the receiver.
bool TranslateFlags(COSXNativeNSEvent& event, unsigned long flags, SNativeInputState& state,
                    const std::weak_ptr<const bool>& alive, IKeyboardTarget& keyboard)
{
    // The order of this table is the order of the calls: option comes before shift when one event
    // changes both.
    const struct
    {
        unsigned long m_Bit;
        EKeyCode m_Code;
    } keys[] = {{kOptionFlag, kKeyOption}, {kShiftFlag, kKeyShift}};
    for (const auto& key : keys)
    {
        // Only a bit that differs from the last flags counts. Going from 0x20000 to 0xA0000 skips
        // shift and presses option.
        if ((flags & key.m_Bit) == (state.m_LastFlags & key.m_Bit))
            continue;
        COSXModifierKeyEvent e(event, key.m_Code);
        const bool wanted = keyboard.WantsKeyEvent(e);
        if (alive.expired())
            return false;
        if (wanted)
        {
            if (flags & key.m_Bit)
                keyboard.OnKeyDown(e);
            else
                keyboard.OnKeyUp(e);
            if (alive.expired())
                return false;
        }
    }
    // Stored after the loop, so both keys are compared with the old flags. An unwanted key is
    // recorded too and is not offered again until its bit changes.
    state.m_LastFlags = flags;
    return true;
}

} // namespace

ENativeInputDefault DispatchNativeInput(INativeEvent& native, SNativeInputState& state,
                                        const std::shared_ptr<const bool>& token, IMouseTarget& mouse,
                                        IKeyboardTarget& keyboard)
{
    // The weak copy on the stack outlives the receiver, whereas token is a reference that may die
    // with it. A strong copy would keep the token from ever expiring during the call.
    const std::weak_ptr<const bool> alive(token);
    auto* event = dynamic_cast<COSXNativeNSEvent*>(&native);
    NSEvent* nsEvent = native.GetNSEvent();
    if (!event || !nsEvent)
        return kNativeInputRunDefaultWithView;
    const NSEventType type = ObjCSend<NSEventType>(nsEvent, "type");
    const NSInteger clicks = ObjCSend<NSInteger>(nsEvent, "clickCount");
    // Counts 1 and 3 are odd, so a quick third click starts over as a single click.
    const bool odd = (clicks % 2) != 0;
    switch (type)
    {
    case NSLeftMouseDown:
    {
        // Recorded even when an even count keeps the press from the target, because the release
        // needs it to give the double click.
        state.m_LeftDown = true;
        COSXMouseEvent e(*event, state.m_LeftDown, state.m_MiddleDown, state.m_RightDown);
        if (odd)
            mouse.OnLeftButtonDown(e);
        return kNativeInputHandled;
    }
    case NSLeftMouseUp:
    {
        // Read before it is cleared: a release whose press was not seen here still gives
        // OnLeftButtonUp, but no click.
        const bool was = state.m_LeftDown;
        state.m_LeftDown = false;
        COSXMouseEvent e(*event, state.m_LeftDown, state.m_MiddleDown, state.m_RightDown);
        mouse.OnLeftButtonUp(e);
        if (was && !alive.expired())
        {
            // Counts 1 and 3 click, 2 and 4 double-click, and 0 does neither.
            if (odd)
                mouse.OnLeftClick(e);
            else if (clicks != 0)
                mouse.OnLeftDoubleClick(e);
        }
        return kNativeInputHandled;
    }
    case NSRightMouseDown:
    {
        COSXMouseEvent e(*event, state.m_LeftDown, state.m_MiddleDown, state.m_RightDown);
        state.m_RightDown = true;
        if (odd)
            mouse.OnRightButtonDown(e);
        return kNativeInputHandled;
    }
    case NSRightMouseUp:
    {
        const bool was = state.m_RightDown;
        state.m_RightDown = false;
        COSXMouseEvent e(*event, state.m_LeftDown, state.m_MiddleDown, state.m_RightDown);
        mouse.OnRightButtonUp(e);
        if (was && !alive.expired())
        {
            if (odd)
                mouse.OnRightClick(e);
            else if (clicks == 2)
                mouse.OnRightDoubleClick(e);
        }
        return kNativeInputHandled;
    }
    case NSLeftMouseDragged:
    case NSRightMouseDragged:
    case NSOtherMouseDragged:
    {
        // The held buttons are taken from the state, not from which of the three drag types
        // arrived.
        COSXMouseEvent e(*event, state.m_LeftDown, state.m_MiddleDown, state.m_RightDown);
        mouse.OnMouseDrag(e);
        return kNativeInputHandled;
    }
    case NSScrollWheel:
    {
        COSXMouseWheelEvent e(*event);
        mouse.OnMouseWheel(e);
        return kNativeInputHandled;
    }
    case NSKeyDown:
    case NSKeyUp:
    {
        COSXKeyEvent e(*event);
        // The question itself may delete the receiver, so the token is checked before the keyboard
        // target is used again.
        const bool wanted = keyboard.WantsKeyEvent(e);
        if (alive.expired())
            return kNativeInputHandled;
        if (!wanted)
            return kNativeInputRunDefault;
        if (type == NSKeyDown)
            keyboard.OnKeyDown(e);
        else
            keyboard.OnKeyUp(e);
        return kNativeInputHandled;
    }
    case NSFlagsChanged:
        // A false result means the receiver is gone; answering handled keeps the caller from
        // running a default on it.
        if (!TranslateFlags(*event, ObjCSend<NSUInteger>(nsEvent, "modifierFlags"), state, alive, keyboard))
            return kNativeInputHandled;
        return kNativeInputRunDefault;
    default:
        return kNativeInputRunDefaultWithView;
    }
}

} // namespace Private
} // namespace GUI
} // namespace Zolva
