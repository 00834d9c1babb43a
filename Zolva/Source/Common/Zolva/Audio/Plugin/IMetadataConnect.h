#pragma once

#include "Zolva/Core/Runtime/IDynamicObject.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// Implemented by a custom property value that reads metadata from the default value object of its property (a
// hosted plug-in's value); found on the value as the member named InterfaceId. Connect keeps a reference to the
// metadata object until Disconnect, which the instance calls at shutdown.
class IMetadataConnect
{
public:
    static constexpr const char* InterfaceId = "{0C7CC0AC-17AF-464C-B487-4463DAC47516}";

    virtual void Connect(Runtime::IDynamicObject* metadata) = 0;
    virtual void Disconnect() = 0;
    virtual ~IMetadataConnect() {}
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
