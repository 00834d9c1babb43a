#include "Zolva/Audio/PluginHost/VST3Host/Module/CVST3StateData.h"

#include "Zolva/Audio/PluginHost/VST3Host/Module/VST3StateChunk.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

bool CVST3StateData::Serialize(Serialization::IWriteDataStream& stream) const
{
    m_Data.WriteTo(stream);
    return true;
}

bool CVST3StateData::DeSerialize(const Serialization::IReadDataStream& stream)
{
    const bool incremental = stream.IsIncremental();
    int version = 0;
    const bool hasVersion = stream.ReadInt(kVST3StateVersionKey, version);
    if (hasVersion)
        m_Data.WriteInt(kVST3StateVersionKey, version);
    else if (!incremental)
        m_Data.RemoveKey(kVST3StateVersionKey);

    bool bypassed = false;
    const bool hasBypassed = stream.ReadBool(kVST3StateBypassedKey, bypassed);
    if (hasBypassed)
        m_Data.WriteBool(kVST3StateBypassedKey, bypassed);
    else if (!incremental)
        m_Data.RemoveKey(kVST3StateBypassedKey);

    bool refused = false;
    bool hasChunk = false;
    for (const char* key : {kVST3StateChunkKey, kVST3StateControllerChunkKey})
    {
        std::unique_ptr<char[]> data;
        unsigned size = 0;
        const DSP::EHostedStateChunk found = DSP::ReadHostedStateChunk(stream, key, data, size);
        if (found == DSP::kHostedStateChunkRead)
            m_Data.WriteData(key, data.get(), size);
        else if (found == DSP::kHostedStateChunkAbsent && !incremental)
            m_Data.RemoveKey(key);
        refused = refused || found == DSP::kHostedStateChunkRefused;
        if (key == kVST3StateChunkKey)
            hasChunk = found == DSP::kHostedStateChunkRead;
    }
    if (refused)
        return false;
    return (hasVersion && hasBypassed && hasChunk) || incremental;
}

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
