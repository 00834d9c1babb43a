#pragma once

#include "CFrameBatches.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

// Frames of a sound file read a batch at a time and handed out block by block into planar channels. The file
// worker reads the next batch while the main thread takes blocks from the current one. The file and the worker
// stay the caller's and must outlive the reader.
class CFrameReader : private CFrameBatches
{
public:
    CFrameReader(SNDFILE* file, int fileChannels, size_t batchFrames, CFileWorker& worker)
        : CFrameBatches(file, fileChannels, batchFrames, worker)
    {
        RequestBatch();
    }

    ~CFrameReader() { m_Worker.Wait(); }

    // Up to count frames into the first of the planar channels (the file's channels beyond channelCount are
    // dropped, and channels beyond the file's are not touched); answers the frames read, fewer at the file's end.
    int64_t Read(float* const* channels, int channelCount, int64_t count)
    {
        const size_t used = std::min(m_Channels, size_t(std::max(channelCount, 0)));
        int64_t done = 0;
        while (done < count)
        {
            if (m_Position == m_FrontAvailable)
            {
                if (m_End || !m_Worker.Wait())
                    break;
                // The batch asked for last is in; the worker reads the one after it into the other buffer.
                m_Front = m_Back;
                m_FrontAvailable = m_Available[m_Front];
                m_Position = 0;
                m_End = m_FrontAvailable < m_Capacity;
                if (!m_End)
                {
                    m_Back = 1 - m_Front;
                    RequestBatch();
                }
                if (m_FrontAvailable == 0)
                    break;
            }
            const size_t take = std::min(size_t(count - done), m_FrontAvailable - m_Position);
            const float* from = m_Frames[m_Front].data() + m_Position * m_Channels;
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
    void RequestBatch()
    {
        const size_t back = m_Back;
        m_Worker.Submit([this, back] {
            const sf_count_t read = sf_readf_float(m_File, m_Frames[back].data(), sf_count_t(m_Capacity));
            m_Available[back] = read > 0 ? size_t(read) : 0;
            return true;
        });
    }

    size_t m_Available[2] = {0, 0}; // written by the worker
    size_t m_Front = 0;             // the batch handed out
    size_t m_Back = 0;              // the batch being read
    size_t m_FrontAvailable = 0;
    size_t m_Position = 0;
    bool m_End = false;
};
