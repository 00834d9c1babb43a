/*
 * Answers a hosted unit's questions about tempo, position, metre and loop from values copied once
 * per block. Capture replaces the copy, and the three static callbacks read it through the user
 * data pointer that GetHostCallbacks fills in, so the answers within a block agree with each
 * other. That pointer is the object itself, which therefore has to stay at its address while the
 * unit holds the callbacks. A unit may pass null for an answer it does not want.
 */
#include "Zolva/Audio/PluginHost/AUHost/Processor/CAUHostTransport.h"

#include <cmath>

namespace Zolva {
namespace Audio {
namespace AUHost {

// Until the first Capture the tempo is 0, for which the offset to the next beat is answered as 0.
CAUHostTransport::CAUHostTransport()
    : m_SampleRate(44100.0), m_Tempo(0.0), m_PositionInQuarterNotes(0.0), m_Numerator(0), m_Denominator(0),
      m_BarStart(0.0), m_Playing(false), m_PreviousPlaying(false), m_PositionInSamples(0.0), m_Looping(false),
      m_LoopStart(0.0), m_LoopEnd(0.0)
{
}

void CAUHostTransport::Capture(const DSP::ITransportInfo& transport)
{
    m_Tempo = transport.GetTempo();
    m_Numerator = static_cast<uint32_t>(transport.GetTimeSignatureNumerator());
    m_Denominator = transport.GetTimeSignatureDenominator();
    m_Playing = transport.IsPlaying();
    m_Looping = transport.IsLooping();
    m_PositionInSamples = static_cast<double>(transport.GetPositionInSamples());
    m_PositionInQuarterNotes = transport.GetPositionInQuarterNotes();
    m_BarStart = transport.GetBarStartInQuarterNotes();
    m_LoopStart = transport.GetLoopStartInQuarterNotes();
    m_LoopEnd = transport.GetLoopEndInQuarterNotes();
}

HostCallbackInfo CAUHostTransport::GetHostCallbacks()
{
    // The struct is filled by position, so the order has to stay user data, beat and tempo,
    // musical time, transport state.
    return HostCallbackInfo{this, &CAUHostTransport::BeatAndTempoCallback,
                            &CAUHostTransport::MusicalTimeLocationCallback, &CAUHostTransport::TransportStateCallback};
}

OSStatus CAUHostTransport::BeatAndTempoCallback(void* userData, Float64* currentBeat, Float64* currentTempo)
{
    const CAUHostTransport* transport = static_cast<const CAUHostTransport*>(userData);
    if (currentBeat)
        *currentBeat = transport->m_PositionInQuarterNotes;
    if (currentTempo)
        *currentTempo = transport->m_Tempo;
    return noErr;
}

OSStatus CAUHostTransport::MusicalTimeLocationCallback(void* userData, UInt32* deltaSampleOffsetToNextBeat,
                                                       Float32* numerator, UInt32* denominator,
                                                       Float64* currentMeasureDownBeat)
{
    const CAUHostTransport* transport = static_cast<const CAUHostTransport*>(userData);
    if (deltaSampleOffsetToNextBeat)
    {
        UInt32 samples = 0;
        // The tempo is a divisor below; at 0 the offset stays 0.
        if (transport->m_Tempo != 0.0)
        {
            const double position = transport->m_PositionInQuarterNotes;
            // Quarter notes left to the next whole one, turned into samples. At position 2.25,
            // tempo 120 and 48000 Hz this is 0.75 * 60 * 48000 / 120 = 18000. Exactly on a beat it
            // is 0.
            const double offset = (std::ceil(position) - position) * 60.0 * transport->m_SampleRate / transport->m_Tempo;
            // A negative tempo or a result too large for UInt32 also gives 0, as that conversion
            // would be undefined.
            samples = offset > 0.0 && offset < 4294967295.0 ? static_cast<UInt32>(offset) : 0u;
        }
        *deltaSampleOffsetToNextBeat = samples;
    }
    if (numerator)
        *numerator = static_cast<Float32>(transport->m_Numerator);
    if (denominator)
        *denominator = static_cast<UInt32>(transport->m_Denominator);
    if (currentMeasureDownBeat)
        *currentMeasureDownBeat = transport->m_BarStart;
    return noErr;
}

OSStatus CAUHostTransport::TransportStateCallback(void* userData, Boolean* isPlaying, Boolean* transportStateChanged,
                                                  Float64* currentSampleInTimeLine, Boolean* isCycling,
                                                  Float64* cycleStartBeat, Float64* cycleEndBeat)
{
    CAUHostTransport* transport = static_cast<CAUHostTransport*>(userData);
    if (isPlaying)
        *isPlaying = transport->m_Playing;
    if (transportStateChanged)
    {
        *transportStateChanged = transport->m_Playing != transport->m_PreviousPlaying;
        // Updated only when the unit asks for the change, so a change stays pending across calls
        // that pass null here. After a start the first asking call gets true and the next false; a
        // start and stop between two asking calls goes unreported.
        transport->m_PreviousPlaying = transport->m_Playing;
    }
    if (currentSampleInTimeLine)
        *currentSampleInTimeLine = transport->m_PositionInSamples;
    if (isCycling)
        *isCycling = transport->m_Looping;
    if (cycleStartBeat)
        *cycleStartBeat = transport->m_LoopStart;
    if (cycleEndBeat)
        *cycleEndBeat = transport->m_LoopEnd;
    return noErr;
}

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
