#pragma once

#include "Zolva/Audio/Plugin/IPackageInfo.h"
#include "Zolva/Audio/Plugin/Paths/CAudioPluginDummyFilePaths.h"
#include "Zolva/Audio/Plugin/Settings/TAudioPluginConfig.h"
#include "Zolva/Core/Core/CCharString.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// Holds a configuration shared by every holder of the same key (the plug-in name followed by the package's edition
// name, or the name alone), for plug-ins that another application of the framework builds from their core. The
// first holder of a key creates the configuration (development-tree paths for the name and package); the last
// one to go deletes it, so a later holder of that key builds a new one and reads the settings file again.
// The process-wide map of shared configurations is guarded by one lock: holders may be built and destroyed on any
// thread.
class CAudioPluginConfigHolder
{
public:
    typedef TAudioPluginConfig<CAudioPluginDummyFilePaths> Config;

    // package may be null.
    CAudioPluginConfigHolder(const char* name, const IPackageInfo* package);
    // Releases the configuration.
    virtual ~CAudioPluginConfigHolder();

    CAudioPluginConfigHolder(const CAudioPluginConfigHolder&) = delete;
    CAudioPluginConfigHolder& operator=(const CAudioPluginConfigHolder&) = delete;

    // The shared configuration; null after release.
    IStaticSettings* GetStaticSettings() const;
    const char* GetKey() const { return m_Key.GetString(); }

protected:
    // Takes the key's configuration from the map, creating it when the key has none.
    void AcquireConfig(const IPackageInfo* package);
    // Gives it back; the last holder of the key deletes it. A key no longer in the map only clears the pointer.
    void ReleaseConfig();

private:
    Core::CCharString m_Name;
    Core::CCharString m_Key;
    Config* m_pConfig;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
