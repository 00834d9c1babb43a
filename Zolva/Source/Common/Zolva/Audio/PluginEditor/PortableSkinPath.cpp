/*
 * Turns skin paths into a form that names a placeholder or is relative to the data folder, turns
 * them back, and tests whether a path lies in a skins folder. With data paths, both conversions
 * try the factory folder first and the user folder only when the first replaced nothing. Both take
 * the folder texts from SkinsFolderText, so what one direction cuts out is what the other puts in.
 * Nothing is kept between calls.
 */
#include "Zolva/Audio/PluginEditor/PortableSkinPath.h"

#include "Zolva/Audio/Plugin/IAudioPluginDataPath.h"
#include "Zolva/Core/System/CFilePath.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

const char kFactorySkinsPlaceholder[] = "%FACTORY_SKINS_PATH%/";
const char kUserSkinsPlaceholder[] = "%USER_SKINS_PATH%/";
const char kDataFolderSkinsName[] = "Skins";

// A folder of the data paths, normalised and ending with "/"; "" when the data paths name none.
Core::CCharString SkinsFolderText(const char* folder)
{
    if (!folder || !*folder)
        return Core::CCharString();
    System::CFilePath path(folder);
    path.Normalize();
    // The closing separator keeps a neighbouring folder from matching: "/Skins/Factory/" is not
    // found in "/Skins/FactoryOld/a".
    path.AddTrailingSeparator();
    return Core::CCharString(path.GetString());
}

bool LiesInsideFolder(const char* path, const char* folder)
{
    if (!folder || !*folder)
        return false;
    // MakeRelativeTo rewrites its object, so a path object of our own takes the change and only
    // the answer is used.
    System::CFilePath relative(path);
    return relative.MakeRelativeTo(folder);
}

} // namespace

void MakePortableSkinPath(const char* path, const IAudioPluginDataPath* dataPath, const char* dataFolder,
                          Core::CCharString& portable)
{
    System::CFilePath file(path ? path : "");
    file.Normalize();
    Core::CCharString text(file.GetString());
    if (dataPath)
    {
        const Core::CCharString factory = SkinsFolderText(dataPath->GetFactorySkinsFolder());
        const Core::CCharString user = SkinsFolderText(dataPath->GetUserSkinsFolder());
        // An empty folder text never reaches Replace as the text to search for. With the factory
        // folder "/F/", "/F/Blue/a" becomes "%FACTORY_SKINS_PATH%/Blue/a"; the count is then not 0
        // and the user folder is not tried.
        if ((factory.IsEmpty() || text.Replace(factory.GetString(), kFactorySkinsPlaceholder) == 0) && !user.IsEmpty())
            text.Replace(user.GetString(), kUserSkinsPlaceholder);
        file = text.GetString();
    }
    else if (dataFolder && *dataFolder)
    {
        file.MakeRelativeTo(dataFolder);
    }
    file.ToForwardSlashes();
    portable = file.GetString();
}

bool ResolvePortableSkinPath(const char* portable, const IAudioPluginDataPath* dataPath, const char* dataFolder,
                             Core::CCharString& path)
{
    Core::CCharString text(portable ? portable : "");
    bool replaced = false;
    if (dataPath)
    {
        const Core::CCharString factory = SkinsFolderText(dataPath->GetFactorySkinsFolder());
        const Core::CCharString user = SkinsFolderText(dataPath->GetUserSkinsFolder());
        if (!factory.IsEmpty())
            replaced = text.Replace(kFactorySkinsPlaceholder, factory.GetString()) > 0;
        if (!replaced && !user.IsEmpty())
            replaced = text.Replace(kUserSkinsPlaceholder, user.GetString()) > 0;
    }
    System::CFilePath file(text.GetString());
    file.Normalize();
    // Also runs with data paths when no placeholder was replaced. An empty path stays empty
    // instead of turning into the data folder.
    if (!replaced && dataFolder && *dataFolder && !file.IsEmpty())
        file.MakeAbsolute(dataFolder);
    path = file.GetString();
    return replaced;
}

bool IsInsideSkinsFolder(const char* path, const IAudioPluginDataPath* dataPath, const char* dataFolder)
{
    if (!path || !*path)
        return false;
    // With data paths the data folder is not consulted, even when neither skins folder holds the
    // path.
    if (dataPath)
        return LiesInsideFolder(path, dataPath->GetFactorySkinsFolder()) ||
               LiesInsideFolder(path, dataPath->GetUserSkinsFolder());
    if (!dataFolder || !*dataFolder)
        return false;
    System::CFilePath skins(dataFolder);
    skins.AppendComponent(kDataFolderSkinsName);
    return LiesInsideFolder(path, skins.GetString());
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
