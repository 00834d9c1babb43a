/*
 * Runs a bound filter block by block and mixes its output with the input delayed by the filter's
 * latency. Process first lets a filter that handles bypass itself take the whole block; otherwise
 * it refreshes the latency, wraps the block in CBypassBlock, advances the delay lines and acts on
 * m_State. SetBypass picks the first phase and its direction, and the sign of m_Step then decides
 * whether a finished phase leads to the other phase or to kSteady. The delay lines advance on each
 * block handled here, whether or not the dry signal is used, so that a later switch finds the
 * right history. SetRampTime depends on the sample rate and latency that Initialize stores.
 */
#include "Zolva/Audio/DSP/Bypass/CFilterBypassManager.h"

#include "Zolva/Audio/DSP/CDummyMidiTarget.h"
#include "Zolva/Audio/DSP/Streams/CEmptyStreams.h"
#include "Zolva/Core/Containers/TConstVectorAdapter.h"

#include <cstring>

namespace Zolva {
namespace Audio {
namespace DSP {

namespace {

using Zolva::Audio::MIDI::IConstMIDIEvent;

// One block as the manager hands it on: a copy of the caller's record, the sample count (0 for a negative one)
// and the caller's output streams (an empty collection when the block has none). While bypassed (and only when
// the block has a MIDI output) the block's MIDI input goes straight to the MIDI output and the filter gets no
// events and a receiver that discards its own MIDI. Lives on the stack for one block; allocates nothing.
struct CBypassBlock
{
    CBypassBlock(const CProcessBlock& block, bool active)
        : copy(block), samplesCount(block.samplesCount > 0 ? block.samplesCount : 0), none(0, samplesCount),
          outputs(block.outputs ? *block.outputs : none)
    {
        // Depends on the flag and not on the ramp, so MIDI is rerouted from the first block after
        // the switch, while the audio is still fading.
        if (!copy.midiOutput || active)
            return;
        // The events go out before the next two assignments, which replace both pointers.
        if (copy.midiInput)
            copy.midiOutput->SendEvents(*copy.midiInput);
        copy.midiInput = &noEvents;
        copy.midiOutput = &discard;
    }
    // `copy` can point at this object's own noEvents and discard, so a copied object would refer
    // to members of another one.
    CBypassBlock(const CBypassBlock&) = delete;
    CBypassBlock& operator=(const CBypassBlock&) = delete;

