#pragma once

#include "Zolva/Core/Core/Geometry/C2DPoint.h"
#include "Zolva/GUI/Core/Events/IEvent.h"

namespace Zolva {
namespace GUI {

// An event at a position, in the receiving object's coordinates.
class IPositionEvent : public virtual IEvent
{
public:
    virtual Core::C2DPoint GetPosition() const = 0;
};

} // namespace GUI
} // namespace Zolva
