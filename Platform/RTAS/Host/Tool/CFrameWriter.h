#pragma once

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// Output frames gathered from planar channels and written interleaved to a sound file a block's worth at a time;
// counts the frames and keeps the peak of everything added. The file stays the caller's.
class CFrameWriter
{
public:
    CFrameWriter(SNDFILE* file, int channels, size_t frames)
        : m_File(file), m_Channels(size_t(channels)), m_Capacity(frames), m_Frames(frames * size_t(channels))
    {
    }

    // Frames [first, end) of planar channels laid out stride samples apart.
    bool AddFrames(const float* planar, size_t stride, size_t first, size_t end)
    {
        while (first < end)
        {
            const size_t count = std::min(end - first, m_Capacity - m_Count);
            float* to = m_Frames.data() + m_Count * m_Channels;
            for (size_t c = 0; c < m_Channels; ++c)
            {
                const float* from = planar + c * stride + first;
                for (size_t f = 0; f < count; ++f)
                    to[f * m_Channels + c] = from[f];
                m_Peak = PeakOf(from, count, m_Peak);
            }
            m_Count += count;
            m_Written += int64_t(count);
            first += count;
            if (m_Count == m_Capacity && !Flush())
                return false;
        }
        return true;
    }

    bool AddSilence(int64_t frames)
    {
        for (; frames > 0; --frames)
        {
            std::fill_n(m_Frames.data() + m_Count * m_Channels, m_Channels, 0.0f);
            ++m_Written;
            if (++m_Count == m_Capacity && !Flush())
                return false;
        }
        return true;
    }

    bool Flush()
    {
        const sf_count_t count = sf_count_t(m_Count);
        m_Count = 0;
        return count == 0 || sf_writef_float(m_File, m_Frames.data(), count) == count;
    }

    int64_t GetWritten() const { return m_Written; }
    float GetPeak() const { return m_Peak; }

private:
    // The largest magnitude of the samples and peak, in four independent chains.
    static float PeakOf(const float* samples, size_t count, float peak)
    {
        float chains[4] = {peak, 0.0f, 0.0f, 0.0f};
        size_t f = 0;
        for (; f + 4 <= count; f += 4)
            for (size_t k = 0; k < 4; ++k)
            {
                const float magnitude = std::fabs(samples[f + k]);
                chains[k] = magnitude > chains[k] ? magnitude : chains[k];
            }
        for (; f < count; ++f)
        {
            const float magnitude = std::fabs(samples[f]);
            chains[0] = magnitude > chains[0] ? magnitude : chains[0];
        }
        return std::max(std::max(chains[0], chains[1]), std::max(chains[2], chains[3]));
    }

    SNDFILE* m_File;
    size_t m_Channels;
    size_t m_Capacity;
    std::vector<float> m_Frames;
    size_t m_Count = 0;
    int64_t m_Written = 0;
    float m_Peak = 0.0f;
};

