/*
 * Presents a single stream as a list, so that code written for lists can work on one channel.
 */
#include "Zolva/Audio/DSP/Streams/CAudioStreamToStreams.h"

namespace Zolva {
namespace Audio {
namespace DSP {

CAudioStreamToStreams::CAudioStreamToStreams(IAudioStream* stream, bool ownsStream)
    : m_Stream(stream), m_OwnsStream(ownsStream), m_Count(stream ? 1 : 0)
{
}

CAudioStreamToStreams::~CAudioStreamToStreams()
{
    if (m_OwnsStream)
        delete m_Stream;
}

void CAudioStreamToStreams::SetStream(IAudioStream* stream, bool ownsStream)
{
    // Passing the current stream again, for instance to change its ownership, must not delete the
    // object about to be stored.
    if (m_OwnsStream && m_Stream != stream)
        delete m_Stream;
    m_Stream = stream;
    m_OwnsStream = ownsStream;
    m_Count = stream ? 1 : 0;
}

int CAudioStreamToStreams::GetCount() const
{
    return m_Count;
}

const IAudioStream& CAudioStreamToStreams::GetItem(int) const
{
    // The index is ignored and the pointer is not checked, so callers must see a count of 1 first.
    return *m_Stream;
}

IAudioStream& CAudioStreamToStreams::GetItem(int)
{
    return *m_Stream;
}

} // namespace DSP
} // namespace Audio
} // namespace Zolva
