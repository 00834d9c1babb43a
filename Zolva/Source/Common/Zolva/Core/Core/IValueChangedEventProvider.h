#pragma once

#include "Zolva/Core/Core/IEventProvider.h"

namespace Zolva {
namespace Core {

// Something whose value can change and that tells its listeners after each change.
class IValueChangedEventProvider
{
public:
    // The event notified after the value has changed.
    virtual IEventProvider& GetValueChangedEvent() = 0;
    virtual ~IValueChangedEventProvider() {}
};

} // namespace Core
} // namespace Zolva
