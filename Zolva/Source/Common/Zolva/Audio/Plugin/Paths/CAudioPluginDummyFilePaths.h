#pragma once

#include "Zolva/Audio/Plugin/IPackageInfo.h"
#include "Zolva/Audio/Plugin/Paths/CAudioPluginFilePathsBase.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// The paths of a plug-in that another application of the framework runs from the development tree: shipped files
// from the tree's "Plugins" folder (ten levels above the application's data folder), settings in the
// application's user preferences folder under a key of plug-in name and edition, user files in the application's
// user documents folder. Empty until Init.
class CAudioPluginDummyFilePaths : public CAudioPluginFilePathsBase
{
public:
    CAudioPluginDummyFilePaths();

    // Fills every path for the plug-in name; package may be null. Creates the user and preferences folders.
    void Init(const char* name, const IPackageInfo* package);
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
