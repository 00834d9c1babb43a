#pragma once

#include "RTAS/RTASTypes.h"

class CEffectMIDIPart;

// The host's transport as an instance may ask it (audio thread, no allocation). Positions in samples; ticks of
// 960000 per quarter note. Every query answers kRTASErrHostQueryFailed when the host cannot answer. Made on the
// instance's MIDI part and owned by the plug-in. The answers are the host's transport state as it set it; the
// bar and beat conversion answers the host's bar, beat and ticks into the beat whatever sample it is given.
class CEffectMIDITransport
{
public:
    explicit CEffectMIDITransport(CEffectMIDIPart* part);

    int32_t GetCurrentTempo(double* beatsPerMinute) const;
    int32_t GetCurrentMeter(int32_t* numerator, int32_t* denominator) const;
    int32_t IsTransportPlaying(bool* playing) const;
    int32_t GetCurrentTickPosition(int64_t* ticks) const;
    int32_t GetCurrentLoop(bool* looping, int64_t* startTicks, int64_t* endTicks) const;
    int32_t GetCurrentRTASSampleLocation(int64_t* sample) const;
    int32_t GetStoppedSampleLocation(int64_t* sample) const;
    int32_t GetBarBeatPosition(int64_t sample, int32_t* bar, int32_t* beat, int64_t* ticksIntoBeat) const;

private:
    CEffectMIDIPart* m_Part;
};
