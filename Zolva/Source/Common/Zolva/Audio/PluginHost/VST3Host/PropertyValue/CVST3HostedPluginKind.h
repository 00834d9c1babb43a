#pragma once

#include "Zolva/Audio/PluginHost/PropertyValue/CHostedPluginKind.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

// VST 3 for the plug-in shell's dialogs: a file lists its audio-module classes (identity: the class id as saved,
// 32 hexadecimal digits); without a choice the first class is loaded, an empty class id when there is none.
// Registered under the class id of CVST3PluginPropertyValue.
class CVST3HostedPluginKind : public PluginHost::CHostedPluginKind
{
public:
    CVST3HostedPluginKind();

    const char* GetDefaultPluginsFolder() const override;
    PluginHost::IAudioPluginPropertyValue* CreateValue() const override;
    std::vector<PluginHost::SHostedPluginEntry> ListPlugins(const char* path) const override;
    bool LoadPlugin(PluginHost::IAudioPluginPropertyValue& value, const char* path,
                    const std::vector<PluginHost::SHostedPluginEntry>& entries, int chosen) const override;
};

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
