#pragma once

#include "Zolva/Core/Core/Geometry/C2DRectangle.h"
#include "Zolva/GUI/Core/Events/IEvent.h"

namespace Zolva {
namespace GUI {

// The creation of a native view or window: its rectangle (a window's frame in screen coordinates).
class IWindowCreateEvent : public virtual IEvent
{
public:
    virtual Core::C2DRectangle GetRect() const = 0;
};

} // namespace GUI
} // namespace Zolva
