#include "Zolva/Audio/PluginHost/AUHost/Module/CAUStateData.h"

#include "Zolva/Audio/PluginHost/AUHost/Module/AUStateChunk.h"

namespace Zolva {
namespace Audio {
namespace AUHost {

using PluginHost::CHostedStateData;

namespace {

// The unit's class info as kept state: read and checked as a property list, never handed to a unit. An ignored
// chunk counts as refused.
DSP::EHostedStateChunk ReadAUStateDataChunk(const Serialization::IReadDataStream& stream, const char*,
                                            std::unique_ptr<char[]>& data, unsigned& size)
{
    char* bytes = nullptr;
    const EAUStateChunk chunk = ReadAUClassInfoChunk(stream, nullptr, &bytes, size);
    data.reset(bytes);
    switch (chunk)
    {
    case kAUStateChunkRead: return DSP::kHostedStateChunkRead;
    case kAUStateChunkIgnored: return DSP::kHostedStateChunkRefused;
    default: return DSP::kHostedStateChunkAbsent;
    }
}

// In the order the kept record has always been filled.
const PluginHost::CHostedStateData::Key kAUStateKeys[] = {
    {CHostedStateData::kStateVersionKey, PluginHost::CHostedStateData::kIntKey, true, nullptr},
    {kAUStateTypeKey, PluginHost::CHostedStateData::kIntKey, true, nullptr},
    {kAUStateSubTypeKey, PluginHost::CHostedStateData::kIntKey, true, nullptr},
    {kAUStateManufacturerKey, PluginHost::CHostedStateData::kIntKey, true, nullptr},
    {CHostedStateData::kStateBypassedKey, PluginHost::CHostedStateData::kBoolKey, true, nullptr},
    {CHostedStateData::kStateChunkKey, PluginHost::CHostedStateData::kChunkKey, true, &ReadAUStateDataChunk}};

} // namespace

CAUStateData::CAUStateData() : CHostedStateData(kAUStateKeys) {}

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
