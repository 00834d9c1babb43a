#pragma once

#include <AudioUnit/AudioUnitProperties.h>

#include <cstdint>

#include "Zolva/Audio/DSP/ITransportInfo.h"

namespace Zolva {
namespace Audio {
namespace AUHost {

// The host's transport as a hosted Audio Unit asks for it: a snapshot taken at the start of each block (Capture)
// and the three host callbacks that answer from it (beat and tempo, musical time location, transport state), handed
// to the unit with this object as user data. Owned by the processor.
//
// Threads: Capture and the callbacks run on the host's audio thread (the callbacks from inside AudioUnitRender);
// they never allocate, lock or log. SetSampleRate comes from the processor's Init, never during a block.
class CAUHostTransport
{
public:
    CAUHostTransport();

    // Takes the block's transport.
    void Capture(const DSP::ITransportInfo& transport);
    void SetSampleRate(double sampleRate) { m_SampleRate = sampleRate; }
    // The callbacks with this object as user data, for kAudioUnitProperty_HostCallbacks.
    HostCallbackInfo GetHostCallbacks();

    static OSStatus BeatAndTempoCallback(void* userData, Float64* currentBeat, Float64* currentTempo);
    static OSStatus MusicalTimeLocationCallback(void* userData, UInt32* deltaSampleOffsetToNextBeat,
                                                Float32* numerator, UInt32* denominator,
                                                Float64* currentMeasureDownBeat);
    // Also tells whether playing changed since the previous call.
    static OSStatus TransportStateCallback(void* userData, Boolean* isPlaying, Boolean* transportStateChanged,
                                           Float64* currentSampleInTimeLine, Boolean* isCycling,
                                           Float64* cycleStartBeat, Float64* cycleEndBeat);

private:
    double m_SampleRate;
    double m_Tempo;
    double m_PositionInQuarterNotes;
    uint32_t m_Numerator;
    int32_t m_Denominator;
    double m_BarStart;
    bool m_Playing;
    bool m_PreviousPlaying;
    double m_PositionInSamples;
    bool m_Looping;
    double m_LoopStart;
    double m_LoopEnd;
};

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
