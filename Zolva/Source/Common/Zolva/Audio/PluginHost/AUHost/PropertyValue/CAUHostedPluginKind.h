#pragma once

#include "Zolva/Audio/PluginHost/PropertyValue/CHostedPluginKind.h"

namespace Zolva {
namespace Audio {
namespace AUHost {

// Audio Units for the plug-in shell's dialogs: a component bundle lists its units (identity: type, subtype and
// manufacturer as 24 hexadecimal digits); without a choice the first unit is loaded with its name, and a bundle
// that lists none gives the all-zero identity with the file name without its extension. Registered under the class
// id of CAUPluginPropertyValue.
class CAUHostedPluginKind : public PluginHost::CHostedPluginKind
{
public:
    CAUHostedPluginKind();

    const char* GetDefaultPluginsFolder() const override;
    PluginHost::IAudioPluginPropertyValue* CreateValue() const override;
    std::vector<PluginHost::SHostedPluginEntry> ListPlugins(const char* path) const override;
    bool LoadPlugin(PluginHost::IAudioPluginPropertyValue& value, const char* path,
                    const std::vector<PluginHost::SHostedPluginEntry>& entries, int chosen) const override;
};

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
