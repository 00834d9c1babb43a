#pragma once

#include "Zolva/Core/Core/Events/IEventProvider.h"
#include "Zolva/Core/Runtime/TTypeInfo.h"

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

namespace Runtime {

template <> const char* TTypeInfo<Core::IValueChangedEventProvider>::s_pName;
template <> const char* TTypeInfo<Core::IValueChangedEventProvider>::s_pId;

} // namespace Runtime
} // namespace Zolva
