/*
 * Keeps an array of buffer streams behind the list interface. Two separate ownerships are at work:
 * the list may own the array, and each stream may own its samples, so deleting the array also
 * frees the owned sample buffers through the stream destructors.
 */
#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"

namespace Zolva {
namespace Audio {
namespace DSP {

namespace {

CAudioStream* NewStreams(int count)
{
    // A count of zero or less gives null, which delete[] accepts, and the constructors then store
    // a count of 0.
    return count > 0 ? new CAudioStream[count] : nullptr;
}

} // namespace

CAudioStreams::CAudioStreams(int count, int samplesPerStream)
    : m_Streams(NewStreams(count)), m_OwnsStreams(true), m_Count(count > 0 ? count : 0)
{
    if (samplesPerStream <= 0)
        return;
    for (int i = 0; i < m_Count; ++i)
    {
        // Default construction already set offset 0 and stride 1, so only buffer, ownership and
        // size are filled in.
        CAudioStream& stream = m_Streams[i];
        stream.m_Buffer = new float[samplesPerStream];
        stream.m_OwnsBuffer = true;
        stream.m_Size = samplesPerStream;
    }
}

// A null array forces the count to 0, which keeps loops over the list from indexing it.
CAudioStreams::CAudioStreams(int count, CAudioStream* streams, bool ownsStreams)
    : m_Streams(streams), m_OwnsStreams(ownsStreams), m_Count(streams ? count : 0)
{
}

CAudioStreams::CAudioStreams(float* const* buffers, int count)
    : m_Streams(NewStreams(count)), m_OwnsStreams(true), m_Count(count > 0 ? count : 0)
{
    SetBuffers(buffers, 0);
}

CAudioStreams::CAudioStreams(int count) : m_Streams(NewStreams(count)), m_OwnsStreams(true), m_Count(count > 0 ? count : 0)
{
}

CAudioStreams::~CAudioStreams()
{
    if (m_OwnsStreams)
        delete[] m_Streams;
}

int CAudioStreams::GetCount() const
{
    return m_Count;
}

const IAudioStream& CAudioStreams::GetItem(int index) const
{
    return m_Streams[index];
}

IAudioStream& CAudioStreams::GetItem(int index)
{
    return m_Streams[index];
}

void CAudioStreams::SetBuffers(float* const* buffers, int sampleCount)
{
    if (!buffers)
        return;
    // The buffers array needs one entry per stream. A stream that owned its samples deletes them
    // here and borrows from then on.
    for (int i = 0; i < m_Count; ++i)
        m_Streams[i].SetBuffer(buffers[i], sampleCount);
}

} // namespace DSP
} // namespace Audio
} // namespace Zolva
