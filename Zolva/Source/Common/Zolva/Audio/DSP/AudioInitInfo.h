#pragma once

namespace Zolva {
namespace Audio {
namespace DSP {

// The audio set-up that an object living beside a filter (a hosted plug-in held in a custom property) is
// initialised with. Passed by address; the receiver copies what it keeps.
struct AudioInitInfo
{
    double sampleRate = 0.0;
    int maxBlockSize = 0;
    // -1 when not given.
    int connectedInputs = -1;
    int connectedOutputs = -1;
    int inputBusses = 0;
    int outputBusses = 0;

    bool operator==(const AudioInitInfo& other) const
    {
        return sampleRate == other.sampleRate && maxBlockSize == other.maxBlockSize &&
               connectedInputs == other.connectedInputs && connectedOutputs == other.connectedOutputs &&
               inputBusses == other.inputBusses && outputBusses == other.outputBusses;
    }
    bool operator!=(const AudioInitInfo& other) const { return !(*this == other); }
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
