#pragma once

namespace Zolva {
namespace Audio {
namespace DSP {
namespace Algorithm {

// The level step of the FFT analyser's curve update, for `count` bins: each bin's level is PowerDecibels(power)
// where the power is at or above `threshold` (> 0), else `floorDb`; `instant` receives the levels and `held` falls
// by `decay` and is raised to the level where that is higher. The powers are zero or positive normal numbers. The
// same values as the bin-by-bin loop, computed in a loop that the compiler vectorises (its translation unit is
// built without floating-point trap semantics, which no result depends on). Allocates nothing; any thread.
void SpectrumLevels(const float* powers, int count, double threshold, double floorDb, double decay, double* instant,
                    double* held);

} // namespace Algorithm
} // namespace DSP
} // namespace Audio
} // namespace Zolva
