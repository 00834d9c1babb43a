#pragma once

#include "Zolva/Audio/DSP/AudioInitInfo.h"
#include "Zolva/Audio/DSP/Configuration/IProcessInfo.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// A policy that chooses the audio set-up a hosted processor is initialised with, given the processor's description
// and the set-up its owner received. Found on a run-time typed object as the member named InterfaceId; the owner
// keeps its own copy (Clone), so the policy it was found on may go first. Called outside the audio thread.
class IAudioInitConfig
{
public:
    static constexpr const char* InterfaceId = "{A0BE585B-1E48-4115-926B-735420DD2024}";

    // The set-up to initialise the processor described by `info` with, for the owner's set-up `current`.
    virtual AudioInitInfo GetAudioInitInfo(const IProcessInfo& info, const AudioInitInfo& current) const = 0;
    // A new policy of the same behaviour; the caller owns it.
    virtual IAudioInitConfig* Clone() const = 0;
    virtual ~IAudioInitConfig() {}
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
