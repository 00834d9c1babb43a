#pragma once

#include "Zolva/Audio/PluginHost/PropertyValue/CHostedPluginKind.h"

namespace Zolva {
namespace Audio {
namespace VSTHost {

// VST 2 for the plug-in shell's dialogs: a file lists its shell's sub-plug-ins (identity: the unique id in decimal)
// or its one plug-in; without a choice id 0 is loaded; a value is relocated to a file holding the same unique id.
// Registered under the class id of CVSTPluginPropertyValue.
class CVSTHostedPluginKind : public PluginHost::CHostedPluginKind
{
public:
    CVSTHostedPluginKind();

    const char* GetDefaultPluginsFolder() const override;
    PluginHost::IAudioPluginPropertyValue* CreateValue() const override;
    std::vector<PluginHost::SHostedPluginEntry> ListPlugins(const char* path) const override;
    bool LoadPlugin(PluginHost::IAudioPluginPropertyValue& value, const char* path,
                    const std::vector<PluginHost::SHostedPluginEntry>& entries, int chosen) const override;
    bool RelocatePlugin(PluginHost::IAudioPluginPropertyValue& value, const char* path) const override;
    std::string GetPluginPath(const PluginHost::IAudioPluginPropertyValue& value) const override;
};

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
