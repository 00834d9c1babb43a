#pragma once

#include <string>

namespace Zolva {
namespace Audio {
namespace PluginHost {

// The path texts a hosted plug-in's value saves and reads back (VST 2 and VST 3 kinds): bundles inside the
// plug-ins folder are saved relative to it, so that a document moves between machines whose folders differ, and
// without their extension.

// A folder as the values compare it: '\' turned into '/', runs of '/' collapsed, no trailing '/'.
std::string NormalizePluginsFolder(const char* folder);

// The text saved for the bundle path: relative to the folder when it lies below it (the folder compared without
// regard to letter case), then without the extension of its last component, with '/' as the only separator.
std::string MakeSavedPluginPath(const char* path, const std::string& folder);

// The bundle path a saved text names: normalised, made absolute against the folder when relative, followed by "."
// and the extension.
std::string MakeReadPluginPath(const char* saved, const std::string& folder, const char* extension);

// The bundle's title: the path's last component without its extension ("/Library/Audio/Plug-ins/VST/Reverb.vst"
// gives "Reverb"); trailing '/' are passed over, a leading '.' is kept. Empty for null.
std::string PluginBundleTitle(const char* path);

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
