#pragma once

#include "Zolva/GUI/Core/Events/EKeyCode.h"

struct NSEvent;

namespace Zolva {
namespace GUI {
namespace Private {

// The key of an event from its type and charactersIgnoringModifiers (see EKeyCode); kKeyNone without event.
EKeyCode GetEventKeyCode(NSEvent* event);
// Whether the event is a key press or a key release; false without event.
bool IsKeyDownEvent(NSEvent* event);
bool IsKeyUpEvent(NSEvent* event);
// Whether the event is the pointer leaving or moving inside a tracking area; false without event.
bool IsMouseExitedEvent(NSEvent* event);
bool IsMouseMovedEvent(NSEvent* event);
bool IsMouseEnteredEvent(NSEvent* event);
// The one character of the event's characters, low eight bits as a signed value; -1 unless there is exactly
// one.
int GetEventCharacter(NSEvent* event);
// EModifier numbers against modifierFlags; false for other numbers or without event.
bool IsEventModifierDown(NSEvent* event, int modifier);

} // namespace Private
} // namespace GUI
} // namespace Zolva
