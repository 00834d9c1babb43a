/*
 * Answers a plug-in's transport questions from the state the host last set on the instance. Each
 * query goes through Ask, which finds the instance through the MIDI part and lets a small function
 * copy the wanted fields. A part without a process, a host that cannot answer and a missing out
 * pointer give the same error, kRTASErrHostQueryFailed. Nothing is cached here, so two queries can
 * see different states if the host sets a new one in between.
 */
#include "RTAS/CEffectMIDITransport.h"

#include "RTAS/CEffectMIDIPart.h"
#include "RTAS/CEffectProcess.h"
#include "RTAS/RTASCallRecord.h"

namespace {

// Records the query and answers it from the host's transport through fill (false: a missing out argument);
// kRTASErrHostQueryFailed when the host cannot answer.
template <typename TFill>
int32_t Ask(const CEffectMIDIPart* part, const char* query, TFill fill)
{
    RTASCallRecord().Append("CEffectMIDITransport::%s()", query);
    if (!part || !part->GetProcess())
        return kRTASErrHostQueryFailed;
    const STransportState& state = part->GetProcess()->GetTransportState();
    // fQueriesFail is tested first, so fill does not run and the caller's variables stay as they
    // were when the host cannot answer.
    return !state.fQueriesFail && fill(state) ? kRTASNoError : kRTASErrHostQueryFailed;
}

} // namespace

CEffectMIDITransport::CEffectMIDITransport(CEffectMIDIPart* part) : m_Part(part)
{
    RTASCallRecord().Append("CEffectMIDITransport::CEffectMIDITransport()");
}

int32_t CEffectMIDITransport::GetCurrentTempo(double* beatsPerMinute) const
{
    return Ask(m_Part, "GetCurrentTempo", [&](const STransportState& state) {
        // The comma expression stores the value and then yields true; a null pointer stops at the
        // && before the store.
        return beatsPerMinute && (*beatsPerMinute = state.fTempo, true);
    });
}

int32_t CEffectMIDITransport::GetCurrentMeter(int32_t* numerator, int32_t* denominator) const
{
    return Ask(m_Part, "GetCurrentMeter", [&](const STransportState& state) {
        // The pointers are checked before the first store, so the caller gets either the whole
        // answer or none of it.
        if (!numerator || !denominator)
            return false;
        *numerator = state.fMeterNumerator;
        *denominator = state.fMeterDenominator;
        return true;
    });
}

int32_t CEffectMIDITransport::IsTransportPlaying(bool* playing) const
{
    return Ask(m_Part, "IsTransportPlaying",
               [&](const STransportState& state) { return playing && (*playing = state.fPlaying, true); });
}

int32_t CEffectMIDITransport::GetCurrentTickPosition(int64_t* ticks) const
{
    return Ask(m_Part, "GetCurrentTickPosition",
               [&](const STransportState& state) { return ticks && (*ticks = state.fTickPosition, true); });
}

int32_t CEffectMIDITransport::GetCurrentLoop(bool* looping, int64_t* startTicks, int64_t* endTicks) const
{
    return Ask(m_Part, "GetCurrentLoop", [&](const STransportState& state) {
        if (!looping || !startTicks || !endTicks)
            return false;
        *looping = state.fLooping;
        *startTicks = state.fLoopStartTicks;
        *endTicks = state.fLoopEndTicks;
        return true;
    });
}

int32_t CEffectMIDITransport::GetCurrentRTASSampleLocation(int64_t* sample) const
{
    return Ask(m_Part, "GetCurrentRTASSampleLocation", [&](const STransportState& state) {
        return sample && (*sample = state.fPlayingSamplePosition, true);
    });
}

int32_t CEffectMIDITransport::GetStoppedSampleLocation(int64_t* sample) const
{
    return Ask(m_Part, "GetStoppedSampleLocation", [&](const STransportState& state) {
        return sample && (*sample = state.fStoppedSamplePosition, true);
    });
}

int32_t CEffectMIDITransport::GetBarBeatPosition(int64_t, int32_t* bar, int32_t* beat, int64_t* ticksIntoBeat) const
{
    // The sample position passed in plays no part: bar, beat and ticks come from the state as the
    // host set them.
    return Ask(m_Part, "GetBarBeatPosition", [&](const STransportState& state) {
        if (!bar || !beat || !ticksIntoBeat)
            return false;
        *bar = state.fBar;
        *beat = state.fBeat;
        *ticksIntoBeat = state.fTicksIntoBeat;
        return true;
    });
}
