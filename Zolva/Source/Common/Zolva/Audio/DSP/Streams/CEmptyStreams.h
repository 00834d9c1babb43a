#pragma once

#include "Zolva/Audio/DSP/Streams/CEmptyStream.h"
#include "Zolva/Core/Containers/IVector.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// A list of `count` silent streams that are all one embedded CEmptyStream. Allocates nothing, so a filter can
// build one on the stack inside a block (the silence path does).
class CEmptyStreams : public virtual Zolva::Containers::IVector<IAudioStream>
{
public:
    CEmptyStreams(int count, int sampleCount) : m_Count(count), m_Stream(sampleCount) {}
    CEmptyStreams(const CEmptyStreams&) = delete;
    CEmptyStreams& operator=(const CEmptyStreams&) = delete;

    int GetCount() const override { return m_Count; }
    const IAudioStream& GetItem(int) const override { return m_Stream; }
    IAudioStream& GetItem(int) override { return m_Stream; }

    void SetSampleCount(int sampleCount) { m_Stream.SetSampleCount(sampleCount); }

private:
    int m_Count;
    CEmptyStream m_Stream;
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
