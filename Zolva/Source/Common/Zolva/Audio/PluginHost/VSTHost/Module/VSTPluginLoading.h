#pragma once

#include <vector>

#include "Zolva/Audio/Plugin/IAudioPlugin.h"
#include "Zolva/Audio/PluginHost/VSTHost/Module/VSTPluginEntry.h"

namespace Zolva {
namespace Audio {
namespace VSTHost {

// Loads the VST 2 bundle at the path and creates its plug-in (pluginId: a shell's sub-plug-in; 0 for an ordinary
// plug-in) as a hosted plug-in, a CVSTPluginAdapter the caller owns. Null, with the bundle released, when the
// bundle cannot be loaded, exports no entry point ("VSTPluginMain", else "main"), its entry point answers no
// instance, or the instance announces pins or parameters it cannot have. An entry point's answer is checked before
// any other use: null, an address that holds no record, or a record whose magic number is not 'VstP' is refused
// with one message in the plug-in hosting's log (PluginHostLog.h); other failures log nothing (callers word them).
// Loads what it is given; one entry point call at a time for the process.
Plugin::IAudioPlugin* LoadVSTPlugin(const char* path, int pluginId);

// What the bundle at the path offers: a shell's sub-plug-ins (identifier and name, as the shell lists them), or
// the one plug-in {0, the file name without its extension}. Empty when the bundle cannot be used (its entry
// point's answer refused as LoadVSTPlugin refuses it). The instance made to ask is closed again.
std::vector<VSTPluginEntry> EnumerateVSTPlugins(const char* path);

// Where VST 2 bundles are installed, and their extension (without the dot).
const char* GetDefaultPluginsFolder();
const char* GetPluginFileExtension();

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
