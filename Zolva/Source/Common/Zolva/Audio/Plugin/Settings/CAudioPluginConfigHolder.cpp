/*
 * Shares one configuration per key between holders by counting them in a process-wide map. The
 * constructor builds the key and acquires, the destructor releases, and both reach the map only
 * under its lock. The map owns the configurations; a holder keeps a plain pointer that its own
 * count keeps valid.
 */
#include "Zolva/Audio/Plugin/Settings/CAudioPluginConfigHolder.h"

#include "Zolva/Core/Core/CAutoLock.h"
#include "Zolva/Core/CoreUtilities/CCharStringEquals.h"
#include "Zolva/Core/CoreUtilities/CCharStringHash.h"
#include "Zolva/Core/System/CCriticalSection.h"

#include <boost/unordered_map.hpp>

#include <memory>

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

struct SharedConfigEntry
{
    // Held by pointer, so the configuration stays at its address when the map rehashes and moves
    // its entries.
    std::unique_ptr<CAudioPluginConfigHolder::Config> config;
    int count = 0;
};

typedef boost::unordered_map<Core::CCharString, SharedConfigEntry, CoreUtilities::CCharStringHash,
                             CoreUtilities::CCharStringEquals>
    SharedConfigs;

// The map and its lock, built on first use and destroyed at process exit.
struct SSharedConfigs
{
    SSharedConfigs() { map.max_load_factor(1.0f); }
    System::CCriticalSection lock;
    SharedConfigs map;
};

SSharedConfigs& GetSharedConfigs()
{
    // The language makes this first construction thread-safe, so the lock inside needs no guard of
    // its own.
    static SSharedConfigs s_Shared;
    return s_Shared;
}

} // namespace

CAudioPluginConfigHolder::CAudioPluginConfigHolder(const char* name, const IPackageInfo* package)
    : m_Name(name), m_Key(name), m_pConfig(nullptr)
{
    if (package)
        m_Key.Append(package->GetEditionName());
    AcquireConfig(package);
}

CAudioPluginConfigHolder::~CAudioPluginConfigHolder()
{
    ReleaseConfig();
}

IStaticSettings* CAudioPluginConfigHolder::GetStaticSettings() const
{
    return m_pConfig;
}

void CAudioPluginConfigHolder::AcquireConfig(const IPackageInfo* package)
{
    SSharedConfigs& shared = GetSharedConfigs();
    Core::CAutoLock lock(shared.lock);
    // A new key gets an empty entry here, and its null configuration marks the first holder. Later
    // holders only raise the count; their package matters for the key alone.
    SharedConfigEntry& entry = shared.map[m_Key];
    if (!entry.config)
    {
        // The settings are built over the still empty paths; their first Load sets the default skin.
        entry.config.reset(new Config());
        entry.config->GetPaths().Init(m_Name.GetString(), package);
    }
    ++entry.count;
    m_pConfig = entry.config.get();
}

void CAudioPluginConfigHolder::ReleaseConfig()
{
    // A second release stops here, so a holder never gives back more than the one count it took.
    if (!m_pConfig)
        return;
    m_pConfig = nullptr;
    SSharedConfigs& shared = GetSharedConfigs();
    Core::CAutoLock lock(shared.lock);
    const SharedConfigs::iterator found = shared.map.find(m_Key);
    if (found == shared.map.end())
        return;
    // Erasing destroys the configuration while the lock is held, so another thread acquiring the
    // same key waits and then builds a new one.
    if (--found->second.count <= 0)
        shared.map.erase(found);
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
