/*
 * Reads a saved plug-in state into the base class's data object without needing the plug-in. The
 * version decides whether the program keys are read, and the absence of a chunk decides whether
 * parameter keys are. Both key tables go through ReadKeys with one shared outcome, from which the
 * result is formed at the end.
 */
#include "Zolva/Audio/PluginHost/VSTHost/Module/CVSTStateData.h"

#include "Zolva/Audio/PluginHost/VSTHost/Module/VSTStateKeys.h"

namespace Zolva {
namespace Audio {
namespace VSTHost {

using PluginHost::CHostedStateData;

namespace {

// The keys every state holds ("chunk" only for plug-ins with program chunks), then those of version 2 on.
const PluginHost::CHostedStateData::Key kVSTStateKeys[] = {
    {CHostedStateData::kStateVersionKey, PluginHost::CHostedStateData::kIntKey, true, nullptr},
    {CHostedStateData::kStateBypassedKey, PluginHost::CHostedStateData::kBoolKey, true, nullptr},
    {kVSTStateUniqueIDKey, PluginHost::CHostedStateData::kIntKey, true, nullptr},
    {CHostedStateData::kStateChunkKey, PluginHost::CHostedStateData::kChunkKey, false, nullptr}};
const PluginHost::CHostedStateData::Key kVSTProgramKeys[] = {
    {kVSTStateProgramNumberKey, PluginHost::CHostedStateData::kIntKey, true, nullptr},
    {kVSTStateProgramNameKey, PluginHost::CHostedStateData::kStringKey, true, nullptr}};

} // namespace

CVSTStateData::CVSTStateData() : CHostedStateData(kVSTStateKeys) {}

bool CVSTStateData::DeSerialize(const Serialization::IReadDataStream& stream)
{
    const bool incremental = stream.IsIncremental();
    Serialization::CMemDataObject& data = GetWritableData();
    // Settled before ReadKeys, which may replace or remove the stored version: the stream's value
    // wins over the stored one, and that over the default.
    int version = kVSTStateVersion;
    data.ReadInt(CHostedStateData::kStateVersionKey, version);
    stream.ReadInt(CHostedStateData::kStateVersionKey, version);

    ReadOutcome outcome;
    ReadKeys(stream, kVSTStateKeys, sizeof(kVSTStateKeys) / sizeof(kVSTStateKeys[0]), outcome);
    // Noted now, because the same outcome is passed to ReadKeys again below.
    const bool chunkAbsent = outcome.lastChunk == DSP::kHostedStateChunkAbsent;
    if (version >= 2)
        ReadKeys(stream, kVSTProgramKeys, sizeof(kVSTProgramKeys) / sizeof(kVSTProgramKeys[0]), outcome);
    else if (!incremental)
    {
        // A state of version 1 has no program keys.
        data.RemoveKey(kVSTStateProgramNumberKey);
        data.RemoveKey(kVSTStateProgramNameKey);
    }

    // Both loops share the index. If the stream holds p0 to p2 and the data p0 to p4, the first
    // loop stops at 3 and the second removes p3 and p4. With a chunk the index is still 0, so
    // stored parameters are removed from p0 on.
    int index = 0;
    char key[kVSTParameterKeyBytes];
    if (chunkAbsent)
    {
        for (;; ++index)
        {
            FormatVSTParameterKey(index, key);
            double value = 0.0;
            if (!stream.ReadDouble(key, value))
                break;
            data.WriteDouble(key, value);
        }
    }
    if (!incremental)
    {
        // The parameter keys of an earlier, longer state.
        for (;; ++index)
        {
            FormatVSTParameterKey(index, key);
            if (!data.HasKey(key))
                break;
            data.RemoveKey(key);
        }
    }

    if (outcome.refused)
        return false;
    return outcome.complete || incremental;
}

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
