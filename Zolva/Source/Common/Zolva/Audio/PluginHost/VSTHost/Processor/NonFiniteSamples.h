#pragma once

namespace Zolva {
namespace Audio {
namespace VSTHost {

// Writes 0 over every NaN and infinity among `count` samples (stride 1) and answers whether there was any. Null
// data or a count below 1 does nothing. For the audio thread: no allocation, no lock; finite samples are left bit
// for bit as they were.
bool ClearNonFiniteSamples(float* data, int count);

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
