/*
 * Reads one binary chunk of a saved state under a size limit and tells apart absent, refused and
 * read; data and size stay empty unless it was read.
 */
#include "Zolva/Audio/PluginHost/VST3Host/Module/VST3StateChunk.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

EVST3StateChunk ReadVST3StateChunk(const Serialization::IReadDataStream& stream, const char* key,
                                   std::unique_ptr<char[]>& data, unsigned& size)
{
    data.reset();
    size = 0;
    unsigned stored = 0;
    if (!stream.ReadData(key, static_cast<void*>(nullptr), stored))
        return kVST3StateChunkAbsent;
    // The null buffer asked only for the size, so an oversized chunk is refused before its bytes
    // are fetched.
    if (stored > kVST3MaxStateChunkSize)
        return kVST3StateChunkRefused;
    void* bytes = nullptr;
    if (!stream.ReadData(key, bytes, size))
        return kVST3StateChunkAbsent;
    data.reset(static_cast<char*>(bytes));
    // The second read reports its own size, which is held to the limit as well.
    if (size > kVST3MaxStateChunkSize)
    {
        data.reset();
        size = 0;
        return kVST3StateChunkRefused;
    }
    return kVST3StateChunkRead;
}

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
