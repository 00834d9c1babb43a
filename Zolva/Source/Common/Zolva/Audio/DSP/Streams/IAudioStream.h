#pragma once

namespace Zolva {
namespace Audio {
namespace DSP {

// One channel of 32-bit float samples as filters see it: sample k lies k * stride floats after the first one; a
// stride of 0 means the one stored value stands for every sample (silence or a constant without a buffer). The
// silent flag tells that every sample is 0, so producers and consumers may skip work. Used by one thread at a time
// (the audio thread for block streams); no operation allocates or blocks.
class IAudioStream
{
public:
    // The first sample, read-only; may be null for a stream without buffer.
    virtual const float* GetData() const = 0;
    // The first sample, writable; the stream is no longer flagged silent afterwards.
    virtual float* GetWritableData() = 0;
    virtual int GetSampleCount() const = 0;
    virtual int GetStride() const = 0;
    virtual bool IsSilent() const = 0;
    // Stores the flag; what happens to the samples depends on the class.
    virtual void SetSilent(bool silent) = 0;
    virtual ~IAudioStream() {}
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
