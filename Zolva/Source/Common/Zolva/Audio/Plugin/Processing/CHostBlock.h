#pragma once

#include "Zolva/Audio/DSP/CProcessBlock.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

class IHostOutputTarget;
class IHostSilenceTest;

// One audio block as a host adapter hands it to the instance (CAudioPluginInternalsBase::ProcessBlock): what the
// host gave, translated, and nothing the instance decides itself. Plain pointers, owned by the adapter for the
// call.
struct CHostBlock
{
    // The filter's block: streams, sample count, MIDI input events, MIDI output target (which also receives the
    // output parameters' controller messages) and transport. Variations left null take the instance's own (the
    // changes of its input parameters and objects since the last block).
    DSP::CProcessBlock process;
    // The host's bypass.
    bool bypass = false;
    // The host's silence test; null: never silent.
    const IHostSilenceTest* silence = nullptr;
    // Receives the output parameter values when the block publishes them; may be null.
    IHostOutputTarget* outputTarget = nullptr;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
