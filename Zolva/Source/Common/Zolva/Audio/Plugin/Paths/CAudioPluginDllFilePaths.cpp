/*
 * Builds the paths of a plug-in bundle once, in the constructor, from folders that the
 * PluginFolders functions look up. Shipped files hang off the data folder, and an empty result of
 * Join or SetFolder carries a missing folder through to the members.
 */
#include "Zolva/Audio/Plugin/Paths/CAudioPluginDllFilePaths.h"

#include "Zolva/Audio/Plugin/Paths/PluginFolders.h"

#include <memory>

namespace Zolva {
namespace Audio {
namespace Plugin {

CAudioPluginDllFilePaths::CAudioPluginDllFilePaths(const IPackageInfo* package)
{
    typedef std::unique_ptr<char[]> Text;
    char* folder = nullptr;
    GetPluginDataFolder(folder);
    // Each returned text is taken into an owner before the next call reuses the folder variable;
    // otherwise the earlier buffer would be lost.
    const Text data(folder);
    const char* maker = package ? package->GetMakerName() : "Vantrel Audio";
    GetPluginUserPreferencesFolder(maker, folder);
    const Text prefs(folder);

    m_PluginModelFile = Join(data.get(), "Model", "model.model");
    m_SharedModelFile = Join(data.get(), "Model", "shared.model");
    m_GlobalModelFile = Join(data.get(), "Model", "global.model");
    m_ManualFile = Join(data.get(), "manual.pdf");
    m_AboutFile = Join(data.get(), "About", "about.xml");
    SetFolder(m_LegalFolder, Join(data.get(), "Legal").GetString());
    SetFolder(m_FactorySkinsFolder, Join(data.get(), "Skins").GetString());
    // Without this test a missing skins folder would give the bare relative name "default.xml".
    if (!m_FactorySkinsFolder.IsEmpty())
    {
        m_DefaultSkinFile = m_FactorySkinsFolder;
        m_DefaultSkinFile.Append("default.xml");
    }
    SetFolder(m_FactoryPresetsFolder, Join(data.get(), "Presets").GetString());

    Text base;
    const char* edition = "";
    if (!package)
    {
        GetPluginUserDocumentsFolder(maker, folder);
        base.reset(folder);
    }
    else if (*package->GetPackageName())
    {
        GetUserDocumentsSubFolder(maker, package->GetPackageName(), folder);
        base.reset(folder);
        edition = package->GetEditionName();
    }
    // With an empty package name base is still null, so Join gives "" and no user folder is set or
    // created. Without a package the edition is "" and base is used unchanged.
    SetUserFolders(Join(base.get(), edition).GetString());

    m_GlobalSettingsFile = Join(prefs.get(), "global.pref");
    SetFolder(m_PreferencesFolder, prefs.get());
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
