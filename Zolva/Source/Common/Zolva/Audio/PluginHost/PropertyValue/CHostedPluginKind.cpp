/*
 * Keeps one process-wide table from value class id to kind, which the constructor fills, Find
 * searches and the destructor empties entry by entry. The table does not own the kinds, and
 * nothing here locks it.
 */
#include "Zolva/Audio/PluginHost/PropertyValue/CHostedPluginKind.h"

#include <map>

namespace Zolva {
namespace Audio {
namespace PluginHost {

namespace {

// Built by the first registration, so it outlives every kind registered.
std::map<std::string, CHostedPluginKind*>& HostedPluginKinds()
{
    static std::map<std::string, CHostedPluginKind*> kinds;
    return kinds;
}

} // namespace

CHostedPluginKind::CHostedPluginKind(const char* valueClassId) : m_pValueClassId(valueClassId ? valueClassId : "")
{
    // A later kind with the same id takes over the entry.
    HostedPluginKinds()[m_pValueClassId] = this;
}

CHostedPluginKind::~CHostedPluginKind()
{
    // Erases the entry only while it still points here, so destroying a replaced kind leaves its
    // successor findable.
    auto found = HostedPluginKinds().find(m_pValueClassId);
    if (found != HostedPluginKinds().end() && found->second == this)
        HostedPluginKinds().erase(found);
}

CHostedPluginKind* CHostedPluginKind::Find(const char* valueClassId)
{
    auto found = HostedPluginKinds().find(valueClassId ? valueClassId : "");
    return found == HostedPluginKinds().end() ? nullptr : found->second;
}

bool CHostedPluginKind::RelocatePlugin(IAudioPluginPropertyValue&, const char*) const
{
    return false;
}

std::string CHostedPluginKind::GetPluginPath(const IAudioPluginPropertyValue&) const
{
    return std::string();
}

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
