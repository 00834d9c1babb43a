#pragma once

namespace PluginsFilters {

// The linear gain of a level in dB, read from a process-wide table of 1024 points over -60 ... +60 dB with linear
// interpolation; 0 dB is exactly 1. Levels outside the range are held at its ends, and not-a-number reads as -60 dB. The table is
// built on the first call (thread-safe) and only read afterwards, so the call allocates nothing after the first one
// and may run on the audio thread.
double DecibelsToGain(double decibels);

} // namespace PluginsFilters
