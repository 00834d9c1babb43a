#pragma once

#include "Zolva/Audio/DSP/Streams/CAudioStream.h"
#include "Zolva/Core/Containers/IVector.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// A writable list of CAudioStream held in one array, owned or wrapped. Indexes are not checked. Built when a
// filter or the host adapter is set up; re-pointing streams at block buffers (SetBuffers) allocates nothing.
class CAudioStreams : public virtual Zolva::Containers::IVector<IAudioStream>
{
public:
    // `count` streams in an owned array; with `samplesPerStream` above 0 each owns a new buffer of that many floats
    // (not initialised), stride 1.
    CAudioStreams(int count, int samplesPerStream);
    // Wraps an existing array of `count` streams (none when it is null), owning it when `ownsStreams` is set.
    CAudioStreams(int count, CAudioStream* streams, bool ownsStreams);
    // `count` streams over the given buffers (not owned; 0 samples until SetBuffers gives the length).
    CAudioStreams(float* const* buffers, int count);
    // `count` streams without buffers.
    explicit CAudioStreams(int count);
    CAudioStreams(const CAudioStreams&) = delete;
    CAudioStreams& operator=(const CAudioStreams&) = delete;
    // Destroys the streams (last first) and frees the array when owned.
    ~CAudioStreams() override;

    int GetCount() const override;
    const IAudioStream& GetItem(int index) const override;
    IAudioStream& GetItem(int index) override;

    // Re-points stream i at buffers[i] with `sampleCount` samples, stride 1, not owned.
    void SetBuffers(float* const* buffers, int sampleCount);

    CAudioStream& GetStream(int index) { return m_Streams[index]; }

private:
    CAudioStream* m_Streams;
    bool m_OwnsStreams;
    int m_Count;
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
