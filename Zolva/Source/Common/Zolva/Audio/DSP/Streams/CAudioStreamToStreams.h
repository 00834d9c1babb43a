#pragma once

#include "Zolva/Audio/DSP/Streams/IAudioStream.h"
#include "Zolva/Core/Containers/IVector.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// One stream seen as a writable list: count 1 (0 without a stream) and the stream at every index. How a stereo
// adapter hands one channel to a one-channel filter. Deletes the stream with itself when it owns it.
class CAudioStreamToStreams : public virtual Zolva::Containers::IVector<IAudioStream>
{
public:
    explicit CAudioStreamToStreams(IAudioStream* stream = nullptr, bool ownsStream = false);
    CAudioStreamToStreams(const CAudioStreamToStreams&) = delete;
    CAudioStreamToStreams& operator=(const CAudioStreamToStreams&) = delete;
    ~CAudioStreamToStreams() override;

    // Replaces the stream (deleting an owned one unless it is the same).
    void SetStream(IAudioStream* stream, bool ownsStream = false);

    int GetCount() const override;
    const IAudioStream& GetItem(int index) const override;
    IAudioStream& GetItem(int index) override;

private:
    IAudioStream* m_Stream;
    bool m_OwnsStream;
    int m_Count;
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
