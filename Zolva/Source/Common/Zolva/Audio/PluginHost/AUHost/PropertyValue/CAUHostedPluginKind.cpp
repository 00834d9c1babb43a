/*
 * Presents the units of a component bundle to the plug-in host as entries of a name and an
 * identity text, and loads a chosen entry into a property value. ListPlugins writes the component
 * id as text and LoadPlugin reads it back, so both text functions must keep the same format.
 */
#include "Zolva/Audio/PluginHost/AUHost/PropertyValue/CAUHostedPluginKind.h"

#include "Zolva/Audio/PluginHost/AUHost/Module/AUPluginLoading.h"
#include "Zolva/Audio/PluginHost/AUHost/PropertyValue/CAUPluginPropertyValue.h"
#include "Zolva/Audio/PluginHost/PropertyValue/PluginPathText.h"

#include <cinttypes>
#include <cstdio>

namespace Zolva {
namespace Audio {
namespace AUHost {

namespace {

// The registered instance.
const CAUHostedPluginKind s_AUHostedPluginKind;

// Eight zero-padded hex digits per code, so the ids 1, 2 and 3 give 000000010000000200000003. The
// 24 digits and the terminator fit the buffer.
std::string AUKindIdentityText(const AUComponentId& id)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%08" PRIx32 "%08" PRIx32 "%08" PRIx32, id.type, id.subType, id.manufacturer);
    return text;
}

AUComponentId AUKindIdentityFromText(const std::string& text)
{
    AUComponentId id;
    // The width of 8 splits the text, which has no separators. Text of another length leaves the
    // id as constructed.
    if (text.size() == 24)
        std::sscanf(text.c_str(), "%8" SCNx32 "%8" SCNx32 "%8" SCNx32, &id.type, &id.subType, &id.manufacturer);
    return id;
}

} // namespace

CAUHostedPluginKind::CAUHostedPluginKind() : CHostedPluginKind(Runtime::TTypeInfo<CAUPluginPropertyValue>::s_pId) {}

const char* CAUHostedPluginKind::GetDefaultPluginsFolder() const
{
    return AUHost::GetDefaultPluginsFolder();
}

PluginHost::IAudioPluginPropertyValue* CAUHostedPluginKind::CreateValue() const
{
    return new CAUPluginPropertyValue();
}

std::vector<PluginHost::SHostedPluginEntry> CAUHostedPluginKind::ListPlugins(const char* path) const
{
    std::vector<PluginHost::SHostedPluginEntry> entries;
    // A std::string cannot be built from null, so a missing name becomes empty.
    for (const AUComponentEntry& unit : ScanComponentBundle(path))
        entries.push_back({unit.name.GetString() ? unit.name.GetString() : "", AUKindIdentityText(unit.id)});
    return entries;
}

bool CAUHostedPluginKind::LoadPlugin(PluginHost::IAudioPluginPropertyValue& value, const char* path,
                                     const std::vector<PluginHost::SHostedPluginEntry>& entries, int chosen) const
{
    CAUPluginPropertyValue* unit = dynamic_cast<CAUPluginPropertyValue*>(&value);
    if (!unit)
        return false;
    // An index out of range falls back to the first entry: 5 with two entries becomes 0. Without
    // entries it becomes -1.
    if (chosen < 0 || chosen >= static_cast<int>(entries.size()))
        chosen = entries.empty() ? -1 : 0;
    // With nothing listed, the value is still given the bundle's title as a name, with a default
    // id.
    if (chosen < 0)
        return unit->LoadPlugin(AUComponentId(), PluginHost::PluginBundleTitle(path).c_str());
    return unit->LoadPlugin(AUKindIdentityFromText(entries[chosen].identity), entries[chosen].name.c_str());
}

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
