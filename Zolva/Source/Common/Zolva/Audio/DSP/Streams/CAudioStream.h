#pragma once

#include "Zolva/Audio/DSP/Streams/IAudioStream.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// A stream over a float buffer: the samples start m_Offset floats after m_Buffer, m_Size samples, m_Stride floats
// apart. The host adapter and the plug-in core re-point the public members at each block's host buffers
// directly (not owned, stride 1); an unconnected input is a stream over one stored 0 with stride 0. An owned
// buffer (m_OwnsBuffer) is deleted with the stream.
//
// SetSilent(true) on a stream not flagged silent writes 0 into its samples (one value with stride 0);
// SetSilent(false) keeps the samples.
class CAudioStream : public virtual IAudioStream
{
public:
    CAudioStream(float* buffer = nullptr, int size = 0, int offset = 0, int stride = 1, bool ownsBuffer = false);
    // A new owned buffer of `sampleCount` floats (not initialised), stride 1.
    explicit CAudioStream(int sampleCount);
    // Takes every field; when the source owns its buffer (and has data) the copy owns a copy of it, otherwise
    // both share the source's buffer.
    CAudioStream(const CAudioStream& other);
    CAudioStream& operator=(const CAudioStream&) = delete;
    ~CAudioStream() override;

    const float* GetData() const override;
    float* GetWritableData() override;
    int GetSampleCount() const override;
    int GetStride() const override;
    bool IsSilent() const override;
    void SetSilent(bool silent) override;

    // Re-points the stream at a buffer it does not own (an owned buffer is deleted first).
    void SetBuffer(float* buffer, int size, int offset = 0, int stride = 1);

    float* m_Buffer;
    int m_Offset;
    int m_Size;
    int m_Stride;
    bool m_OwnsBuffer;
    bool m_Silent;
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
