/*
 * Block-level sample work over the stream interface: copying, clearing, gain, mixing, silence and
 * overlap tests, and gain ramps. The list functions walk their streams and hand each pair or
 * stream to the single-stream function, so the rules for stride, null data and the silent flag sit
 * there. Sources are mostly read through a small strided reader that turns missing data into
 * zeros. Both ramp functions share one loop, which a per-channel lambda supplies with values.
 * Asking for writable data drops a stream's silent flag, so the early returns come before that
 * call.
 */
#include "Zolva/Audio/DSP/Streams/AudioStreamHelpers.h"

#include "Zolva/Audio/DSP/Streams/CEmptyStream.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace Zolva {
namespace Audio {
namespace DSP {

namespace {

// Strided reading of a stream: a stream without data reads as one 0 with stride 0.
struct SampleReader
{
    // Keeps only a pointer and a stride, so the stream's buffer must outlive the reader and every
    // copy of it.
    explicit SampleReader(const IAudioStream& stream) : m_Data(stream.GetData()), m_Stride(stream.GetStride())
    {
        if (!m_Data)
        {
            m_Data = &kZero;
            m_Stride = 0;
        }
    }
    float operator[](int k) const { return m_Data[static_cast<long long>(k) * m_Stride]; }

    // Static rather than a member, so that a copied reader still points at a living zero; the ramp
    // lambdas capture readers by value.
    static const float kZero;
    const float* m_Data;
    int m_Stride;
};

const float SampleReader::kZero = 0.0f;

// Tests the exponent bits alone: they are all clear for zeros and denormals of either sign, while
// infinities and NaNs have them set. The memcpy reads the bits without breaking the aliasing
// rules.
bool IsZeroOrDenormal(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits & 0x7F800000u) == 0;
}

// Clamps after every step, so 0.95 with step 0.1 gives 1 and stays there, and a negative step
// stops at 0.
float NextGain(float gain, float step)
{
    gain += step;
    if (gain < 0.0f)
        return 0.0f;
    if (gain > 1.0f)
        return 1.0f;
    return gain;
}

// Runs `pair`(source, destination) for each pair, then with the last source for every further destination.
template <class Pair>
void ForEachPairRepeatingLast(const ConstAudioStreams& sources, AudioStreams& destinations, Pair pair)
{
    const int sourceCount = sources.GetCount();
    const int destinationCount = destinations.GetCount();
    if (sourceCount <= 0 || destinationCount <= 0)
        return;
    // With 1 source and 2 destinations both get source 0; with 3 sources and 2 destinations the
    // third source is not used. Pairs run in index order, so a destination that is also a later
    // pair's source is read after it was changed.
    for (int i = 0; i < destinationCount; ++i)
        pair(sources.GetItem(i < sourceCount ? i : sourceCount - 1), destinations.GetItem(i));
}

// Channel i of a list, the last one beyond its count, or `silence` for an empty list.
const IAudioStream& ChannelOrLast(const ConstAudioStreams& streams, int i, const IAudioStream& silence)
{
    const int count = streams.GetCount();
    if (count <= 0)
        return silence;
    return streams.GetItem(i < count ? i : count - 1);
}

// Writes mix(k, g) into `count` samples of every handled output i, mix being channelMix(i) and g running from
// `gain` by `step`; writes back the gain reached and answers whether it lies strictly between 0 and 1.
template <class ChannelMix>
bool RunGainRamp(AudioStreams& outputs, int channels, int count, float& gain, float step, ChannelMix channelMix)
{
    float reached = gain;
    for (int i = 0; i < channels; ++i)
    {
        // The lambda takes its read pointers here, once per channel, before the output is made
        // writable.
        const auto mix = channelMix(i);
        IAudioStream& output = outputs.GetItem(i);
        float* data = output.GetWritableData();
        const long long stride = output.GetStride();
        float g = gain;
        // With gain 0.5, step 0.25 and 4 samples, the samples see 0.5, 0.75, 1 and 1, and the gain
        // reached is 1, which ends the ramp. The value is computed before it is stored, so an
        // output may be the stream its own channel reads. An output without data still advances
        // the gain.
        for (int k = 0; k < count; ++k)
        {
            const float value = mix(k, g);
            if (data)
                data[k * stride] = value;
            g = NextGain(g, step);
        }
        reached = g;
    }
    // Stored only after the loop because every channel has to start from the same gain. With no
    // channels or no samples the gain stays as it was.
    gain = reached;
    return gain > 0.0f && gain < 1.0f;
}

} // namespace

void FillSamples(float* data, int stride, int count, float value)
{
    if (!data || count <= 0)
        return;
    if (stride == 0)
    {
        *data = value;
        return;
    }
    // The index is widened to 64 bits before multiplying, so a large count times the stride cannot
    // overflow an int; a negative stride walks backwards from data.
    for (int k = 0; k < count; ++k)
        data[static_cast<long long>(k) * stride] = value;
}

void CopyAudioStream(const IAudioStream& source, IAudioStream& destination, int count)
{
    if (&source == &destination)
        return;
    // Two stream objects may show one buffer; returning here also leaves the destination's silent
    // flag alone.
    if (source.GetData() == destination.GetData() && source.GetStride() == destination.GetStride())
        return;
    // The destination must have exactly count samples because the flag speaks for the whole
    // stream: flagging a 64-sample stream after a 32-sample copy would wrongly cover the other 32.
    if (source.GetSampleCount() >= count && destination.GetSampleCount() == count && source.IsSilent())
    {
        destination.SetSilent(true);
        return;
    }
    const SampleReader reader(source);
    float* data = destination.GetWritableData();
    const int stride = destination.GetStride();
    // Compares again with the pointer that will really be written, now that GetWritableData has
    // supplied it.
    if (!data || (data == reader.m_Data && stride == reader.m_Stride) || count <= 0)
        return;
    if (stride == 0)
    {
        *data = reader[0];
        return;
    }
    for (int k = 0; k < count; ++k)
        data[static_cast<long long>(k) * stride] = reader[k];
}

void CopyAudioStreams(const ConstAudioStreams& sources, AudioStreams& destinations, int count)
{
    ForEachPairRepeatingLast(sources, destinations, [count](const IAudioStream& source, IAudioStream& destination) {
        CopyAudioStream(source, destination, count);
    });
}

void CopyAudioStreamsOrClear(const ConstAudioStreams& sources, AudioStreams& destinations, int count)
{
    const int sourceCount = sources.GetCount();
    const int destinationCount = destinations.GetCount();
    for (int i = 0; i < destinationCount; ++i)
    {
        if (i < sourceCount)
            CopyAudioStream(sources.GetItem(i), destinations.GetItem(i), count);
        else
            ClearAudioStream(destinations.GetItem(i), count);
    }
}

void ClearAudioStream(IAudioStream& stream, int count)
{
    // A partial clear cannot use the flag, since the samples past count may hold sound.
    if (count == stream.GetSampleCount())
    {
        stream.SetSilent(true);
        return;
    }
    FillSamples(stream.GetWritableData(), stream.GetStride(), count, 0.0f);
}

void ClearAudioStream(IAudioStream& stream)
{
    // The order matters: GetWritableData drops the flag, so the flag has to be set last. Writing
    // the zeros explicitly also cleans a stream whose flag was already set, where SetSilent(true)
    // may write nothing.
    FillSamples(stream.GetWritableData(), stream.GetStride(), stream.GetSampleCount(), 0.0f);
    stream.SetSilent(true);
}

void ClearAudioStreams(AudioStreams& streams)
{
    const int count = streams.GetCount();
    for (int i = 0; i < count; ++i)
        ClearAudioStream(streams.GetItem(i));
}

bool IsAudioStreamSilent(const IAudioStream& stream, float threshold)
{
    if (stream.IsSilent())
        return true;
    const float* data = stream.GetData();
    const int count = stream.GetSampleCount();
    if (!data || count <= 0)
        return true;
    const long long stride = stream.GetStride();
    if (stride == 0)
        return std::fabs(*data) < threshold;
    // The comparison is negated so that a NaN, for which every ordered comparison is false, ends
    // the scan as not silent.
    for (int k = 0; k < count; ++k)
        if (!(std::fabs(data[k * stride]) <= threshold))
            return false;
    return true;
}

bool AreAudioStreamsSilent(const ConstAudioStreams& streams, float threshold)
{
    const int count = streams.GetCount();
    for (int i = 0; i < count; ++i)
        if (!IsAudioStreamSilent(streams.GetItem(i), threshold))
            return false;
    return true;
}

// Compares address ranges, not single samples. Four samples at address 1000 with stride 2 span
// 1000 to 1024, so the other channel of the same interleaved buffer, at 1004 to 1028, counts as
// overlapping although no sample is shared.
bool AudioStreamsOverlap(const IAudioStream& first, const IAudioStream& second)
{
    const int firstCount = first.GetSampleCount();
    const int secondCount = second.GetSampleCount();
    if (firstCount <= 0 || secondCount <= 0)
        return false;
    if (&first == &second)
        return true;
    if (!first.GetData() || !second.GetData())
        return false;
    // Byte addresses of the first and last samples, computed as integers so that no pointer leaves its buffer.
    auto span = [](const IAudioStream& stream, int count, std::intptr_t& low, std::intptr_t& high) {
        const std::intptr_t start = reinterpret_cast<std::intptr_t>(stream.GetData());
        const std::intptr_t end = start + static_cast<std::intptr_t>(count - 1) * stream.GetStride() *
                                              static_cast<std::intptr_t>(sizeof(float));
        // A negative stride puts the last sample below the first, so the ends are swapped to keep
        // low <= high.
        low = start < end ? start : end;
        high = start < end ? end : start;
    };
    std::intptr_t firstLow, firstHigh, secondLow, secondHigh;
    span(first, firstCount, firstLow, firstHigh);
    span(second, secondCount, secondLow, secondHigh);
    return firstLow <= secondHigh && secondLow <= firstHigh;
}

void ApplyGain(IAudioStream& stream, float gain, int count)
{
    // Zeros stay zeros under a finite gain, and leaving early keeps the silent flag for later
    // consumers.
    if (stream.GetSampleCount() == count && stream.IsSilent())
        return;
    float* data = stream.GetWritableData();
    if (!data || count <= 0)
        return;
    const long long stride = stream.GetStride();
    // A stride-0 stream has one stored value; looping over it would apply the gain count times,
    // turning 1 at gain 0.5 over 3 samples into 0.125.
    const int samples = stride == 0 ? 1 : count;
    const bool attenuating = gain < 1.0f;
    for (int k = 0; k < samples; ++k)
    {
        float& sample = data[k * stride];
        const float product = sample * gain;
        // Keeps decaying signals from lingering as denormals, which many processors handle slowly:
        // 2e-38 at gain 0.5 gives 1e-38, below the smallest normal float, and is stored as 0.
        sample = attenuating && IsZeroOrDenormal(product) ? 0.0f : product;
    }
}

void ApplyGainToStreams(AudioStreams& streams, float gain, int count)
{
    const int streamCount = streams.GetCount();
    for (int i = 0; i < streamCount; ++i)
        ApplyGain(streams.GetItem(i), gain, count);
}

void MixAudioStream(const IAudioStream& source, IAudioStream& destination, int count)
{
    // Returns before touching the destination, so a destination flagged silent stays flagged when
    // nothing is added.
    if (source.IsSilent() || !source.GetData())
        return;
    const SampleReader reader(source);
    float* data = destination.GetWritableData();
    if (!data || count <= 0)
        return;
    const long long stride = destination.GetStride();
    // Added once, because a loop would pile count source samples onto the single stored value.
    if (stride == 0)
    {
        *data += reader[0];
        return;
    }
    for (int k = 0; k < count; ++k)
        data[k * stride] += reader[k];
}

void MixAudioStreams(const ConstAudioStreams& sources, AudioStreams& destinations, int count)
{
    ForEachPairRepeatingLast(sources, destinations, [count](const IAudioStream& source, IAudioStream& destination) {
        MixAudioStream(source, destination, count);
    });
}

bool CrossfadeAudioStreams(const ConstAudioStreams& from, const ConstAudioStreams& to, AudioStreams& outputs,
                           int count, float& gain, float step, int channels)
{
    // With 2 outputs, channels = 1 handles one and channels = -1 handles both; outputs beyond the
    // handled ones are left untouched.
    int handled = outputs.GetCount();
    if (channels >= 0 && channels < handled)
        handled = channels;
    // Has to live until the ramp returns, since readers for an empty list point at the value
    // inside it.
    const CEmptyStream silence(count);
    return RunGainRamp(outputs, handled, count, gain, step, [&](int i) {
        const SampleReader a(ChannelOrLast(from, i, silence));
        const SampleReader b(ChannelOrLast(to, i, silence));
        return [a, b](int k, float g) {
            const float first = a[k];
            // From 0.2 to 0.6 at g = 0.25 this gives 0.3; g = 0 yields the first list's sample
            // unchanged.
            return first + (b[k] - first) * g;
        };
    });
}

bool RampAudioStreams(const ConstAudioStreams& inputs, AudioStreams& outputs, int count, float& gain, float step)
{
    const CEmptyStream silence(count);
    // Unlike the crossfade, this covers every output. A ramp held at gain 0 still writes its
    // products into each sample, so old output content is replaced.
    return RunGainRamp(outputs, outputs.GetCount(), count, gain, step, [&](int i) {
        const SampleReader input(ChannelOrLast(inputs, i, silence));
        return [input](int k, float g) { return input[k] * g; };
    });
}

} // namespace DSP
} // namespace Audio
} // namespace Zolva
