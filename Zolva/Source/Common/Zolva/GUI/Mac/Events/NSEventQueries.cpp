/*
 * Reads key, character, modifier and type from an NSEvent by Objective-C messages and keeps
 * nothing between calls. Every query tests for a null event first and then gives its neutral
 * answer. GetEventKeyCode settles modifier changes and other non-key events by type before it asks
 * for characters, because AppKit allows that question on key events only.
 */
#include "Zolva/GUI/Mac/Events/NSEventQueries.h"

#include "Zolva/GUI/Core/Events/EModifier.h"

#include <AppKit/NSEvent.h>
#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {
namespace Private {

namespace {

const unsigned long kShift = 0x20000;
const unsigned long kControl = 0x40000;
const unsigned long kOption = 0x80000;
const unsigned long kFunction = 0x800000;

// The one UTF-16 unit of the string, or -1 unless it has exactly one.
long OnlyCharacter(id string)
{
    if (!string || ObjCSend<NSUInteger>(string, "length") != 1)
        return -1;
    // characterAtIndex: raises when the index is past the end, so the length test has to come
    // first. A character outside the basic plane takes two UTF-16 units and therefore gives -1 as
    // well.
    return ObjCSend<unsigned short, NSUInteger>(string, "characterAtIndex:", 0);
}

} // namespace

EKeyCode GetEventKeyCode(NSEvent* event)
{
    if (!event)
        return kKeyNone;
    const NSEventType type = ObjCSend<NSEventType>(event, "type");
    const unsigned long flags = ObjCSend<NSUInteger>(event, "modifierFlags");
    if (type == NSFlagsChanged)
    {
        // Option wins when both are held: flags 0xA0000 give kKeyOption. A change that leaves
        // neither bit set, such as a release, gives kKeyNone.
        if (flags & kOption)
            return kKeyOption;
        return (flags & kShift) ? kKeyShift : kKeyNone;
    }
    if (type != NSKeyDown && type != NSKeyUp)
        return kKeyNone;
    const long c = OnlyCharacter(ObjCSend(event, "charactersIgnoringModifiers"));
    switch (c)
    {
    case -1:
        return kKeyNone;
    case 13:
        return kKeyReturn;
    case 32:
        return kKeySpace;
    case 9:
        return kKeyTab;
    case 27:
        return kKeyEscape;
    case 0xF735:
        return kKeyOption;
    case 0xF700:
        return kKeyUp;
    case 0xF701:
        return kKeyDown;
    case 0xF702:
        return kKeyLeft;
    case 0xF703:
        return kKeyRight;
    case 0xF72C:
        return kKeyPageUp;
    case 0xF72D:
        return kKeyPageDown;
    case 127:
    case 0xF728:
        // The function flag decides here, not the character: 127 with the flag set is kKeyDelete,
        // and without it kKeyBackspace.
        return (flags & kFunction) ? kKeyDelete : kKeyBackspace;
    default:
        break;
    }
    // 0xF73C to 0xF73E lie between the two ranges and so end as kKeyOther.
    if ((c >= 0xF736 && c <= 0xF73B) || (c >= 0xF73F && c <= 0xF747))
        return kKeyNone;
    return kKeyOther;
}

int GetEventCharacter(NSEvent* event)
{
    const long c = event ? OnlyCharacter(ObjCSend(event, "characters")) : -1;
    // The low byte is sign-extended, so results run from -128 to 127: 0x41 stays 65, while 0xE9
    // becomes -23.
    return c < 0 ? -1 : static_cast<int>(static_cast<signed char>(c & 0xFF));
}

bool IsEventModifierDown(NSEvent* event, int modifier)
{
    if (!event)
        return false;
    const unsigned long flags = ObjCSend<NSUInteger>(event, "modifierFlags");
    switch (modifier)
    {
    case kModifierOption:
        return (flags & kOption) != 0;
    case kModifierShift:
        return (flags & kShift) != 0;
    case kModifierControl:
        return (flags & kControl) != 0;
    default:
        return false;
    }
}

bool IsKeyDownEvent(NSEvent* event)
{
    return event && ObjCSend<NSEventType>(event, "type") == NSKeyDown;
}

bool IsKeyUpEvent(NSEvent* event)
{
    return event && ObjCSend<NSEventType>(event, "type") == NSKeyUp;
}

bool IsMouseExitedEvent(NSEvent* event)
{
    return event && ObjCSend<NSEventType>(event, "type") == NSMouseExited;
}

bool IsMouseMovedEvent(NSEvent* event)
{
    return event && ObjCSend<NSEventType>(event, "type") == NSMouseMoved;
}

bool IsMouseEnteredEvent(NSEvent* event)
{
    return event && ObjCSend<NSEventType>(event, "type") == NSMouseEntered;
}

} // namespace Private
} // namespace GUI
} // namespace Zolva
