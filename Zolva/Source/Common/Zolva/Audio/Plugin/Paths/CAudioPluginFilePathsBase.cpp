/*
 * Stores the paths of a plug-in and gives the derived classes the helpers that fill them. An empty
 * string stands for a missing path throughout: Join and SetFolder pass it on, and SetUserFolders
 * stops on it before it creates anything.
 */
#include "Zolva/Audio/Plugin/Paths/CAudioPluginFilePathsBase.h"

#include "Zolva/Core/System/CFilePath.h"

#include <initializer_list>

namespace Zolva {
namespace Audio {
namespace Plugin {

CAudioPluginFilePathsBase::CAudioPluginFilePathsBase() {}

CAudioPluginFilePathsBase::~CAudioPluginFilePathsBase() {}

// As with the other getters, the text belongs to the member: it must not be freed, nor used after
// the object is gone or the path is set again.
const char* CAudioPluginFilePathsBase::GetPluginModelFile() const
{
    return m_PluginModelFile.GetString();
}

const char* CAudioPluginFilePathsBase::GetSharedModelFile() const
{
    return m_SharedModelFile.GetString();
}

const char* CAudioPluginFilePathsBase::GetGlobalModelFile() const
{
    return m_GlobalModelFile.GetString();
}

const char* CAudioPluginFilePathsBase::GetManualFile() const
{
    return m_ManualFile.GetString();
}

const char* CAudioPluginFilePathsBase::GetAboutFile() const
{
    return m_AboutFile.GetString();
}

const char* CAudioPluginFilePathsBase::GetDefaultSkinFile() const
{
    return m_DefaultSkinFile.GetString();
}

const char* CAudioPluginFilePathsBase::GetFactoryPresetsFolder() const
{
    return m_FactoryPresetsFolder.GetString();
}

const char* CAudioPluginFilePathsBase::GetFactorySkinsFolder() const
{
    return m_FactorySkinsFolder.GetString();
}

const char* CAudioPluginFilePathsBase::GetLegalFolder() const
{
    return m_LegalFolder.GetString();
}

const char* CAudioPluginFilePathsBase::GetGlobalSettingsFile() const
{
    return m_GlobalSettingsFile.GetString();
}

const char* CAudioPluginFilePathsBase::GetPreferencesFolder() const
{
    return m_PreferencesFolder.GetString();
}

const char* CAudioPluginFilePathsBase::GetUserDataFolder() const
{
    return m_UserDataFolder.GetString();
}

const char* CAudioPluginFilePathsBase::GetUserPresetsFolder() const
{
    return m_UserPresetsFolder.GetString();
}

const char* CAudioPluginFilePathsBase::GetUserSkinsFolder() const
{
    return m_UserSkinsFolder.GetString();
}

// The early return keeps a separator from being added to an empty path, so callers can use IsEmpty
// to test for a missing folder.
void CAudioPluginFilePathsBase::SetFolder(Core::CCharString& member, const char* path, bool normalize)
{
    if (!path || !*path)
    {
        member.Clear();
        return;
    }
    System::CFilePath folder(path);
    if (normalize)
        folder.Normalize();
    // Added after normalising, so the stored text ends with the separator either way and a file
    // name can be appended directly, as is done for default.xml.
    folder.AddTrailingSeparator();
    member = folder.GetString();
}

// An empty base gives "" and not the parts alone, since "Model/model.model" would be a path
// relative to the current folder. With base "/data", "Model" and no b, the result is
// "/data/Model".
Core::CCharString CAudioPluginFilePathsBase::Join(const char* base, const char* a, const char* b)
{
    if (!base || !*base)
        return Core::CCharString();
    System::CFilePath path(base);
    for (const char* part : {a, b})
        if (part && *part)
            path.AppendComponent(part);
    return Core::CCharString(path.GetString());
}

void CAudioPluginFilePathsBase::SetUserFolders(const char* userFolder)
{
    SetFolder(m_UserDataFolder, userFolder);
    // The two subfolders are cleared too, so they cannot keep paths from an earlier call.
    if (m_UserDataFolder.IsEmpty())
    {
        m_UserPresetsFolder.Clear();
        m_UserSkinsFolder.Clear();
        return;
    }
    // The parent comes first, along with its own missing parents, because the two folders below
    // are created inside it.
    System::CFilePath::CreateFolderPath(m_UserDataFolder.GetString());
    SetFolder(m_UserSkinsFolder, Join(m_UserDataFolder.GetString(), "Skins").GetString());
    System::CFilePath::CreateFolder(m_UserSkinsFolder.GetString());
    SetFolder(m_UserPresetsFolder, Join(m_UserDataFolder.GetString(), "Presets").GetString());
    System::CFilePath::CreateFolder(m_UserPresetsFolder.GetString());
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
