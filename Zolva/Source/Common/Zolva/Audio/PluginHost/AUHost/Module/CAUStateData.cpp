#include "Zolva/Audio/PluginHost/AUHost/Module/CAUStateData.h"

#include <memory>

#include "Zolva/Audio/PluginHost/AUHost/Module/AUStateChunk.h"

namespace Zolva {
namespace Audio {
namespace AUHost {

bool CAUStateData::Serialize(Serialization::IWriteDataStream& stream) const
{
    m_Data.WriteTo(stream);
    return true;
}

bool CAUStateData::DeSerialize(const Serialization::IReadDataStream& stream)
{
    const bool incremental = stream.IsIncremental();
    bool complete = true;
    for (const char* key : {kAUStateVersionKey, kAUStateTypeKey, kAUStateSubTypeKey, kAUStateManufacturerKey})
    {
        int value = 0;
        const bool found = stream.ReadInt(key, value);
        if (found)
            m_Data.WriteInt(key, value);
        else if (!incremental)
            m_Data.RemoveKey(key);
        complete = complete && found;
    }
    bool bypassed = false;
    const bool hasBypassed = stream.ReadBool(kAUStateBypassedKey, bypassed);
    if (hasBypassed)
        m_Data.WriteBool(kAUStateBypassedKey, bypassed);
    else if (!incremental)
        m_Data.RemoveKey(kAUStateBypassedKey);
    complete = complete && hasBypassed;

    char* bytes = nullptr;
    unsigned size = 0;
    const EAUStateChunk chunk = ReadAUClassInfoChunk(stream, nullptr, &bytes, size);
    std::unique_ptr<char[]> owned(bytes);
    if (chunk == kAUStateChunkRead)
        m_Data.WriteData(kAUStateChunkKey, owned.get(), size);
    else if (chunk == kAUStateChunkAbsent && !incremental)
        m_Data.RemoveKey(kAUStateChunkKey);
    if (chunk == kAUStateChunkIgnored)
        return false;
    return (complete && chunk == kAUStateChunkRead) || incremental;
}

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
