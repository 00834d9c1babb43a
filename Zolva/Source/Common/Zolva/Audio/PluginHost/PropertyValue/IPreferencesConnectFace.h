#pragma once

#include "Zolva/Audio/Plugin/IPreferencesConnect.h"

namespace Zolva {
namespace Audio {
namespace PluginHost {

// IPreferencesConnect under names of its own (ConnectPreferences, DisconnectPreferences), so that a class answering
// it and IMetadataConnect gives each interface's Disconnect its own behaviour.
class IPreferencesConnectFace : public virtual Plugin::IPreferencesConnect
{
public:
    virtual void ConnectPreferences(Runtime::INamedObjectsFactory& factory) = 0;
    virtual void DisconnectPreferences() = 0;

    void Connect(Runtime::INamedObjectsFactory& factory) final { ConnectPreferences(factory); }
    void Disconnect() final { DisconnectPreferences(); }
};

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
