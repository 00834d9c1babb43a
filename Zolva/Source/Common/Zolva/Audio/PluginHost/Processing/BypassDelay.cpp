/*
 * Turns the latency a plug-in announces into numbers the bypass delay line can serve: a bound by
 * sample rate, the ring capacity at set-up, and a delay held to that capacity while running.
 */
#include "Zolva/Audio/PluginHost/Processing/BypassDelay.h"

namespace Zolva {
namespace Audio {
namespace DSP {

int ConfigureBypassDelay(CMultiChannelDelay& delay, int latency, int channelsCount)
{
    if (latency > kMaxBypassLatencyFrames)
        latency = kMaxBypassLatencyFrames;
    delay.Configure(latency > kBypassDelayFrames ? latency : kBypassDelayFrames, channelsCount);
    // The smallest ring decides, because one delay has to fit all channels.
    int capacity = delay.GetMaxDelay();
    for (int c = 0; c < delay.GetChannelsCount(); ++c)
        if (delay.GetBuffer(c)->GetSize() < capacity)
            capacity = delay.GetBuffer(c)->GetSize();
    return capacity;
}

int GetMaxBypassLatency(double sampleRate)
{
    // 44100 Hz gives 441000 frames; 96000 Hz would give 960000 and is held to 524288. Testing
    // before the cast keeps out values an int cannot hold.
    const double frames = sampleRate * kMaxBypassLatencySeconds;
    // Also false for NaN.
    if (!(frames > 0.0) || frames >= double(kMaxBypassLatencyFrames))
        return kMaxBypassLatencyFrames;
    return static_cast<int>(frames);
}

int HoldBypassLatency(int latency, double sampleRate)
{
    if (latency <= 0)
        return 0;
    const int bound = GetMaxBypassLatency(sampleRate);
    return latency < bound ? latency : bound;
}

int BypassDelayForLatency(int latency, int capacity)
{
    if (latency <= 0)
        return 0;
    return latency < capacity ? latency : capacity;
}

} // namespace DSP
} // namespace Audio
} // namespace Zolva
