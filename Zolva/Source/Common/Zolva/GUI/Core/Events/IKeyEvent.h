#pragma once

#include "Zolva/GUI/Core/Events/EKeyCode.h"
#include "Zolva/GUI/Core/Events/EModifier.h"
#include "Zolva/GUI/Core/Events/IEvent.h"

namespace Zolva {
namespace GUI {

// A key or modifier-key event.
class IKeyEvent : public virtual IEvent
{
public:
    virtual EKeyCode GetKeyCode() const = 0;
    // The typed character's low eight bits (signed), or -1 when the event has not exactly one character.
    virtual int GetCharacter() const = 0;
    virtual bool IsModifierDown(int modifier) const = 0;
    virtual bool IsValid() const = 0;
};

} // namespace GUI
} // namespace Zolva
