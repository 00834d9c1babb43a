#include "Zolva/Audio/PluginHost/VST3Host/Configuration/VST3SpeakerArrangements.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

::VST3::SpeakerArrangement GetVST3DefaultSpeakerArrangement(int channelCount)
{
    static const ::VST3::SpeakerArrangement kVST3UsualArrangements[15] = {
        0x0,     0x80000, 0x3,     0x7,     0x107,   0x37,    0x3F,    0x13F,
        0xFF,    0x2D037, 0x2D03F, 0x2D83F, 0x2F83F, 0x2FE37, 0x2FE3F,
    };
    if (channelCount < 0 || channelCount > 31)
        return 0;
    if (channelCount < 15)
        return kVST3UsualArrangements[channelCount];
    if (channelCount == 24)
        return 0x7307FFFF;
    // The lowest n bits as a signed 32-bit mask widened to 64 bits.
    int32_t bits = static_cast<int32_t>((static_cast<uint32_t>(1) << channelCount) - 1);
    return static_cast<::VST3::SpeakerArrangement>(static_cast<int64_t>(bits));
}

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
