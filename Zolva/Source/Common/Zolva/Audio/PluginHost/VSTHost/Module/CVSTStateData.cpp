#include "Zolva/Audio/PluginHost/VSTHost/Module/CVSTStateData.h"

#include <memory>

#include "Zolva/Audio/PluginHost/Processing/HostedStateChunk.h"
#include "Zolva/Audio/PluginHost/VSTHost/Module/VSTStateKeys.h"

namespace Zolva {
namespace Audio {
namespace VSTHost {

namespace {

// Keeps the int under the key, or removes the key when the stream lacks it (unless incremental); answers whether
// it was found.
bool KeepVSTStateInt(const Serialization::IReadDataStream& stream, Serialization::CMemDataObject& data,
                     const char* key, int& value)
{
    if (stream.ReadInt(key, value))
    {
        data.WriteInt(key, value);
        return true;
    }
    if (!stream.IsIncremental())
        data.RemoveKey(key);
    return false;
}

} // namespace

bool CVSTStateData::Serialize(Serialization::IWriteDataStream& stream) const
{
    m_Data.WriteTo(stream);
    return true;
}

bool CVSTStateData::DeSerialize(const Serialization::IReadDataStream& stream)
{
    const bool incremental = stream.IsIncremental();
    int version = kVSTStateVersion;
    m_Data.ReadInt(kVSTStateVersionKey, version);
    const bool hasVersion = KeepVSTStateInt(stream, m_Data, kVSTStateVersionKey, version);

    bool bypassed = false;
    const bool hasBypassed = stream.ReadBool(kVSTStateBypassedKey, bypassed);
    if (hasBypassed)
        m_Data.WriteBool(kVSTStateBypassedKey, bypassed);
    else if (!incremental)
        m_Data.RemoveKey(kVSTStateBypassedKey);

    int uniqueID = 0;
    const bool hasUniqueID = KeepVSTStateInt(stream, m_Data, kVSTStateUniqueIDKey, uniqueID);

    std::unique_ptr<char[]> chunk;
    unsigned size = 0;
    const DSP::EHostedStateChunk found = DSP::ReadHostedStateChunk(stream, kVSTStateChunkKey, chunk, size);
    if (found == DSP::kHostedStateChunkRead)
        m_Data.WriteData(kVSTStateChunkKey, chunk.get(), size);
    else if (found == DSP::kHostedStateChunkAbsent && !incremental)
        m_Data.RemoveKey(kVSTStateChunkKey);
    chunk.reset();

    bool hasProgram = true;
    if (version >= 2)
    {
        int program = 0;
        hasProgram = KeepVSTStateInt(stream, m_Data, kVSTStateProgramNumberKey, program);
        std::unique_ptr<char[]> name;
        if (stream.ReadString(kVSTStateProgramNameKey, name))
            m_Data.WriteString(kVSTStateProgramNameKey, name ? name.get() : "");
        else
        {
            hasProgram = false;
            if (!incremental)
                m_Data.RemoveKey(kVSTStateProgramNameKey);
        }
    }
    else if (!incremental)
    {
        // A state of version 1 has no program keys.
        m_Data.RemoveKey(kVSTStateProgramNumberKey);
        m_Data.RemoveKey(kVSTStateProgramNameKey);
    }

    int index = 0;
    char key[kVSTParameterKeyBytes];
    if (found == DSP::kHostedStateChunkAbsent)
    {
        for (;; ++index)
        {
            FormatVSTParameterKey(index, key);
            double value = 0.0;
            if (!stream.ReadDouble(key, value))
                break;
            m_Data.WriteDouble(key, value);
        }
    }
    if (!incremental)
    {
        // The parameter keys of an earlier, longer state.
        for (;; ++index)
        {
            FormatVSTParameterKey(index, key);
            if (!m_Data.HasKey(key))
                break;
            m_Data.RemoveKey(key);
        }
    }

    if (found == DSP::kHostedStateChunkRefused)
        return false;
    return (hasVersion && hasBypassed && hasUniqueID && hasProgram) || incremental;
}

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
