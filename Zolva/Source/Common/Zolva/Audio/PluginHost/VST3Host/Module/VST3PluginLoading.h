#pragma once

#include <vector>

#include "VST3/FUID.h"
#include "Zolva/Audio/Plugin/IAudioPlugin.h"
#include "Zolva/Audio/PluginHost/VST3Host/Module/VST3PluginEntry.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

// The audio-module classes ("Audio Module Class") of the VST 3 bundle at the path, in factory order; empty on any
// failure. The module is entered and left again. Of a factory that reports more than 10,000 classes only the first
// 10,000 are looked at (here and when a class is loaded).
std::vector<VST3PluginEntry> EnumerateVST3Plugins(const char* path);

// Creates the class of the bundle at the path as a hosted plug-in (a CVST3PluginAdapter the caller owns), or null
// when the bundle cannot be entered, the class cannot be created, has no audio processor or refuses to initialise,
// or its answers cannot be driven. The controller is the component itself or the class the component names;
// none only drops parameters, presets and editor. A failed load leaves the module again. Logs nothing: callers
// word the failure.
Plugin::IAudioPlugin* LoadVST3Plugin(const char* path, const ::VST3::FUID& classId);

// Where VST 3 bundles are installed, and their extension.
const char* GetDefaultPluginsFolder();
const char* GetPluginFileExtension();

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
