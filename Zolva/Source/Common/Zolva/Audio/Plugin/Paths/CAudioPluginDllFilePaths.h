#pragma once

#include "Zolva/Audio/Plugin/IPackageInfo.h"
#include "Zolva/Audio/Plugin/Paths/CAudioPluginFilePathsBase.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// The paths of a plug-in bundle in a host: the data folder of the plug-in's own module for its shipped files,
// {user preferences}/{maker}/{module}/ for the global settings, and {documents}/{maker}/{package}/{edition}/
// (or {documents}/{maker}/{module}/ without package information) for user presets and skins. Every user and
// preferences folder is created when the object is built. Without a data, preferences or documents folder the
// paths under it are ""; package information with an empty package name gives no user folders.
class CAudioPluginDllFilePaths : public CAudioPluginFilePathsBase
{
public:
    // package may be null: the maker is then "Vantrel Audio" and the user folder is named after the module.
    explicit CAudioPluginDllFilePaths(const IPackageInfo* package);
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
