#pragma once

#include "Zolva/Audio/DSP/Streams/IAudioStream.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Strings/IntToString.h"
#include "Zolva/Core/Math/TruncateToInt.h"

namespace Zolva {
namespace Audio {
namespace DSP {
namespace Filters {

// Helpers shared by the analysis filters. None allocates except FillChannelDescriptors.

using Zolva::Math::TruncateToInt;

// The power of two nearest to b, as transform and kernel sizes that follow the sample rate are chosen: with c = b
// when b is a power of two of at least 2, else the smallest power of two above b (1 for b <= 0), the answer is c
// when b exceeds three quarters of c, else c / 2.
inline int NearestPowerOfTwo(int b)
{
    int c = 1;
    if (b >= 2 && (b & (b - 1)) == 0)
        c = b;
    else
        while (c <= b && c < (1 << 30))
            c <<= 1;
    return (c + c / 2) / 2 < b ? c : c / 2;
}

// The first sample of a stream to read and its stride; a stream without data reads as one value 0 (stride 0).
inline const float* ReadableSamples(const IAudioStream& stream, int& stride)
{
    static const float zero = 0.0f;
    const float* data = stream.GetData();
    if (!data)
    {
        stride = 0;
        return &zero;
    }
    stride = stream.GetStride();
    return data;
}

// Fills the descriptor collection `target` (a TDynamicCollection) with `channels` copies of the `count`
// descriptors of `source`, channel after channel. With two or more channels each copy's name ends in the channel
// number counted from 1 in parentheses, without a space: "Peak(2)". Fewer than one channel leaves it empty.
template <class Collection, class Info>
void FillChannelDescriptors(Collection& target, const Info* source, int count, int channels)
{
    if (channels < 0)
        channels = 0;
    target.GetVector().Resize(count * channels, true);
    Zolva::Core::CCharString name;
    Zolva::Core::CCharString number;
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < count; ++i)
        {
            Info& item = target.GetVector()[c * count + i];
            item = source[i];
            if (channels < 2)
                continue;
            name = source[i].GetName();
            Zolva::Core::IntToString(c + 1, number);
            name.Append("(");
            name.Append(number);
            name.Append(")");
            item.SetName(name);
        }
}

} // namespace Filters
} // namespace DSP
} // namespace Audio
} // namespace Zolva
