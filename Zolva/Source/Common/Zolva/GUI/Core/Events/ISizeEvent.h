/*
 * An event that also carries a two-dimensional size, which the receiver gets by value.
 */
#pragma once

#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/GUI/Core/Events/IEvent.h"

namespace Zolva {
namespace GUI {

class ISizeEvent : public virtual IEvent
{
public:
    virtual Core::C2DSize GetSize() const = 0;
};

} // namespace GUI
} // namespace Zolva
