#pragma once

#include <memory>

#include "VST2/VstSpeakerArrangement.h"

namespace Zolva {
namespace Audio {
namespace VSTHost {

// A speaker arrangement record with room for max(8, channels) speakers, sized from the stand-in's record types;
// owns its storage. Built by the owner (never on the audio thread).
class CVSTSpeakerArrangement
{
public:
    // The layout announced for a channel count: 0 empty, 1 mono, 2 stereo, others user defined; every speaker
    // of undefined type at azimuth, elevation and radius 0 with an empty name. A negative count is taken as 0.
    explicit CVSTSpeakerArrangement(int channels);

    VstSpeakerArrangement* Get() { return reinterpret_cast<VstSpeakerArrangement*>(m_Storage.get()); }

    // The record type announced for a channel count.
    static VstInt32 TypeOfChannelCount(int channels);

private:
    std::unique_ptr<unsigned char[]> m_Storage;
};

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
