#pragma once

#include <memory>

#include "Zolva/Core/Serialization/IReadDataStream.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// The largest state chunk of a hosted plug-in taken from saved data: a larger one is damaged data, refused before
// it is allocated (and not written either, so that everything saved can be restored).
const unsigned kMaxHostedStateChunkSize = 64u << 20;

// What reading a state chunk found.
enum EHostedStateChunk
{
    kHostedStateChunkAbsent,
    kHostedStateChunkRead,
    kHostedStateChunkRefused
};

// Reads the byte block under the key into a new array (null for an empty block). A block above
// kMaxHostedStateChunkSize is refused without being read. The caller's thread; logs nothing.
EHostedStateChunk ReadHostedStateChunk(const Serialization::IReadDataStream& stream, const char* key,
                                       std::unique_ptr<char[]>& data, unsigned& size);

} // namespace DSP
} // namespace Audio
} // namespace Zolva
