#include "Zolva/Audio/PluginHost/Processing/CMultiChannelDelay.h"

#include "Zolva/Audio/DSP/Streams/AudioStreamHelpers.h"

#include <cstdint>
#include <cstddef>
#include <cstring>

namespace Zolva {
namespace Audio {
namespace DSP {

namespace {

int MultiChannelDelayMin(int a, int b)
{
    return a < b ? a : b;
}

// Runs of the contiguous path hold at most this many samples on the stack.
const int kMultiChannelDelayRun = 256;
// Below this delay the runs would be too short to gain anything: the plain loop runs.
const int kMultiChannelDelayShortest = 32;

// Stores `count` samples of the stream into the ring from its position on (a stream without data stores zeros).
void MultiChannelDelayStore(CMultiChannelDelay::Buffer& buffer, const IAudioStream& input, int count)
{
    const float zero = 0.0f;
    const float* data = input.GetData();
    int stride = input.GetStride();
    if (!data)
    {
        data = &zero;
        stride = 0;
    }
    float* ring = buffer.GetData();
    const int mask = buffer.GetMask();
    int position = buffer.GetPosition();
    // Of more samples than the ring holds only the last ring-full stays: the earlier ones are skipped, with the
    // position moved on as if they had been stored.
    if (count > mask + 1)
    {
        const int skipped = count - (mask + 1);
        position = (position + skipped) & mask;
        data += static_cast<std::ptrdiff_t>(skipped) * stride;
        count = mask + 1;
    }
    if (stride == 1)
    {
        // Contiguous samples go in as runs up to the end of the ring.
        for (int k = 0; k < count;)
        {
            const int start = (position + 1) & mask;
            const int run = MultiChannelDelayMin(count - k, mask + 1 - start);
            std::memcpy(ring + start, data + k, sizeof(float) * std::size_t(run));
            position = (position + run) & mask;
            k += run;
        }
    }
    else
    {
        for (int k = 0; k < count; ++k)
        {
            position = (position + 1) & mask;
            ring[position] = data[k * stride];
        }
    }
    buffer.SetPosition(position);
}

// The plain delay loop, one sample at a time: the sample `delay` places back is read, the position advances and
// the input sample is stored there. Any strides (0 included), any overlap of input and output.
void MultiChannelDelayPlain(float* ring, int mask, int& position, int delay, const float* in, int inStride, float* out,
                            int outStride, int count)
{
    for (int k = 0; k < count; ++k)
    {
        const float delayed = ring[(position + 1 - delay) & mask];
        position = (position + 1) & mask;
        ring[position] = in[k * inStride];
        out[k * outStride] = delayed;
    }
}

// The same for contiguous streams that are one buffer or do not overlap, in runs copied whole: a run never wraps the
// ring and is never longer than the delay, so it never reads a slot it writes, and its delayed samples are held
// before its input is stored and its output written. Bit for bit the plain loop's result.
void MultiChannelDelayContiguous(float* ring, int mask, int& position, int delay, const float* in, float* out,
                                 int count)
{
    float held[kMultiChannelDelayRun];
    const int size = mask + 1;
    for (int k = 0; k < count;)
    {
        const int write = (position + 1) & mask;
        const int read = (position + 1 - delay) & mask;
        int run = MultiChannelDelayMin(count - k, delay);
        run = MultiChannelDelayMin(run, size - write);
        run = MultiChannelDelayMin(run, size - read);
        run = MultiChannelDelayMin(run, kMultiChannelDelayRun);
        const std::size_t bytes = sizeof(float) * std::size_t(run);
        std::memcpy(held, ring + read, bytes);
        std::memcpy(ring + write, in + k, bytes);
        std::memcpy(out + k, held, bytes);
        position = (position + run) & mask;
        k += run;
    }
}

// Whether the contiguous path gives the plain loop's result: both strides 1, a delay long enough for useful runs,
// and input and output one buffer or apart.
bool MultiChannelDelayRunsContiguously(const float* in, int inStride, const float* out, int outStride, int delay,
                                       int count)
{
    if (inStride != 1 || outStride != 1 || delay < kMultiChannelDelayShortest)
        return false;
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(in);
    const std::uintptr_t second = reinterpret_cast<std::uintptr_t>(out);
    const std::uintptr_t bytes = sizeof(float) * std::uintptr_t(count);
    return first == second || first + bytes <= second || second + bytes <= first;
}

} // namespace

CMultiChannelDelay::CMultiChannelDelay(int channelsCount) : m_MaxDelay(0), m_TailCount(0)
{
    if (channelsCount > 0)
    {
        m_Buffers.Resize(channelsCount);
        m_Delays.Resize(channelsCount);
    }
}

void CMultiChannelDelay::Configure(int maxDelay, int channelsCount)
{
    if (channelsCount >= 0)
    {
        m_Buffers.Resize(channelsCount);
        m_Delays.Resize(channelsCount);
    }
    m_MaxDelay = maxDelay > 0 ? maxDelay : 0;
    for (int c = 0; c < m_Buffers.GetCount(); ++c)
    {
        if (m_Buffers[c].GetSize() < m_MaxDelay)
            m_Buffers[c].SetSize(m_MaxDelay);
        m_Buffers[c].Clear();
        // A delay set before stays within the ring, whatever the ring could be sized to.
        if (m_Delays[c] > m_Buffers[c].GetSize())
            m_Delays[c] = m_Buffers[c].GetSize();
    }
}

void CMultiChannelDelay::SetDelay(int samples)
{
    if (samples < 0)
        return;
    for (int c = 0; c < m_Buffers.GetCount(); ++c)
    {
        EnsureChannelCapacity(c, samples);
        SetDelayWithinRing(c, samples);
    }
}

void CMultiChannelDelay::SetChannelDelay(int channel, int samples)
{
    if (channel < 0 || channel >= m_Buffers.GetCount() || samples < 0)
        return;
    EnsureChannelCapacity(channel, samples);
    SetDelayWithinRing(channel, samples);
}

void CMultiChannelDelay::EnsureCapacity(int samples)
{
    if (samples < 0)
        return;
    for (int c = 0; c < m_Buffers.GetCount(); ++c)
        EnsureChannelCapacity(c, samples);
}

void CMultiChannelDelay::Clear()
{
    for (int c = 0; c < m_Buffers.GetCount(); ++c)
        m_Buffers[c].Clear();
}

bool CMultiChannelDelay::Process(const CProcessBlock& block)
{
    if (!block.inputs)
        return ProcessTail(block);
    if (!block.outputs)
        return false;
    m_TailCount = 0;

    const int count = block.samplesCount;
    const int outputsCount = MultiChannelDelayMin(block.outputs->GetCount(), m_Buffers.GetCount());
    const int channels = MultiChannelDelayMin(block.inputs->GetCount(), outputsCount);
    for (int c = 0; c < channels; ++c)
    {
        Buffer& buffer = m_Buffers[c];
        const IAudioStream& input = block.inputs->GetItem(c);
        IAudioStream& output = block.outputs->GetItem(c);
        const int delay = m_Delays[c];
        if (delay <= 0)
        {
            MultiChannelDelayStore(buffer, input, count);
            CopyAudioStream(input, output, count);
            continue;
        }
        // A stream without data reads as zeros; an output without data takes the samples into a scratch value.
        const float zero = 0.0f;
        float discarded = 0.0f;
        const float* in = input.GetData();
        int inStride = input.GetStride();
        if (!in)
        {
            in = &zero;
            inStride = 0;
        }
        float* out = output.GetWritableData();
        int outStride = output.GetStride();
        if (!out)
        {
            out = &discarded;
            outStride = 0;
        }
        int position = buffer.GetPosition();
        if (MultiChannelDelayRunsContiguously(in, inStride, out, outStride, delay, count))
            MultiChannelDelayContiguous(buffer.GetData(), buffer.GetMask(), position, delay, in, out, count);
        else
            MultiChannelDelayPlain(buffer.GetData(), buffer.GetMask(), position, delay, in, inStride, out, outStride,
                                   count);
        buffer.SetPosition(position);
    }
    for (int c = channels; c < outputsCount; ++c)
        block.outputs->GetItem(c).SetSilent(true);
    return false;
}

bool CMultiChannelDelay::ProcessTail(const CProcessBlock& block)
{
    if (!block.outputs)
        return false;
    const int count = block.samplesCount;
    const int channels = MultiChannelDelayMin(block.outputs->GetCount(), m_Buffers.GetCount());
    bool tail = false;
    for (int c = 0; c < channels; ++c)
    {
        IAudioStream& output = block.outputs->GetItem(c);
        const int delay = m_Delays[c];
        if (m_TailCount < delay)
            tail = true;
        if (delay <= 0)
        {
            ClearAudioStream(output, count);
            continue;
        }
        Buffer& buffer = m_Buffers[c];
        float* ring = buffer.GetData();
        const int mask = buffer.GetMask();
        int position = buffer.GetPosition();
        float discarded = 0.0f;
        float* out = output.GetWritableData();
        int outStride = output.GetStride();
        if (!out)
        {
            out = &discarded;
            outStride = 0;
        }
        for (int k = 0; k < count; ++k)
        {
            const float delayed = ring[(position + 1 - delay) & mask];
            position = (position + 1) & mask;
            ring[position] = 0.0f;
            out[k * outStride] = delayed;
        }
        buffer.SetPosition(position);
    }
    if (!tail)
        return false;
    m_TailCount += count;
    return true;
}

void CMultiChannelDelay::Feed(const CProcessBlock& block)
{
    if (!block.inputs || !block.outputs)
        return;
    m_TailCount = 0;
    const int channels = MultiChannelDelayMin(MultiChannelDelayMin(block.inputs->GetCount(), block.outputs->GetCount()),
                                              m_Buffers.GetCount());
    for (int c = 0; c < channels; ++c)
        MultiChannelDelayStore(m_Buffers[c], block.inputs->GetItem(c), block.samplesCount);
}

int CMultiChannelDelay::GetChannelsCount() const
{
    return m_Buffers.GetCount();
}

int CMultiChannelDelay::GetChannelDelay(int channel) const
{
    if (channel < 0 || channel >= m_Delays.GetCount())
        return -1;
    return m_Delays[channel];
}

int CMultiChannelDelay::GetMaxDelay() const
{
    return m_MaxDelay;
}

const CMultiChannelDelay::Buffer* CMultiChannelDelay::GetBuffer(int channel) const
{
    if (channel < 0 || channel >= m_Buffers.GetCount())
        return nullptr;
    return &m_Buffers[channel];
}

void CMultiChannelDelay::EnsureChannelCapacity(int channel, int samples)
{
    Buffer& buffer = m_Buffers[channel];
    if (buffer.GetSize() >= samples && m_MaxDelay >= samples)
        return;
    const int size = buffer.GetSize();
    if (buffer.SetSize(samples) && buffer.GetSize() != size)
        buffer.Clear();
    // A ring that became smaller holds the channel's delay to its size.
    if (m_Delays[channel] > buffer.GetSize())
        m_Delays[channel] = buffer.GetSize();
}

void CMultiChannelDelay::SetDelayWithinRing(int channel, int samples)
{
    const int size = m_Buffers[channel].GetSize();
    m_Delays[channel] = samples < size ? samples : size;
}

} // namespace DSP
} // namespace Audio
} // namespace Zolva
