#pragma once

#include "Zolva/GUI/Core/Events/EModifier.h"
#include "Zolva/GUI/Core/Events/IPositionEvent.h"

namespace Zolva {
namespace GUI {

// A mouse button or motion event. Modifiers: EModifier; buttons: EMouseButton; other numbers answer false.
class IMouseEvent : public virtual IPositionEvent
{
public:
    virtual bool IsModifierDown(int modifier) const = 0;
    virtual bool IsButtonDown(int button) const = 0;
    virtual bool IsAnyButtonDown() const = 0;
};

} // namespace GUI
} // namespace Zolva
