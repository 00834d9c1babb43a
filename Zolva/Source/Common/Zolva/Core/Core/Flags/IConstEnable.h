#pragma once

#include "Zolva/Core/Core/Events/IEventProvider.h"

namespace Zolva {
namespace Core {

// The read-only face of an on/off switch that tells its listeners after each change.
class IConstEnable
{
public:
    virtual bool IsEnabled() const = 0;
    // The event notified after the flag has changed.
    virtual IEventProvider& GetEnabledChangedEvent() = 0;
    virtual ~IConstEnable() {}
};

} // namespace Core
} // namespace Zolva
