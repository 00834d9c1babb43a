#include "RTAS/CEffectMIDITransport.h"

#include "RTAS/CEffectMIDIPart.h"
#include "RTAS/CEffectProcess.h"
#include "RTAS/RTASCallRecord.h"

namespace {

// The host's transport, or null when the queries fail.
const STransportState* Transport(const CEffectMIDIPart* part)
{
    if (!part || !part->GetProcess())
        return nullptr;
    const STransportState& state = part->GetProcess()->GetTransportState();
    return state.fQueriesFail ? nullptr : &state;
}

} // namespace

CEffectMIDITransport::CEffectMIDITransport(CEffectMIDIPart* part) : m_Part(part)
{
    RTASCallRecord().Append("CEffectMIDITransport::CEffectMIDITransport()");
}

int32_t CEffectMIDITransport::GetCurrentTempo(double* beatsPerMinute) const
{
    RTASCallRecord().Append("CEffectMIDITransport::GetCurrentTempo()");
    const STransportState* state = Transport(m_Part);
    if (!state || !beatsPerMinute)
        return kRTASErrHostQueryFailed;
    *beatsPerMinute = state->fTempo;
    return kRTASNoError;
}

int32_t CEffectMIDITransport::GetCurrentMeter(int32_t* numerator, int32_t* denominator) const
{
    RTASCallRecord().Append("CEffectMIDITransport::GetCurrentMeter()");
    const STransportState* state = Transport(m_Part);
    if (!state || !numerator || !denominator)
        return kRTASErrHostQueryFailed;
    *numerator = state->fMeterNumerator;
    *denominator = state->fMeterDenominator;
    return kRTASNoError;
}

int32_t CEffectMIDITransport::IsTransportPlaying(bool* playing) const
{
    RTASCallRecord().Append("CEffectMIDITransport::IsTransportPlaying()");
    const STransportState* state = Transport(m_Part);
    if (!state || !playing)
        return kRTASErrHostQueryFailed;
    *playing = state->fPlaying;
    return kRTASNoError;
}

int32_t CEffectMIDITransport::GetCurrentTickPosition(int64_t* ticks) const
{
    RTASCallRecord().Append("CEffectMIDITransport::GetCurrentTickPosition()");
    const STransportState* state = Transport(m_Part);
    if (!state || !ticks)
        return kRTASErrHostQueryFailed;
    *ticks = state->fTickPosition;
    return kRTASNoError;
}

int32_t CEffectMIDITransport::GetCurrentLoop(bool* looping, int64_t* startTicks, int64_t* endTicks) const
{
    RTASCallRecord().Append("CEffectMIDITransport::GetCurrentLoop()");
    const STransportState* state = Transport(m_Part);
    if (!state || !looping || !startTicks || !endTicks)
        return kRTASErrHostQueryFailed;
    *looping = state->fLooping;
    *startTicks = state->fLoopStartTicks;
    *endTicks = state->fLoopEndTicks;
    return kRTASNoError;
}

int32_t CEffectMIDITransport::GetCurrentRTASSampleLocation(int64_t* sample) const
{
    RTASCallRecord().Append("CEffectMIDITransport::GetCurrentRTASSampleLocation()");
    const STransportState* state = Transport(m_Part);
    if (!state || !sample)
        return kRTASErrHostQueryFailed;
    *sample = state->fPlayingSamplePosition;
    return kRTASNoError;
}

int32_t CEffectMIDITransport::GetStoppedSampleLocation(int64_t* sample) const
{
    RTASCallRecord().Append("CEffectMIDITransport::GetStoppedSampleLocation()");
    const STransportState* state = Transport(m_Part);
    if (!state || !sample)
        return kRTASErrHostQueryFailed;
    *sample = state->fStoppedSamplePosition;
    return kRTASNoError;
}

int32_t CEffectMIDITransport::GetBarBeatPosition(int64_t sample, int32_t* bar, int32_t* beat,
                                                 int64_t* ticksIntoBeat) const
{
    RTASCallRecord().Append("CEffectMIDITransport::GetBarBeatPosition(%lld)", static_cast<long long>(sample));
    const STransportState* state = Transport(m_Part);
    if (!state || !bar || !beat || !ticksIntoBeat)
        return kRTASErrHostQueryFailed;
    *bar = state->fBar;
    *beat = state->fBeat;
    *ticksIntoBeat = state->fTicksIntoBeat;
    return kRTASNoError;
}
