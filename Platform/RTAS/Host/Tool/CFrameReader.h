#pragma once

#include <sndfile.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// Frames of a sound file read a batch at a time (few, large reads) and handed out block by block into planar
// channels. The file stays the caller's.
class CFrameReader
{
public:
    CFrameReader(SNDFILE* file, int fileChannels, size_t batchFrames)
        : m_File(file), m_Channels(size_t(fileChannels)), m_Capacity(batchFrames),
          m_Frames(batchFrames * size_t(fileChannels))
    {
    }

    // Up to count frames into the first of the planar channels (the file's channels beyond channelCount are
    // dropped, and channels beyond the file's are not touched); answers the frames read, fewer at the file's end.
    int64_t Read(float* const* channels, int channelCount, int64_t count)
    {
        const size_t used = std::min(m_Channels, size_t(std::max(channelCount, 0)));
        int64_t done = 0;
        while (done < count)
        {
            if (m_Position == m_Available)
            {
                if (m_End)
                    break;
                const sf_count_t read = sf_readf_float(m_File, m_Frames.data(), sf_count_t(m_Capacity));
                m_Available = read > 0 ? size_t(read) : 0;
                m_Position = 0;
                m_End = m_Available < m_Capacity;
                if (m_Available == 0)
                    break;
            }
            const size_t take = std::min(size_t(count - done), m_Available - m_Position);
            const float* from = m_Frames.data() + m_Position * m_Channels;
            for (size_t c = 0; c < used; ++c)
            {
                float* to = channels[c] + done;
                for (size_t f = 0; f < take; ++f)
                    to[f] = from[f * m_Channels + c];
            }
            m_Position += take;
            done += int64_t(take);
        }
        return done;
    }

private:
    SNDFILE* m_File;
    size_t m_Channels;
    size_t m_Capacity;
    std::vector<float> m_Frames;
    size_t m_Position = 0;
    size_t m_Available = 0;
    bool m_End = false;
};
