/*
 * Connects the general plug-in dialogs to the VST 2 property value. Listing writes each plug-in's
 * id as decimal text and loading parses that text back, so the chosen index must refer to the same
 * entries that are passed in. Methods that receive a value first cast it to
 * CVSTPluginPropertyValue and answer false or an empty path for another class.
 */
#include "Zolva/Audio/PluginHost/VSTHost/PropertyValue/CVSTHostedPluginKind.h"

#include "Zolva/Audio/PluginHost/VSTHost/Module/VSTPluginLoading.h"
#include "Zolva/Audio/PluginHost/VSTHost/PropertyValue/CVSTPluginPropertyValue.h"

#include <cstdlib>

namespace Zolva {
namespace Audio {
namespace VSTHost {

namespace {

// The registered instance.
const CVSTHostedPluginKind s_VSTHostedPluginKind;

} // namespace

// The id is a pointer initialised from a string literal, so it is already set when the static
// instance above is constructed, whatever the order of initialisation between source files.
CVSTHostedPluginKind::CVSTHostedPluginKind()
    : CHostedPluginKind(Runtime::TTypeInfo<CVSTPluginPropertyValue>::s_pId)
{
}

const char* CVSTHostedPluginKind::GetDefaultPluginsFolder() const
{
    // The namespace qualifier is needed: the bare name would find this method and recurse without
    // end.
    return VSTHost::GetDefaultPluginsFolder();
}

PluginHost::IAudioPluginPropertyValue* CVSTHostedPluginKind::CreateValue() const
{
    return new CVSTPluginPropertyValue();
}

std::vector<PluginHost::SHostedPluginEntry> CVSTHostedPluginKind::ListPlugins(const char* path) const
{
    std::vector<PluginHost::SHostedPluginEntry> entries;
    // A null name is listed as an empty text, since a std::string must not be built from null.
    for (const VSTPluginEntry& plugin : EnumerateVSTPlugins(path))
        entries.push_back({plugin.name.GetString() ? plugin.name.GetString() : "", std::to_string(plugin.id)});
    return entries;
}

bool CVSTHostedPluginKind::LoadPlugin(PluginHost::IAudioPluginPropertyValue& value, const char* path,
                                      const std::vector<PluginHost::SHostedPluginEntry>& entries, int chosen) const
{
    CVSTPluginPropertyValue* vst = dynamic_cast<CVSTPluginPropertyValue*>(&value);
    if (!vst)
        return false;
    int id = 0;
    // A choice outside the list, such as -1, leaves id 0. The identity "1234" gives 1234, and a
    // text without leading digits gives 0.
    if (chosen >= 0 && chosen < static_cast<int>(entries.size()))
        id = static_cast<int>(std::strtol(entries[chosen].identity.c_str(), nullptr, 10));
    return vst->LoadPlugin(path, id);
}

bool CVSTHostedPluginKind::RelocatePlugin(PluginHost::IAudioPluginPropertyValue& value, const char* path) const
{
    CVSTPluginPropertyValue* vst = dynamic_cast<CVSTPluginPropertyValue*>(&value);
    return vst && vst->RelocatePlugin(path);
}

std::string CVSTHostedPluginKind::GetPluginPath(const PluginHost::IAudioPluginPropertyValue& value) const
{
    const CVSTPluginPropertyValue* vst = dynamic_cast<const CVSTPluginPropertyValue*>(&value);
    return vst ? vst->GetPath() : std::string();
}

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