    Zolva::Containers::TConstVectorAdapter<IConstMIDIEvent, IConstMIDIEvent> noEvents;
    CDummyMidiTarget discard;
    CProcessBlock copy;
    // Members are initialised in the order declared here: `none` reads samplesCount, and `outputs`
    // may bind to `none`.
    const int samplesCount;
    CEmptyStreams none;
    AudioStreams& outputs;
};

} // namespace

// THolder is the first base, so m_Held exists before the second base stores a reference to it as
// the scratch streams.
CFilterBypassManager::CFilterBypassManager()
    : Zolva::Core::THolder<CStreams>(), CFilterBypassManagerBase(m_Held)
{
}

// Binds the scratch reference to this object's own m_Held, then takes the rest of the state
// through CopyStateFrom.
CFilterBypassManager::CFilterBypassManager(const CFilterBypassManager& other)
    : Zolva::Core::THolder<CStreams>(), CFilterBypassManagerBase(m_Held)
{
    CopyStateFrom(other);
}

CFilterBypassManager& CFilterBypassManager::operator=(const CFilterBypassManager& other)
{
    CopyStateFrom(other);
    return *this;
}

CFilterBypassManager::~CFilterBypassManager()
{
}

int CFilterBypassManager::GetInputsCount() const
{
    return m_pFilter ? m_pFilter->GetCurrentIOConfiguration().GetInputs().GetCount() : 0;
}

int CFilterBypassManager::GetOutputsCount() const
{
    return m_pFilter ? m_pFilter->GetCurrentIOConfiguration().GetOutputs().GetCount() : 0;
}

// Sizes the streams ahead of processing. With a null filter only the pointer, the sample rate and
// the steady state are set, and Process and ProcessSilence then return early. m_Step is not
// recomputed here, so SetRampTime has to follow for a new sample rate or latency to shape the
// ramp.
void CFilterBypassManager::Initialize(IFilter* filter, double sampleRate, int maxBlockSize)
{
    m_pFilter = filter;
    m_SampleRate = sampleRate;
    if (filter)
    {
        filter->SetBypass(!m_Active);
        m_Latency = filter->GetLatency();
        const int inputs = GetInputsCount();
        const int outputs = GetOutputsCount();
        // The larger of the two counts, because during an input fade the scratch streams serve as
        // both the filter's inputs and its outputs.
        m_ScratchStreams.GetVector().Resize(inputs > outputs ? inputs : outputs, false);
        m_DelayLines.GetVector().Resize(inputs, true);
        const int blockSize = maxBlockSize > 0 ? maxBlockSize : kDefaultMaxBlockSize;
        for (int i = 0; i < m_ScratchStreams.GetCount(); ++i)
            m_ScratchStreams.GetVector()[i].m_Samples.Resize(blockSize, true);
        // A delay line holds the last m_Latency input samples followed by the current block.
        for (int i = 0; i < m_DelayLines.GetCount(); ++i)
            m_DelayLines.GetVector()[i].m_Samples.Resize(m_Latency + blockSize, true);
        ClearAudioStreams(m_DelayLines);
    }
    Reset();
}

void CFilterBypassManager::SetRampTime(double milliseconds)
{
    // Written as a negated comparison so that a NaN time also ends up here. SetBypass treats 0.0f
    // and -0.0f alike, as no ramp, and a transition under way ends at once.
    if (m_SampleRate <= 0.0 || !(milliseconds > 0.0))
    {
        m_Step = m_Active ? 0.0f : -0.0f;
        m_State = kSteady;
        return;
    }
    // The smaller step wins, so a phase lasts the longer of ramp time and latency. At 48000 Hz and
    // 10 ms the rate is about 1/480; a latency of 64 gives a cap of 1/64 and the phase takes 480
    // samples, while a latency of 1024 gives 1/1024 and 1024 samples. A latency of 0 makes the cap
    // and so the step 0, which means immediate switches.
    const float cap = m_Latency >= 1 ? 1.0f / static_cast<float>(m_Latency) : 0.0f;
    // 999.999952502551 is 1 / 0.001 taken at single precision: the ramp lasts `milliseconds`.
    const float rate = static_cast<float>(999.999952502551 / (m_SampleRate * milliseconds));
    const float step = rate < cap ? rate : cap;
    m_Step = m_Active ? step : -step;
}

void CFilterBypassManager::SetBypass(bool bypass)
{
    if (m_pFilter)
        m_pFilter->SetBypass(bypass);
    if (!bypass == m_Active)
        return;
    m_Active = !bypass;
    // During a transition this is the whole change: phase and gain stay, and the ramp runs back
    // from where it is. A bypass crossfade at gain 0.6 with step -1/480 climbs from 0.6 at +1/480
    // and ends in kSteady with the filter active.
    m_Step = -m_Step;
    if (m_Step == 0.0f || m_State != kSteady)
        return;
    // From the steady state the gain starts at the end it leaves: 1 is the filter's full output, 0
    // a silent filter input.
    if (bypass)
    {
        m_State = kOutputCrossfade;
        m_Gain = 1.0f;
        m_Step = m_Step < 0.0f ? m_Step : -m_Step;
    }
    else
    {
        m_State = kInputFade;
        m_Gain = 0.0f;
        m_Step = m_Step < 0.0f ? -m_Step : m_Step;
    }
}

// Jumps to the end state that the flag asks for. The delay lines keep their content; Initialize
// clears them itself.
void CFilterBypassManager::Reset()
{
    m_State = kSteady;
    m_Gain = m_Active ? 1.0f : 0.0f;
}

// Changes only the number. The delay lines take their new length in the next DelayInputs or
// KeepInputTails, and m_Step keeps the cap from the last SetRampTime.
void CFilterBypassManager::UpdateLatency()
{
    if (!m_pFilter)
        return;
    const int latency = m_pFilter->GetLatency();
    if (latency != m_Latency)
        m_Latency = latency;
}

int CFilterBypassManager::GetLatency() const
{
    return m_Latency;
}

void CFilterBypassManager::SizeScratchStreams(int count, int samplesCount)
{
    m_ScratchStreams.GetVector().Resize(count, false);
    for (int i = 0; i < count; ++i)
        m_ScratchStreams.GetVector()[i].m_Samples.Resize(samplesCount, false);
}

// Each line is laid out as `latency` old samples and then the new block, so its first samplesCount
// samples are the delayed signal. With latency 3 and a previous block x0..x3 the line has 7
// samples; x1 x2 x3 move to the front, and a new block y0 y1 gives x1 x2 x3 y0 y1, of which x1 x2
// are output.
const ConstAudioStreams& CFilterBypassManager::DelayInputs(const ConstAudioStreams& inputs, int samplesCount)
{
    if (m_Latency < 1)
        return inputs;
    const int latency = m_Latency;
    for (int i = 0; i < m_DelayLines.GetCount(); ++i)
    {
        CDynamicAudioStream::Samples& samples = m_DelayLines.GetVector()[i].m_Samples;
        const int length = samples.GetCount();
        // The last `latency` samples of the previous block become the head of this one.
        if (length > latency)
            std::memmove(samples.GetData(), samples.GetData() + (length - latency), sizeof(float) * latency);
        // Resized only after the move, since a shorter block would otherwise cut off the tail
        // before it was saved.
        samples.Resize(latency + samplesCount, false);
        float* target = m_DelayLines.GetVector()[i].GetWritableData() + latency;
        if (i >= inputs.GetCount())
        {
            FillSamples(target, 1, samplesCount, 0.0f);
            continue;
        }
        const IAudioStream& input = inputs.GetItem(i);
        const float* source = input.GetData();
        const long long stride = input.GetStride();
        if (!source)
            FillSamples(target, 1, samplesCount, 0.0f);
        else if (stride == 1)
            std::memcpy(target, source, sizeof(float) * samplesCount);
        else
            for (int k = 0; k < samplesCount; ++k)
                target[k] = source[k * stride];
    }
    return m_DelayLines;
}

void CFilterBypassManager::KeepInputTails(const ConstAudioStreams& inputs, int samplesCount)
{
    const int latency = m_Latency;
    if (latency < 1)
        return;
    // A block shorter than the latency keeps part of the last one's tail: the whole shift.
    if (samplesCount < latency)
    {
        DelayInputs(inputs, samplesCount);
        return;
    }
    // With latency 3 and a block x0..x4 the line gets 8 samples and x2 x3 x4 land at 5 to 7, which
    // is where the next DelayInputs starts reading (length - latency = 5).
    for (int i = 0; i < m_DelayLines.GetCount(); ++i)
    {
        CDynamicAudioStream::Samples& samples = m_DelayLines.GetVector()[i].m_Samples;
        samples.Resize(latency + samplesCount, false);
        // The positions the next DelayInputs moves to the head; the rest is not read.
        float* target = m_DelayLines.GetVector()[i].GetWritableData() + samplesCount;
        const float* source = i < inputs.GetCount() ? inputs.GetItem(i).GetData() : nullptr;
        if (!source)
        {
            FillSamples(target, 1, latency, 0.0f);
            continue;
        }
        const long long stride = inputs.GetItem(i).GetStride();
        if (stride == 1)
            std::memcpy(target, source + (samplesCount - latency), sizeof(float) * latency);
        else
            for (int k = 0; k < latency; ++k)
                target[k] = source[(samplesCount - latency + k) * stride];
    }
}

void CFilterBypassManager::Process(const CProcessBlock& block)
{
    if (!m_pFilter)
        return;
    // Such a filter gets the caller's record as it is, MIDI included, and neither the ramp nor the
    // delay lines move.
    if (m_pFilter->HandlesBypass())
    {
        m_pFilter->Process(block);
        return;
    }
    UpdateLatency();
    CBypassBlock bypass(block, m_Active);
    CProcessBlock& copy = bypass.copy;
    const int samplesCount = bypass.samplesCount;
    const int inputsCount = GetInputsCount();
    const int outputsCount = GetOutputsCount();
    const ConstAudioStreams& inputs = block.inputs ? *block.inputs : bypass.none;
    AudioStreams& outputs = bypass.outputs;
    // A steady, active block outputs the filter's signal alone.
    if (m_State == kSteady && m_Active)
    {
        // Comes before the filter runs, because a caller that processes in place would have its
        // inputs overwritten by then.
        KeepInputTails(inputs, samplesCount);
        m_pFilter->Process(copy);
        return;
    }
    const ConstAudioStreams& dry = DelayInputs(inputs, samplesCount);

    switch (m_State)
    {
    case kOutputCrossfade:
        // The filter writes to the scratch streams because the crossfade needs its output and the
        // dry signal side by side, and `dry` may be the caller's own inputs.
        SizeScratchStreams(outputsCount, samplesCount);
        copy.outputs = &m_ScratchStreams;
        m_pFilter->Process(copy);
        if (!CrossfadeAudioStreams(dry, m_ScratchStreams, outputs, samplesCount, m_Gain, m_Step, -1))
        {
            // The ramp has ended. A falling gain means bypassing, so the filter's input is faded
            // out next, starting from 1; a rising gain means the filter is fully audible and the
            // switch is complete. The new state applies from the next block.
            if (m_Step < 0.0f)
            {
                m_State = kInputFade;
                m_Gain = 1.0f;
            }
            else
                m_State = kSteady;
        }
        break;
    case kInputFade:
    {
        SizeScratchStreams(inputsCount > outputsCount ? inputsCount : outputsCount, samplesCount);
        const CEmptyStreams silence(inputsCount, samplesCount);
        // Gain 0 is silence and gain 1 the full input. The faded input goes to the scratch
        // streams, which the filter then processes in place, so the caller's inputs stay intact
        // for the dry copy below.
        const bool fading = CrossfadeAudioStreams(silence, inputs, m_ScratchStreams, samplesCount, m_Gain, m_Step, -1);
        copy.inputs = &m_ScratchStreams;
        copy.outputs = &m_ScratchStreams;
        m_pFilter->Process(copy);
        if (!fading)
        {
            // A rising gain has brought the filter to its full input, so its output is blended in
            // next, from 0. A falling one has silenced the input, and the bypass is complete.
            if (m_Step >= 0.0f)
            {
                m_State = kOutputCrossfade;
                m_Gain = 0.0f;
            }
            else
                m_State = kSteady;
        }
        CopyAudioStreams(dry, outputs, samplesCount);
        break;
    }
    default:
        if (m_Active)
        {
            m_pFilter->Process(copy);
            break;
        }
        // Steadily bypassed: the filter runs on silence into the scratch streams, its output is
        // dropped, and the caller hears the dry signal.
        SizeScratchStreams(outputsCount, samplesCount);
        copy.inputs = nullptr;
        copy.outputs = &m_ScratchStreams;
        m_pFilter->ProcessSilence(copy);
        CopyAudioStreams(dry, outputs, samplesCount);
        break;
    }
}

// Follows Process with silence as input. A filter that handles bypass itself gets the block
// directly.
bool CFilterBypassManager::ProcessSilence(const CProcessBlock& block)
{
    if (!m_pFilter)
        return false;
    if (m_pFilter->HandlesBypass())
        return m_pFilter->ProcessSilence(block);
    UpdateLatency();
    CBypassBlock bypass(block, m_Active);
    CProcessBlock& copy = bypass.copy;
    const int samplesCount = bypass.samplesCount;
    const int outputsCount = GetOutputsCount();
    AudioStreams& outputs = bypass.outputs;
    const CEmptyStreams silence(GetInputsCount(), samplesCount);
    // Silence enters the delay lines, so `dry` first plays out the last m_Latency samples of
    // earlier input and then turns silent.
    const ConstAudioStreams& dry = DelayInputs(silence, samplesCount);

    if (m_State == kOutputCrossfade)
    {
        SizeScratchStreams(outputsCount, samplesCount);
        copy.outputs = &m_ScratchStreams;
        const bool result = m_pFilter->ProcessSilence(copy);
        // The filter's input is silent, so no input fade follows the end of a crossfade either way.
        if (!CrossfadeAudioStreams(dry, m_ScratchStreams, outputs, samplesCount, m_Gain, m_Step, -1))
            m_State = kSteady;
        return result;
    }
    if (m_Active)
        return m_pFilter->ProcessSilence(copy);
    SizeScratchStreams(outputsCount, samplesCount);
    copy.outputs = &m_ScratchStreams;
    const bool result = m_pFilter->ProcessSilence(copy);
    CopyAudioStreams(dry, outputs, samplesCount);
    return result;
}

} // namespace DSP
} // namespace Audio
} // namespace Zolva
