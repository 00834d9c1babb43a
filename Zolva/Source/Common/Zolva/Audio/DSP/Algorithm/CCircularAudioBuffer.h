#pragma once

namespace Zolva {
namespace Audio {
namespace DSP {
namespace Algorithm {

// A ring of float samples, the delay line of a FIR filter (one per channel). Its size is 0 or a power of two of at
// least 2, so every index wraps with one bitwise and: sample index i of the ring is m_Samples[i & m_Mask]. The owner
// reads and writes the samples directly through the public members; a writer stores at m_Position and advances it
// by one with the same wrap. The class itself only sizes, clears and advances the ring, and owns the samples.
//
// SetSize allocates and runs in the owner's initialisation; Clear and WriteZeros allocate nothing, lock nothing and
// may run on the audio thread. Not synchronised: the owner never runs two operations at once.
class CCircularAudioBuffer
{
public:
    // A ring for n samples: n = 0 gives an empty ring (no samples, size, mask and position 0); any other n the
    // smallest power of two that is at least n and at least 2 (1 -> 2, 3 -> 4, 1000 -> 1024), all samples 0,
    // position 0. When the samples cannot be allocated the ring is empty.
    explicit CCircularAudioBuffer(int n = 0);
    // Same size, mask and position, with its own copy of the samples (empty when the copy cannot be allocated).
    CCircularAudioBuffer(const CCircularAudioBuffer& other);
    CCircularAudioBuffer& operator=(const CCircularAudioBuffer& other);
    virtual ~CCircularAudioBuffer();

    // Grows the ring to hold n samples. When the size is already at least n nothing happens and the result is
    // false. Otherwise the old samples are freed and a ring of the rounded size (as in construction) takes their
    // place: its contents are not initialised (call Clear) and the position stays. True only when the allocation
    // failed; the ring is then empty (size, mask and position 0).
    bool SetSize(int n);
    // Writes 0 into every sample; the position stays.
    void Clear();
    // Writes n zeros from the position on, advancing it with wrap. When n exceeds the size, every sample becomes 0
    // and the position returns to 0. A count of 0 or less does nothing.
    void WriteZeros(int n);

    float* m_Samples;
    int m_Size;
    int m_Mask;
    int m_Position;

private:
    // Allocates a ring of `size` samples (a power of two of at least 2, or 0); false when that failed.
    bool Allocate(int size);
    void Free();
};

} // namespace Algorithm
} // namespace DSP
} // namespace Audio
} // namespace Zolva
