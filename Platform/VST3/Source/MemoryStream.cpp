/*
 * Serves a growable byte buffer through one position that reading, writing and seeking share.
 * Reads stop at the end of the data, while writes overwrite from the position and extend the
 * buffer as needed. The position may lie beyond the end: reads there give nothing, and a write
 * fills the gap with zeros.
 */
#include "VST3/MemoryStream.h"
#include "VST3/ReferenceCount.h"

#include <cstring>
#include <limits>
#include <new>

namespace VST3 {

MemoryStream::MemoryStream() : m_References(1), m_Position(0) {}

MemoryStream::MemoryStream(const void* data, int64 size) : m_References(1), m_Position(0)
{
    if (!data || size <= 0)
        return;
    try
    {
        m_Bytes.assign(static_cast<const char*>(data), static_cast<const char*>(data) + size);
    }
    catch (const std::bad_alloc&)
    {
        // Left empty: reading it gives nothing.
    }
}

MemoryStream::~MemoryStream() {}

tresult MemoryStream::queryInterface(const TUID iid, void** object)
{
    if (!object)
        return kInvalidArgument;
    const bool found = IdsEqual(iid, IBStream::iid) || IdsEqual(iid, FUnknown::iid);
    return AnswerInterface(found ? static_cast<IBStream*>(this) : nullptr, object, m_References);
}

uint32 MemoryStream::addRef() { return ++m_References; }

uint32 MemoryStream::release()
{
    return ReleaseReference(m_References, [this] { delete this; });
}

tresult MemoryStream::read(void* buffer, int32 numBytes, int32* numBytesRead)
{
    if (numBytes < 0 || (numBytes > 0 && !buffer))
        return kInvalidArgument;
    int64 available = getSize() - m_Position;
    // With 10 bytes and the position at 8, a request for 4 gives 2; at position 12 the available
    // count is -2 and becomes 0. A short read still answers kResultOk, so callers must look at the
    // reported count.
    int32 count = available < numBytes ? static_cast<int32>(available > 0 ? available : 0) : numBytes;
    if (count > 0)
        std::memcpy(buffer, m_Bytes.data() + m_Position, count);
    m_Position += count;
    if (numBytesRead)
        *numBytesRead = count;
    return kResultOk;
}

tresult MemoryStream::write(void* buffer, int32 numBytes, int32* numBytesWritten)
{
    // Set before the checks, so every failing return reports 0 bytes written.
    if (numBytesWritten)
        *numBytesWritten = 0;
    if (numBytes < 0 || (numBytes > 0 && !buffer))
        return kInvalidArgument;
    // Leaving here keeps an empty write beyond the end from growing the buffer.
    if (numBytes == 0)
        return kResultOk;
    // The end of the write, checked before it is computed: a position at or near the largest one never wraps.
    if (m_Position > kMaxSize || numBytes > kMaxSize - m_Position)
        return kOutOfMemory;
    const int64 end = m_Position + numBytes;
    if (end > getSize())
    {
        try
        {
            m_Bytes.resize(static_cast<size_t>(end));
        }
        catch (const std::bad_alloc&)
        {
            // The contents and the position are still as they were before the call.
            return kOutOfMemory;
        }
    }
    std::memcpy(m_Bytes.data() + m_Position, buffer, numBytes);
    m_Position += numBytes;
    if (numBytesWritten)
        *numBytesWritten = numBytes;
    return kResultOk;
}

tresult MemoryStream::seek(int64 position, int32 mode, int64* result)
{
    // An unknown mode becomes -1, which the check below rejects.
    const int64 base =
        mode == kIBSeekSet ? 0 : mode == kIBSeekCur ? m_Position : mode == kIBSeekEnd ? getSize() : -1;
    // Base and result both within 0 .. the largest int64, checked without overflowing.
    if (base < 0 || (position > 0 && position > std::numeric_limits<int64>::max() - base) || base + position < 0)
        return kInvalidArgument;
    // The buffer does not grow here. From the end of 10 bytes, an offset of -4 gives 6 and an
    // offset of 5 gives 15.
    m_Position = base + position;
    if (result)
        *result = m_Position;
    return kResultOk;
}

tresult MemoryStream::tell(int64* position)
{
    if (!position)
        return kInvalidArgument;
    *position = m_Position;
    return kResultOk;
}

} // namespace VST3
