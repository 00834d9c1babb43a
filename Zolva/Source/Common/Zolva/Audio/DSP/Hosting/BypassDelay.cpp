/*
 * Sizes a delay line at set-up and reports its capacity, to which later latency requests are
 * clamped.
 */
#include "Zolva/Audio/DSP/Hosting/BypassDelay.h"

namespace Zolva {
namespace Audio {
namespace DSP {

int ConfigureBypassDelay(CMultiChannelDelay& delay, int latency, int channelsCount)
{
    delay.Configure(latency > kBypassDelayFrames ? latency : kBypassDelayFrames, channelsCount);
    int capacity = delay.GetMaxDelay();
    // The shortest ring bounds the answer: a maximum delay of 8192 with rings of 8192 and 4096
    // gives 4096.
    for (int c = 0; c < delay.GetChannelsCount(); ++c)
        if (delay.GetBuffer(c)->GetSize() < capacity)
            capacity = delay.GetBuffer(c)->GetSize();
    return capacity;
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
