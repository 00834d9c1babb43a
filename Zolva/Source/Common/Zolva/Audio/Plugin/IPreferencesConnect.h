#pragma once

#include "Zolva/Core/Runtime/INamedObjectsFactory.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// Implemented by a custom property value that needs objects of the plug-in's model (a hosted plug-in's value);
// found on the value as the member named InterfaceId. Connect hands it a factory of thread-safe proxies that lives
// only for the call: the value takes the proxies it needs at once and keeps nothing of the factory. Disconnect
// releases them; the instance calls it at shutdown.
class IPreferencesConnect
{
public:
    static constexpr const char* InterfaceId = "{E00CA5A9-58FA-4e78-B724-556D1F9F9E2D}";

    virtual void Connect(Runtime::INamedObjectsFactory& factory) = 0;
    virtual void Disconnect() = 0;
    virtual ~IPreferencesConnect() {}
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
