#pragma once

#include "Zolva/Audio/DSP/Streams/AudioStreamHelpers.h"
#include "Zolva/Audio/DSP/Bypass/CFilterBypassManagerBase.h"
#include "Zolva/Core/Core/Ownership/THolder.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// Turns the host's bypass switch into a click-free transition between a filter's output and its input delayed by
// the filter's latency. While bypassed the outputs carry the delayed dry input and the filter keeps running on
// silence. Switching runs two phases of equal length: the filter's input is faded while the outputs stay dry, and
// the outputs are crossfaded between the dry signal and the filter's output while the filter runs on the full
// input (bypassing: crossfade first, then input fade-out; activating: input fade-in first, then crossfade). With
// a latency of 0 (or no ramp time) every switch is immediate. A filter that handles bypass itself is called
// directly. Owned by the plug-in core, one per instance; the filter is not owned.
//
// Threads: Initialize and SetRampTime run while no block is processed; SetBypass, Process and ProcessSilence run
// on the audio thread (under the core's DSP lock when it uses one). No lock, no atomic. Process and
// ProcessSilence allocate nothing for blocks up to the maximum block size given to Initialize (kDefaultMaxBlockSize
// when that is not positive); a longer block grows the streams.
class CFilterBypassManager : private Zolva::Core::THolder<CFilterBypassManagerBase::CStreams>,
                             public CFilterBypassManagerBase
{
public:
    CFilterBypassManager();
    // Takes the other's state, filter and a copy of its delay lines; the scratch streams stay this manager's own.
    CFilterBypassManager(const CFilterBypassManager& other);
    CFilterBypassManager& operator=(const CFilterBypassManager& other);
    ~CFilterBypassManager() override;

    // Binds the filter and tells it the current bypass flag, reads its latency and channel counts, sizes the
    // streams, clears the delay lines and returns to the steady state.
    void Initialize(IFilter* filter, double sampleRate, int maxBlockSize);
    // Length of each transition phase: at least `milliseconds` and at least the latency known now. A ramp time of
    // 0 or less, or no sample rate, makes every switch immediate.
    void SetRampTime(double milliseconds);
    // Forwards the flag to the filter every time; a change starts (or, during a transition, reverses) the ramp.
    void SetBypass(bool bypass);
    // Ends any transition at once.
    void Reset();
    // Reads the filter's latency again.
    void UpdateLatency();
    int GetLatency() const;
    // One block. The caller's record is not changed; without a filter the outputs are untouched.
    void Process(const CProcessBlock& block);
    // One block with silent inputs; the filter's answer, false without a filter.
    bool ProcessSilence(const CProcessBlock& block);

private:
    // The dry signal of the block: the inputs delayed by the latency (the inputs themselves without latency).
    // Missing input streams enter the delay lines as silence.
    const ConstAudioStreams& DelayInputs(const ConstAudioStreams& inputs, int samplesCount);
    // What DelayInputs leaves for the next block when this block's dry signal is not used (a steady, active
    // block): only the inputs' last `latency` samples, where the next DelayInputs takes them from.
    void KeepInputTails(const ConstAudioStreams& inputs, int samplesCount);
    // Sets the scratch collection to `count` streams of `samplesCount` samples, within its capacity when it can.
    void SizeScratchStreams(int count, int samplesCount);
    int GetInputsCount() const;
    int GetOutputsCount() const;
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
