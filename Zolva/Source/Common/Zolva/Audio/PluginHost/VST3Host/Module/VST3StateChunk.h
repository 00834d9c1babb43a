#pragma once

#include "Zolva/Audio/PluginHost/Processing/HostedStateChunk.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

// The state keys of a hosted VST 3 plug-in.
constexpr const char* kVST3StateVersionKey = "version";
constexpr const char* kVST3StateBypassedKey = "bypassed";
constexpr const char* kVST3StateChunkKey = "chunk";
constexpr const char* kVST3StateControllerChunkKey = "controllerChunk";

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
