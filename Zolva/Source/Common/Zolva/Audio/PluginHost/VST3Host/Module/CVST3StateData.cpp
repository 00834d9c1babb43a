/*
 * Supplies the key table from which the base class reads and writes a hosted VST 3 plug-in's state
 * record.
 */
#include "Zolva/Audio/PluginHost/VST3Host/Module/CVST3StateData.h"

#include "Zolva/Audio/PluginHost/VST3Host/Module/VST3StateChunk.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

using PluginHost::CHostedStateData;

namespace {

// The third field is true for the three keys a complete record must have and false for the
// optional controller chunk.
const PluginHost::CHostedStateData::Key kVST3StateKeys[] = {
    {CHostedStateData::kStateVersionKey, PluginHost::CHostedStateData::kIntKey, true, nullptr},
    {CHostedStateData::kStateBypassedKey, PluginHost::CHostedStateData::kBoolKey, true, nullptr},
    {CHostedStateData::kStateChunkKey, PluginHost::CHostedStateData::kChunkKey, true, nullptr},
    {kVST3StateControllerChunkKey, PluginHost::CHostedStateData::kChunkKey, false, nullptr}};

} // namespace

CVST3StateData::CVST3StateData() : CHostedStateData(kVST3StateKeys) {}

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
