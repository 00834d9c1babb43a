#pragma once

namespace Zolva {
namespace Audio {
namespace VSTHost {

// Writes 0 over every NaN and infinity among `count` samples (stride 1) and answers whether there was any. Null
// data or a count below 1 does nothing. For the audio thread: no allocation, no lock; finite samples are left bit
// for bit as they were. Ordinary blocks cost one vectorised read (SSE2 where the processor has it).
bool ClearNonFiniteSamples(float* data, int count);

// The plain reference of ClearNonFiniteSamples, one sample at a time, with the same results.
bool ClearNonFiniteSamplesPlain(float* data, int count);

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
