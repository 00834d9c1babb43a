#pragma once

#include "VST3/IAudioProcessor.h"
#include "Zolva/Audio/DSP/ITransportInfo.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

// The plug-in's process context at the start of a block: all zero with the sample rate; with a transport the
// musical time, tempo, bar position and time signature (all flagged valid), the position in samples, the playing
// and recording flags and, while looping, the cycle in quarter notes; always the system time in nanoseconds of
// the monotonic clock, flagged valid. Audio thread: no allocation.
void BuildVST3ProcessContext(::VST3::ProcessContext& context, const DSP::ITransportInfo* transport, double sampleRate);

// Moves the context on by `samples` (one sub-block): while playing or recording, the position in samples and the
// musical time (samples / sample rate x tempo / 60 quarter notes), the bar position following the musical time in
// whole bars; always the system time. Audio thread: no allocation.
void AdvanceVST3ProcessContext(::VST3::ProcessContext& context, int samples);

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
