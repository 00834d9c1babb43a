#pragma once

#include "Zolva/Audio/DSP/Algorithm/CCircularAudioBuffer.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// The mode terms a mid/side adapter encoded its last samples with, one per sample, so that its decoding applies
// to each output sample the term of the input sample it came from: the term `latency` samples earlier, where
// `latency` is the inner filter's. Terms before the first recorded one read as the term given to Initialize or
// Restart.
//
// Initialize allocates (the owner's initialisation); every other operation allocates nothing, locks nothing and
// may run on the audio thread. Without a line (before Initialize, after Release or a failed allocation) the delay
// is 0: Push answers the term it is given. Not synchronised: the owner runs one operation at a time.
class CModeTermDelay
{
public:
    CModeTermDelay();

    // A line for `latency` samples (a negative latency counts as 0), every term `term`. False when the line could
    // not be allocated; the delay is then 0.
    bool Initialize(int latency, float term);
    // Frees the line; the delay is then 0.
    void Release();
    // Every remembered term becomes `term`, as after `latency` samples at that term; the delay stays.
    void Restart(float term);

    // The delay in samples.
    int GetLatency() const { return m_Latency; }
    // Whether the last `latency` terms are all `term`, so that the next `count` samples at `term` decode with
    // `term` alone (PushSteady) whatever `count` is.
    bool IsSteadyAt(float term) const;
    // Records `count` samples at `term` without answering their delayed terms; nothing for a count below 1.
    void PushSteady(float term, int count);
    // Records the next sample's term and answers the term of the sample `latency` samples earlier.
    float Push(float term);

private:
    Algorithm::CCircularAudioBuffer m_Terms;
    int m_Latency;
    // How many of the latest recorded terms equal m_Last, counted up to m_Latency.
    int m_Steady;
    float m_Last;
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
