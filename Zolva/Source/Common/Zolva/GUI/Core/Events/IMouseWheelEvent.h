#pragma once

#include "Zolva/GUI/Core/Events/EModifier.h"
#include "Zolva/GUI/Core/Events/IEvent.h"

namespace Zolva {
namespace GUI {

// A scroll-wheel event: the vertical delta in whole steps.
class IMouseWheelEvent : public virtual IEvent
{
public:
    virtual int GetDelta() const = 0;
    virtual bool IsModifierDown(int modifier) const = 0;
};

} // namespace GUI
} // namespace Zolva
