#pragma once

#include "Zolva/Audio/Plugin/IAudioPluginDataPath.h"
#include "Zolva/Core/Core/CCharString.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// The paths of a plug-in held as fourteen strings, all "" after construction; the derived classes fill them once.
class CAudioPluginFilePathsBase : public virtual IAudioPluginDataPath
{
public:
    CAudioPluginFilePathsBase();
    ~CAudioPluginFilePathsBase() override;

    const char* GetPluginModelFile() const override;
    const char* GetSharedModelFile() const override;
    const char* GetGlobalModelFile() const override;
    const char* GetManualFile() const override;
    const char* GetAboutFile() const override;
    const char* GetDefaultSkinFile() const override;
    const char* GetFactoryPresetsFolder() const override;
    const char* GetFactorySkinsFolder() const override;
    const char* GetLegalFolder() const override;
    const char* GetGlobalSettingsFile() const override;
    const char* GetPreferencesFolder() const override;
    const char* GetUserDataFolder() const override;
    const char* GetUserPresetsFolder() const override;
    const char* GetUserSkinsFolder() const override;

protected:
    // Folder paths are stored normalised (unless told otherwise) and with a trailing "/"; an empty path stays "".
    static void SetFolder(Core::CCharString& member, const char* path, bool normalize = true);
    // base/a/b as a text (empty parts left out); "" when base is empty.
    static Core::CCharString Join(const char* base, const char* a, const char* b = nullptr);
    // The user data folder (normalised, trailing "/", created with any missing parents) with its "Skins" and
    // "Presets" folders, all created; with
    // an empty folder the three stay "".
    void SetUserFolders(const char* userFolder);

    Core::CCharString m_PluginModelFile;
    Core::CCharString m_SharedModelFile;
    Core::CCharString m_GlobalModelFile;
    Core::CCharString m_ManualFile;
    Core::CCharString m_AboutFile;
    Core::CCharString m_DefaultSkinFile;
    Core::CCharString m_FactorySkinsFolder;
    Core::CCharString m_FactoryPresetsFolder;
    Core::CCharString m_LegalFolder;
    Core::CCharString m_GlobalSettingsFile;
    Core::CCharString m_PreferencesFolder;
    Core::CCharString m_UserDataFolder;
    Core::CCharString m_UserPresetsFolder;
    Core::CCharString m_UserSkinsFolder;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
