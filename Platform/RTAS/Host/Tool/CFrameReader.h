#pragma once

#include "CFrameBatches.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// Frames of a sound file read a batch at a time and handed out block by block into planar channels. The file
// worker reads the next batch while the main thread takes blocks from the current one. Only the file's first
// usedChannels channels are kept (the others are read and dropped a piece at a time), so memory grows with the
// channels used and the batch, not with the file's channels. The file and the worker stay the caller's and must
// outlive the reader. Counts the samples handed out that are NaN or infinite, and where the first of them is.
class CFrameReader : private CFrameBatches
{
public:
    // Samples of the piece through which the worker reads a file whose channels are not all kept.
    static const size_t kPieceSamples = 65536;

    CFrameReader(SNDFILE* file, int fileChannels, int usedChannels, size_t batchFrames, CFileWorker& worker)
        : CFrameBatches(file, std::max(std::min(usedChannels, fileChannels), 0), batchFrames, worker),
          m_FileChannels(size_t(std::max(fileChannels, 1)))
    {
        if (m_Channels < m_FileChannels)
            m_Piece.resize(std::max<size_t>(kPieceSamples / m_FileChannels, 1) * m_FileChannels);
        RequestBatch();
    }

    ~CFrameReader() { m_Worker.Wait(); }

    // Up to count frames into the first of the planar channels (at most the channels kept; channels beyond them
    // are not touched); answers the frames read, fewer at the file's end.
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

    // What the worker found in the batches read so far: read them after Read has answered (the worker has then
    // finished every batch it handed out).
    int64_t GetNonFinite() const { return m_NonFinite; }
    // The first non-finite sample's frame of the file and channel (from 0); -1 when there is none.
    int64_t GetFirstNonFiniteFrame() const { return m_FirstNonFiniteFrame; }
    int GetFirstNonFiniteChannel() const { return m_FirstNonFiniteChannel; }

private:
    void RequestBatch()
    {
        const size_t back = m_Back;
        m_Worker.Submit([this, back] {
            float* batch = m_Frames[back].data();
            m_Available[back] = m_Piece.empty() ? ReadWhole(batch) : ReadKept(batch);
            CountNonFinite(batch, m_Available[back]);
            return true;
        });
    }

    // On the worker, over a batch just read.
    void CountNonFinite(const float* batch, size_t frames)
    {
        const size_t samples = frames * m_Channels;
        for (size_t s = 0; s < samples; ++s)
            if (!std::isfinite(batch[s]))
            {
                if (m_NonFinite++ == 0)
                {
                    m_FirstNonFiniteFrame = m_FramesRead + int64_t(s / m_Channels);
                    m_FirstNonFiniteChannel = int(s % m_Channels);
                }
            }
        m_FramesRead += int64_t(frames);
    }

    // A batch of frames whose channels are all kept, straight into the batch.
    size_t ReadWhole(float* batch)
    {
        const sf_count_t read = sf_readf_float(m_File, batch, sf_count_t(m_Capacity));
        return read > 0 ? size_t(read) : 0;
    }

    // A batch read a piece at a time, the kept channels of each frame copied into the batch.
    size_t ReadKept(float* batch)
    {
        const size_t pieceFrames = m_Piece.size() / m_FileChannels;
        size_t filled = 0;
        while (filled < m_Capacity)
        {
            const sf_count_t wanted = sf_count_t(std::min(pieceFrames, m_Capacity - filled));
            const sf_count_t read = sf_readf_float(m_File, m_Piece.data(), wanted);
            if (read <= 0)
                break;
            for (size_t f = 0; f < size_t(read); ++f)
                for (size_t c = 0; c < m_Channels; ++c)
                    batch[(filled + f) * m_Channels + c] = m_Piece[f * m_FileChannels + c];
            filled += size_t(read);
            if (read < wanted)
                break;
        }
        return filled;
    }

    const size_t m_FileChannels;
    std::vector<float> m_Piece;     // used by the worker; empty when every channel is kept
    size_t m_Available[2] = {0, 0}; // written by the worker
    size_t m_Front = 0;             // the batch handed out
    size_t m_Back = 0;              // the batch being read
    size_t m_FrontAvailable = 0;
    size_t m_Position = 0;
    bool m_End = false;
    int64_t m_FramesRead = 0;          // written by the worker
    int64_t m_NonFinite = 0;           // written by the worker
    int64_t m_FirstNonFiniteFrame = -1; // written by the worker
    int m_FirstNonFiniteChannel = -1;  // written by the worker
};
