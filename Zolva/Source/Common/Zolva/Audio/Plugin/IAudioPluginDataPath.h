#pragma once

namespace Zolva {
namespace Audio {
namespace Plugin {

// Where a plug-in's files are: in its bundle's data folder (model, skin, preset, about, legal and manual files),
// in the user's preferences folder (global settings) and in the user's documents (user presets and skins). Every
// getter returns a text owned by the object: "" when there is no such path; folders end with "/", files do not.
// Filled once and read-only afterwards, so any thread may ask.
class IAudioPluginDataPath
{
public:
    virtual const char* GetPluginModelFile() const = 0;
    virtual const char* GetSharedModelFile() const = 0;
    virtual const char* GetGlobalModelFile() const = 0;
    virtual const char* GetManualFile() const = 0;
    virtual const char* GetAboutFile() const = 0;
    virtual const char* GetDefaultSkinFile() const = 0;
    virtual const char* GetFactoryPresetsFolder() const = 0;
    virtual const char* GetFactorySkinsFolder() const = 0;
    virtual const char* GetLegalFolder() const = 0;
    virtual const char* GetGlobalSettingsFile() const = 0;
    virtual const char* GetPreferencesFolder() const = 0;
    virtual const char* GetUserDataFolder() const = 0;
    virtual const char* GetUserPresetsFolder() const = 0;
    virtual const char* GetUserSkinsFolder() const = 0;
    virtual ~IAudioPluginDataPath() {}
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
