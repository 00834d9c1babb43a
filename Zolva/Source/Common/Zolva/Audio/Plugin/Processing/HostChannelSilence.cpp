/*
 * Scans a channel up to its first sample above the threshold; a channel without samples counts as
 * silent.
 */
#include "Zolva/Audio/Plugin/Processing/HostChannelSilence.h"

#include <cmath>

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

const double kHostSilenceThreshold = 1e-10;

} // namespace

bool IsHostChannelSilent(const float* samples, int sampleCount)
{
    // The test below is a negated <= because a NaN fails every comparison and must end the scan as
    // sound.
    for (int k = 0; k < sampleCount; ++k)
        if (!(std::fabs(static_cast<double>(samples[k])) <= kHostSilenceThreshold))
            return false;
    return true;
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
