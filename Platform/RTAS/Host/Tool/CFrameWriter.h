#pragma once

#include "CFrameBatches.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

// Output frames gathered from planar channels into batches that the file worker writes interleaved to a sound
// file while the main thread fills the next; counts the frames, keeps the peak magnitude of everything added (a
// NaN has none, so it never shows there) and counts the samples that are NaN or infinite. The file
// and the worker stay the caller's and must outlive the writer; Finish must have answered before the file closes.
class CFrameWriter : private CFrameBatches
{
public:
    CFrameWriter(SNDFILE* file, int channels, size_t batchFrames, CFileWorker& worker)
        : CFrameBatches(file, channels, batchFrames, worker)
    {
    }

    ~CFrameWriter() { m_Worker.Wait(); }

    // Frames [first, end) of planar channels laid out stride samples apart.
    bool AddFrames(const float* planar, size_t stride, size_t first, size_t end)
    {
        while (first < end)
        {
            const size_t count = std::min(end - first, m_Capacity - m_Count);
            float* to = m_Frames[m_Front].data() + m_Count * m_Channels;
            for (size_t c = 0; c < m_Channels; ++c)
            {
                const float* from = planar + c * stride + first;
                for (size_t f = 0; f < count; ++f)
                    to[f * m_Channels + c] = from[f];
                m_Peak = PeakOf(from, count, m_Peak);
                m_NonFinite += NonFiniteIn(from, count);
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
            std::fill_n(m_Frames[m_Front].data() + m_Count * m_Channels, m_Channels, 0.0f);
            ++m_Written;
            if (++m_Count == m_Capacity && !Flush())
                return false;
        }
        return true;
    }

    // Hands the frames gathered so far to the worker (after the batch before them is written) and gathers the
    // next into the other buffer; false once a write failed.
    bool Flush()
    {
        const sf_count_t count = sf_count_t(m_Count);
        if (count == 0)
            return m_Worker.Wait();
        const float* frames = m_Frames[m_Front].data();
        SNDFILE* file = m_File;
        m_Count = 0;
        m_Front = 1 - m_Front;
        return m_Worker.Submit([file, frames, count] { return sf_writef_float(file, frames, count) == count; });
    }

    // Writes what is left and waits until everything is written; false when a write failed.
    bool Finish() { return Flush() && m_Worker.Wait(); }

    int64_t GetWritten() const { return m_Written; }
    float GetPeak() const { return m_Peak; }
    int64_t GetNonFinite() const { return m_NonFinite; }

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

    static int64_t NonFiniteIn(const float* samples, size_t count)
    {
        int64_t found = 0;
        for (size_t f = 0; f < count; ++f)
            found += std::isfinite(samples[f]) ? 0 : 1;
        return found;
    }

    size_t m_Front = 0; // the batch being gathered
    size_t m_Count = 0;
    int64_t m_Written = 0;
    float m_Peak = 0.0f;
    int64_t m_NonFinite = 0;
};

