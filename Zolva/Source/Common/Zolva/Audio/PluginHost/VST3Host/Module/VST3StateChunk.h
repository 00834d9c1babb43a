#pragma once

#include "Zolva/Audio/PluginHost/Processing/HostedStateChunk.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

// The state key a hosted VST 3 plug-in adds to those every format's record holds (CHostedStateData's version,
// bypassed and chunk keys): the controller's chunk.
constexpr const char* kVST3StateControllerChunkKey = "controllerChunk";

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
