#pragma once

#include "Zolva/Audio/DSP/Hosting/CMultiChannelDelay.h"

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

// Off the audio thread: configures the delay line for the latency and `channelsCount` channels (kept when negative)
// with rings of at least kBypassDelayFrames samples, cleared. Answers the capacity: the longest delay every ring
// holds (a ring that could not be sized keeps its size and bounds it).
int ConfigureBypassDelay(CMultiChannelDelay& delay, int latency, int channelsCount);

// On the audio thread: the delay of the line for the plug-in's current latency, 0 to `capacity`. Setting it never
// allocates.
int BypassDelayForLatency(int latency, int capacity);

} // namespace DSP
} // namespace Audio
} // namespace Zolva
