/*
 * Works out the paths of a plug-in run from a development tree by another application. Init climbs
 * from the application's data folder to the tree's "Plugins" folder, finds shipped files there by
 * plug-in name or else by package name, and then places settings and user files under the
 * application's own user folders.
 */
#include "Zolva/Audio/Plugin/Paths/CAudioPluginDummyFilePaths.h"

#include "Zolva/Audio/Plugin/Paths/PluginFolders.h"
#include "Zolva/Core/System/CFilePath.h"

#include <memory>

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

// {dev}/kind/name/file, or {dev}/kind/package/file when the first does not exist and a package name is given.
Core::CCharString FindInTree(const char* dev, const char* kind, const char* name, const char* package,
                             const char* file)
{
    System::CFilePath path(dev);
    path.AppendComponent(kind);
    System::CFilePath first(path);
    first.AppendComponent(name);
    if (file)
        first.AppendComponent(file);
    // The package path is returned without a check of its own, so the result may name something
    // that does not exist. For name "Echo" and package "Suite", "Models/Echo/model.model" wins if
    // present, else "Models/Suite/model.model" is given.
    if (System::CFilePath::FileExists(first.GetString()) || !package || !*package)
        return Core::CCharString(first.GetString());
    path.AppendComponent(package);
    if (file)
        path.AppendComponent(file);
    return Core::CCharString(path.GetString());
}

} // namespace

CAudioPluginDummyFilePaths::CAudioPluginDummyFilePaths() {}

void CAudioPluginDummyFilePaths::Init(const char* name, const IPackageInfo* package)
{
    typedef std::unique_ptr<char[]> Text;
    if (!name)
        name = "";
    const char* maker = package ? package->GetMakerName() : "Vantrel Audio";
    const char* packageName = package ? package->GetPackageName() : nullptr;
    char* folder = nullptr;
    GetHostDataFolder(folder);
    const Text host(folder);
    GetHostUserPreferencesFolder(maker, folder);
    const Text prefs(folder);
    GetHostUserDocumentsFolder(maker, folder);
    const Text docs(folder);

    System::CFilePath devPath(host.get());
    // The depth is fixed, so it has to change together with the place of the application's data
    // folder in the tree.
    for (int i = 0; i < 10; ++i)
        devPath.GoUp();
    devPath.AppendComponent("Plugins");
    const Core::CCharString dev(devPath.GetString());
    // Points into dev, which must stay unchanged while the paths below are built.
    const char* d = dev.GetString();

    m_PluginModelFile = FindInTree(d, "Models", name, packageName, "model.model");
    m_SharedModelFile = FindInTree(d, "Models", name, packageName, "shared.model");
    m_GlobalModelFile = FindInTree(d, "Models", name, packageName, "global.model");
    // Join takes at most two parts after the base, so deeper paths nest one call in another.
    m_ManualFile = Join(Join(d, "Doc", name).GetString(), "manual.pdf");
    m_AboutFile = Join(Join(d, "Skins", "Generic").GetString(), "About", "about.xml");
    SetFolder(m_LegalFolder, Join(Join(d, "Install", "CommonFiles").GetString(), "ThirdPartyLicenses").GetString(),
              false);

    System::CFilePath skins(FindInTree(d, "Skins", name, packageName, nullptr).GetString());
    System::CFilePath withDefault(skins);
    withDefault.AppendComponent("Default");
    // A "Default" subfolder, when there is one, becomes the skins folder itself, and default.xml
    // is then expected inside it.
    if (System::CFilePath::IsDirectory(withDefault.GetString()))
        skins = withDefault;
    SetFolder(m_FactorySkinsFolder, skins.GetString());
    m_DefaultSkinFile = m_FactorySkinsFolder;
    m_DefaultSkinFile.Append("default.xml");
    SetFolder(m_FactoryPresetsFolder, FindInTree(d, "Presets", name, packageName, nullptr).GetString(), false);

    // Name and edition are joined without a separator: "Echo" and "Pro" give "EchoPro-global-data"
    // and "EchoPro-globalSettings.xml", which keeps editions apart in the shared preferences
    // folder.
    Core::CCharString key(name);
    if (package)
        key.Append(package->GetEditionName());
    if (*prefs.get())
    {
        Core::CCharString preferences(key);
        preferences.Append("-global-data");
        SetFolder(m_PreferencesFolder, Join(prefs.get(), preferences.GetString()).GetString(), false);
        Core::CCharString settings(key);
        settings.Append("-globalSettings.xml");
        m_GlobalSettingsFile = Join(prefs.get(), settings.GetString());
    }

    // An empty package name falls back to the plug-in name here, so user folders are still set:
    // "Echo" with edition "Pro" gives Echo/Pro under the documents folder.
    if (package)
        SetUserFolders(
            Join(docs.get(), *packageName ? packageName : name, package->GetEditionName()).GetString());
    else
        SetUserFolders(Join(docs.get(), name).GetString());
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
