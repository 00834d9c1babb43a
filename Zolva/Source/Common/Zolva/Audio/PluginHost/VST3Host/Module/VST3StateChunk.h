#pragma once

#include <memory>

#include "Zolva/Core/Serialization/IReadDataStream.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

// The state keys of a hosted VST 3 plug-in.
constexpr const char* kVST3StateVersionKey = "version";
constexpr const char* kVST3StateBypassedKey = "bypassed";
constexpr const char* kVST3StateChunkKey = "chunk";
constexpr const char* kVST3StateControllerChunkKey = "controllerChunk";

// The largest state chunk taken from saved data: a larger one is damaged data, refused before it is allocated.
const unsigned kVST3MaxStateChunkSize = 64u << 20;

// What reading a state chunk found.
enum EVST3StateChunk
{
    kVST3StateChunkAbsent,
    kVST3StateChunkRead,
    kVST3StateChunkRefused
};

// Reads the byte block under the key into a new array (null for an empty block). A block above
// kVST3MaxStateChunkSize is refused without being read.
EVST3StateChunk ReadVST3StateChunk(const Serialization::IReadDataStream& stream, const char* key,
                                   std::unique_ptr<char[]>& data, unsigned& size);

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
