/*
 * Connects VST 3 to the shell's generic plug-in dialogs. Listing turns each class found in a file
 * into a name and an id text, and loading turns the chosen entry's text back into a class id for
 * the property value.
 */
#include "Zolva/Audio/PluginHost/VST3Host/PropertyValue/CVST3HostedPluginKind.h"

#include "Zolva/Audio/PluginHost/VST3Host/Module/VST3PluginLoading.h"
#include "Zolva/Audio/PluginHost/VST3Host/PropertyValue/CVST3PluginPropertyValue.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

namespace {

// The registered instance.
const CVST3HostedPluginKind s_VST3HostedPluginKind;

} // namespace

// The id is a pointer set from a literal, so it is in place before this constructor runs during
// static initialisation, whatever the order of the source files.
CVST3HostedPluginKind::CVST3HostedPluginKind()
    : CHostedPluginKind(Runtime::TTypeInfo<CVST3PluginPropertyValue>::s_pId)
{
}

const char* CVST3HostedPluginKind::GetDefaultPluginsFolder() const
{
    // The namespace qualifier is needed: the bare name would find this method and recurse without
    // end.
    return VST3Host::GetDefaultPluginsFolder();
}

PluginHost::IAudioPluginPropertyValue* CVST3HostedPluginKind::CreateValue() const
{
    return new CVST3PluginPropertyValue();
}

std::vector<PluginHost::SHostedPluginEntry> CVST3HostedPluginKind::ListPlugins(const char* path) const
{
    std::vector<PluginHost::SHostedPluginEntry> entries;
    for (const VST3PluginEntry& plugin : EnumerateVST3Plugins(path))
        entries.push_back({plugin.name.GetString() ? plugin.name.GetString() : "",
                           CVST3PluginPropertyValue::ClassIdToText(plugin.classId)});
    return entries;
}

bool CVST3HostedPluginKind::LoadPlugin(PluginHost::IAudioPluginPropertyValue& value, const char* path,
                                       const std::vector<PluginHost::SHostedPluginEntry>& entries, int chosen) const
{
    // A value of another plug-in kind is refused before anything is loaded.
    CVST3PluginPropertyValue* vst3 = dynamic_cast<CVST3PluginPropertyValue*>(&value);
    if (!vst3)
        return false;
    // With three entries, -1 or 5 becomes 0; with no entries the choice is -1 and the class id
    // keeps its default.
    if (chosen < 0 || chosen >= static_cast<int>(entries.size()))
        chosen = entries.empty() ? -1 : 0;
    ::VST3::FUID classId;
    if (chosen >= 0)
        CVST3PluginPropertyValue::ClassIdFromText(entries[chosen].identity.c_str(), classId);
    return vst3->LoadPlugin(path, classId);
}

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
