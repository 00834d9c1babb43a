#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

class IAudioPluginDataPath;

// The skin file path as the editor state stores it, so that a state moves between installations: a path inside the
// factory skins folder becomes "%FACTORY_SKINS_PATH%/" and the rest of the path, one inside the user skins folder
// "%USER_SKINS_PATH%/" and the rest; any other path stays absolute (with data paths) or, without data paths, is
// made relative to the editor's data folder when it lies inside it. Forward slashes. Any thread.
void MakePortableSkinPath(const char* path, const IAudioPluginDataPath* dataPath, const char* dataFolder,
                          Core::CCharString& portable);

// The way back: the placeholder replaced by the folder of this installation (with data paths), the path
// normalised, and a path without placeholder made absolute against the data folder. Answers whether a placeholder
// was replaced.
bool ResolvePortableSkinPath(const char* portable, const IAudioPluginDataPath* dataPath, const char* dataFolder,
                             Core::CCharString& path);

// Whether the path, its "." and ".." resolved, lies inside the factory or the user skins folder (with data paths),
// or inside the "Skins" folder of the data folder (without). Skins run scripts and load plug-ins, so the editor
// loads a skin named by a state, a preset or the clipboard without asking only when this holds.
bool IsInsideSkinsFolder(const char* path, const IAudioPluginDataPath* dataPath, const char* dataFolder);

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
