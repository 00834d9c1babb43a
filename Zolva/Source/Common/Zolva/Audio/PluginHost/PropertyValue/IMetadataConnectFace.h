#pragma once

#include "Zolva/Audio/Plugin/IMetadataConnect.h"

namespace Zolva {
namespace Audio {
namespace PluginHost {

// IMetadataConnect under names of its own (ConnectMetadata, DisconnectMetadata), so that a class answering it and
// IPreferencesConnect gives each interface's Disconnect its own behaviour.
class IMetadataConnectFace : public virtual Plugin::IMetadataConnect
{
public:
    virtual void ConnectMetadata(Runtime::IDynamicObject* metadata) = 0;
    virtual void DisconnectMetadata() = 0;

    void Connect(Runtime::IDynamicObject* metadata) final { ConnectMetadata(metadata); }
    void Disconnect() final { DisconnectMetadata(); }
};

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
