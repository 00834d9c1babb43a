#include "Zolva/Audio/PluginHost/VSTHost/Processor/CVSTSpeakerArrangement.h"

#include <cstddef>
#include <cstring>

namespace Zolva {
namespace Audio {
namespace VSTHost {

VstInt32 CVSTSpeakerArrangement::TypeOfChannelCount(int channels)
{
    switch (channels)
    {
    case 0:
        return kSpeakerArrEmpty;
    case 1:
        return kSpeakerArrMono;
    case 2:
        return kSpeakerArrStereo;
    default:
        return kSpeakerArrUserDefined;
    }
}

CVSTSpeakerArrangement::CVSTSpeakerArrangement(int channels)
{
    if (channels < 0)
        channels = 0;
    const int room = channels > 8 ? channels : 8;
    const size_t size = offsetof(VstSpeakerArrangement, speakers) + room * sizeof(VstSpeakerProperties);
    // new[] of bytes is aligned for any record type.
    m_Storage.reset(new unsigned char[size < sizeof(VstSpeakerArrangement) ? sizeof(VstSpeakerArrangement) : size]);
    std::memset(m_Storage.get(), 0, size);
    VstSpeakerArrangement* arrangement = Get();
    arrangement->type = TypeOfChannelCount(channels);
    arrangement->numChannels = channels;
    // The record holds more speakers than it declares: reached through a pointer, not the declared array.
    VstSpeakerProperties* speakers = arrangement->speakers;
    for (int i = 0; i < room; ++i)
        speakers[i].type = kSpeakerUndefined;
}

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
