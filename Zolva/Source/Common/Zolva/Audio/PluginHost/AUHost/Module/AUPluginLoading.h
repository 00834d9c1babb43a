#pragma once

#include <vector>

#include "Zolva/Audio/Plugin/IAudioPlugin.h"
#include "Zolva/Audio/PluginHost/AUHost/Module/AUComponentEntry.h"

namespace Zolva {
namespace Audio {
namespace AUHost {

// Where Audio Unit component bundles are installed, and their extension.
const char* GetDefaultPluginsFolder();
const char* GetPluginFileExtension();

// The Audio Units of the component bundle at the path that a host of effects and instruments lists (types 'aufx',
// 'aumf', 'aumi', 'aumu', 'augn', 'aupn'), in the order of the bundle's 'thng' resources, each only when the
// Component Manager has it registered. The name is the component's name after "Maker:" (the whole name without a
// ':'), else the bundle's "CFBundleName", else the bundle's file name without extension. Empty on any failure; a
// resource shorter than a component's identity lists nothing for that resource.
std::vector<AUComponentEntry> ScanComponentBundle(const char* path);

// Opens the registered component of the identity as a hosted plug-in (a CAUPluginAdapter the caller owns), or
// null when the identity is none, no registered component has it or it does not open. Only registered components
// open: an identity never names a file.
Plugin::IAudioPlugin* CreateAUPlugin(const AUComponentId& id);

// The category of the product information for a component type: effects 2, instruments 7, generators 8, MIDI
// processors 9, panners 10, anything else 11.
int GetAUCategory(uint32_t componentType);

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
