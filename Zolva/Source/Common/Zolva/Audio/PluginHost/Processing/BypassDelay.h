#pragma once

#include "Zolva/Audio/PluginHost/Processing/CMultiChannelDelay.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// The capacity rule of a hosted processor's bypass delay line (the input delayed by the plug-in's latency while a
// plug-in that cannot bypass itself is bypassed): the rings are sized when the processor is set up, for the
// plug-in's latency and at least kBypassDelayFrames, and fed with every block that is not bypassed. A latency the
// plug-in changes while it runs is then served from the history kept, without a ring growing (allocating and
// losing its history) on the audio thread; a latency beyond the capacity is held to it until the next set-up.

// The shortest history the bypass delay line keeps per channel (a power of two, about 170 ms at 48 kHz).
const int kBypassDelayFrames = 8192;

// The longest latency of a hosted plug-in that is compensated (reported on and kept in the bypass history):
// kMaxBypassLatencySeconds at the sample rate, and never more than kMaxBypassLatencyFrames samples (a ring of 2 MB
// per channel; 10.9 s at 48 kHz, 2.7 s at 192 kHz). A plug-in announcing more is held to it.
const double kMaxBypassLatencySeconds = 10.0;
const int kMaxBypassLatencyFrames = 1 << 19;

// The bound above for the rate (kMaxBypassLatencyFrames for a rate that is not a positive number). Any thread.
int GetMaxBypassLatency(double sampleRate);

// The latency the host compensates for a plug-in announcing `latency`: 0 for a negative one, at most
// GetMaxBypassLatency (sampleRate). Any thread, the audio thread included (computes only).
int HoldBypassLatency(int latency, double sampleRate);

// Off the audio thread: configures the delay line for the latency (at most kMaxBypassLatencyFrames) and
// `channelsCount` channels (kept when negative) with rings of at least kBypassDelayFrames samples, cleared. Answers the capacity: the longest delay every ring
// holds (a ring that could not be sized keeps its size and bounds it).
int ConfigureBypassDelay(CMultiChannelDelay& delay, int latency, int channelsCount);

// On the audio thread: the delay of the line for the plug-in's current latency, 0 to `capacity`. Setting it never
// allocates.
int BypassDelayForLatency(int latency, int capacity);

} // namespace DSP
} // namespace Audio
} // namespace Zolva
