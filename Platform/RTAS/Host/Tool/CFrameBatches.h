#pragma once

#include "CFileWorker.h"

#include <sndfile.h>

#include <cstddef>
#include <vector>

// The two batches of interleaved frames that a frame reader or writer and the file worker take turns on: one is
// handed out or filled by the main thread while the worker reads or writes the other. The file and the worker stay
// the caller's and must outlive the batches; the derived class waits for the worker before its own members go.
class CFrameBatches
{
public:
    CFrameBatches(const CFrameBatches&) = delete;
    CFrameBatches& operator=(const CFrameBatches&) = delete;

protected:
    CFrameBatches(SNDFILE* file, int channels, size_t batchFrames, CFileWorker& worker)
        : m_File(file), m_Channels(size_t(channels)), m_Capacity(batchFrames), m_Worker(worker)
    {
        for (std::vector<float>& frames : m_Frames)
            frames.resize(batchFrames * size_t(channels));
    }
    ~CFrameBatches() = default;

    SNDFILE* m_File;
    size_t m_Channels;
    size_t m_Capacity;
    CFileWorker& m_Worker;
    std::vector<float> m_Frames[2];
};
