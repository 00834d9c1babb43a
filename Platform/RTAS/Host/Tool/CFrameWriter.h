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

    // One frame from planar channels of the given stride (a silent frame with null).
    bool Add(const float* planar, size_t stride, size_t frame)
    {
        float* to = m_Frames.data() + m_Count * m_Channels;
        for (size_t c = 0; c < m_Channels; ++c)
        {
            const float sample = planar ? planar[c * stride + frame] : 0.0f;
            to[c] = sample;
            m_Peak = std::max(m_Peak, std::fabs(sample));
        }
        ++m_Written;
        return ++m_Count < m_Capacity || Flush();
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
    SNDFILE* m_File;
    size_t m_Channels;
    size_t m_Capacity;
    std::vector<float> m_Frames;
    size_t m_Count = 0;
    int64_t m_Written = 0;
    float m_Peak = 0.0f;
};

