/*
 * An event that also carries an enabled state, answered as true or false.
 */
#pragma once

#include "Zolva/GUI/Core/Events/IEvent.h"

namespace Zolva {
namespace GUI {

class IEnableEvent : public virtual IEvent
{
public:
    virtual bool IsEnabled() const = 0;
};

} // namespace GUI
} // namespace Zolva
