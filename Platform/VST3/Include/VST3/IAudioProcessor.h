#pragma once

#include "VST3/FUnknown.h"

namespace VST3 {

// The audio face of a component: bus arrangements (64-bit speaker masks, one per bus).
class IAudioProcessor : public FUnknown
{
public:
    static constexpr TUID iid = VST3_ID(0x5A563300, 0x41756469, 0x6F50726F, 0x0000000C);

    virtual tresult setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                       int32 numOuts) = 0;
    virtual tresult getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arrangement) = 0;
};

} // namespace VST3
