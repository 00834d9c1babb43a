#pragma once

namespace Zolva {
namespace Audio {
namespace Plugin {

// The host adapters' rule for silent input, on one channel of a host buffer: every sample's magnitude at most
// 1e-10 (compared in double precision). A NaN or an infinity is never silent: processed as silence it would leave
// zeros where the output depends on how the host cut its blocks. Audio thread: reads only, never allocates.
bool IsHostChannelSilent(const float* samples, int sampleCount);

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
