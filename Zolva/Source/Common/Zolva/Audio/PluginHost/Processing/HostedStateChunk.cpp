/*
 * Reads a saved state block in two steps, asking for its size before its bytes, so that the limit
 * applies before the block is loaded.
 */
#include "Zolva/Audio/PluginHost/Processing/HostedStateChunk.h"

namespace Zolva {
namespace Audio {
namespace DSP {

EHostedStateChunk ReadHostedStateChunk(const Serialization::IReadDataStream& stream, const char* key,
                                       std::unique_ptr<char[]>& data, unsigned& size)
{
    data.reset();
    size = 0;
    unsigned stored = 0;
    if (!stream.ReadData(key, static_cast<void*>(nullptr), stored))
        return kHostedStateChunkAbsent;
    if (stored > kMaxHostedStateChunkSize)
        return kHostedStateChunkRefused;
    void* bytes = nullptr;
    if (!stream.ReadData(key, bytes, size))
        return kHostedStateChunkAbsent;
    data.reset(static_cast<char*>(bytes));
    // The size is checked again because the second read reports its own; the array already belongs
    // to data, so resetting it frees the bytes.
    if (size > kMaxHostedStateChunkSize)
    {
        data.reset();
        size = 0;
        return kHostedStateChunkRefused;
    }
    return kHostedStateChunkRead;
}

} // namespace DSP
} // namespace Audio
} // namespace Zolva
