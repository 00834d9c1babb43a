#pragma once

#include "VST3/Types.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

// The speaker arrangement used for a bus of n channels that does not report its own: mono, stereo and the usual
// surround layouts up to 14 channels and 24; the lowest n bits for the other counts up to 31; 0 for no channels
// and for counts outside 0..31.
::VST3::SpeakerArrangement GetVST3DefaultSpeakerArrangement(int channelCount);

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
