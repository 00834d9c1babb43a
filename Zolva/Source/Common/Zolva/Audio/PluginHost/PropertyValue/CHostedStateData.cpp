/*
 * Mirrors a stored state into an in-memory object, key by key, and writes that object out again.
 * DeSerialize runs ReadKeys over the table, ReadKey moves one typed item, and the outcome record
 * condenses the run into one answer. The object changes in place during the read, so a false
 * answer does not undo the keys already taken.
 */
#include "Zolva/Audio/PluginHost/PropertyValue/CHostedStateData.h"

#include <memory>

namespace Zolva {
namespace Audio {
namespace PluginHost {

CHostedStateData::~CHostedStateData() {}

bool CHostedStateData::Serialize(Serialization::IWriteDataStream& stream) const
{
    m_Data.WriteTo(stream);
    return true;
}

bool CHostedStateData::DeSerialize(const Serialization::IReadDataStream& stream)
{
    ReadOutcome outcome;
    ReadKeys(stream, m_pKeys, m_KeyCount, outcome);
    // Tested before completeness, because a refusal fails the read even for an optional chunk or
    // an incremental stream.
    if (outcome.refused)
        return false;
    return outcome.complete || stream.IsIncremental();
}

void CHostedStateData::ReadKeys(const Serialization::IReadDataStream& stream, const Key* keys, std::size_t count,
                                ReadOutcome& outcome)
{
    // The loop only clears complete and only sets refused, so several runs can share one outcome
    // without hiding an earlier failure.
    for (std::size_t i = 0; i < count; ++i)
    {
        const Key& key = keys[i];
        const DSP::EHostedStateChunk found = ReadKey(stream, key);
        if (key.required && found != DSP::kHostedStateChunkRead)
            outcome.complete = false;
        if (found == DSP::kHostedStateChunkRefused)
            outcome.refused = true;
        if (key.kind == kChunkKey)
            outcome.lastChunk = found;
    }
}

DSP::EHostedStateChunk CHostedStateData::ReadKey(const Serialization::IReadDataStream& stream, const Key& key)
{
    bool found = false;
    switch (key.kind)
    {
    case kIntKey:
    {
        int value = 0;
        found = stream.ReadInt(key.name, value);
        if (found)
            m_Data.WriteInt(key.name, value);
        break;
    }
    case kBoolKey:
    {
        bool value = false;
        found = stream.ReadBool(key.name, value);
        if (found)
            m_Data.WriteBool(key.name, value);
        break;
    }
    case kStringKey:
    {
        std::unique_ptr<char[]> text;
        found = stream.ReadString(key.name, text);
        if (found)
            m_Data.WriteString(key.name, text ? text.get() : "");
        break;
    }
    case kChunkKey:
    {
        std::unique_ptr<char[]> data;
        unsigned size = 0;
        const ChunkReader read = key.readChunk ? key.readChunk : &DSP::ReadHostedStateChunk;
        const DSP::EHostedStateChunk chunk = read(stream, key.name, data, size);
        // Leaves before the removal below, which would otherwise drop the chunk kept from an
        // earlier read.
        if (chunk == DSP::kHostedStateChunkRefused)
            return chunk;
        found = chunk == DSP::kHostedStateChunkRead;
        if (found)
            m_Data.WriteData(key.name, data.get(), size);
        break;
    }
    }
    if (found)
        return DSP::kHostedStateChunkRead;
    // In an incremental stream a missing key means unchanged; in a complete one it means gone, so
    // a value from an earlier read must not linger.
    if (!stream.IsIncremental())
        m_Data.RemoveKey(key.name);
    return DSP::kHostedStateChunkAbsent;
}

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
