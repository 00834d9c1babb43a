/*
 * Provides streams over memory: a read stream walks through bytes owned by the caller, and a write
 * stream collects what it is given in a buffer of its own. One struct serves both, and m_Reading
 * decides which functions accept it. A stream has to be opened before bytes can pass through it.
 * What was written is fetched as a data object with CFWriteStreamCopyProperty.
 */
#include "CoreFoundation/CFStream.h"
#include "Objects.h"

#include <algorithm>
#include <cstring>
#include <vector>

struct CFStandInStream : CFStandInObject
{
    CFStandInStream(bool reading, const UInt8* bytes, CFIndex length)
        : CFStandInObject(kStream), m_Reading(reading), m_pBytes(bytes), m_Length(length)
    {
    }
    const bool m_Reading;
    // Streams start closed, and until they are opened reads and writes return -1.
    bool m_Open = false;
    // Read streams: the caller's bytes and the read position.
    const UInt8* m_pBytes;
    CFIndex m_Length;
    CFIndex m_Position = 0;
    // Write streams: what was written.
    std::vector<UInt8> m_Written;
};

namespace {

CFStandInString* NewConstantString(const char* text)
{
    CFStandInString* string = new CFStandInString(text);
    // Marked immortal because the constant is shared by all users for the whole process.
    string->m_Immortal = true;
    return string;
}

} // namespace

extern "C" {

const CFStringRef kCFStreamPropertyDataWritten = NewConstantString("kCFStreamPropertyDataWritten");

CFReadStreamRef CFReadStreamCreateWithBytesNoCopy(CFAllocatorRef allocator, const UInt8* bytes, CFIndex length,
                                                  CFAllocatorRef bytesDeallocator)
{
    if (!CFStandIn::CheckAllocator(allocator, "CFReadStreamCreateWithBytesNoCopy"))
        return nullptr;
    // The stream never frees the bytes, so a caller that expects a deallocator to run is turned
    // away.
    if (bytesDeallocator != kCFAllocatorNull)
    {
        CFStandIn::Report("CFReadStreamCreateWithBytesNoCopy: only kCFAllocatorNull is implemented as deallocator");
        return nullptr;
    }
    if (length < 0 || (length > 0 && !bytes))
    {
        CFStandIn::Report("CFReadStreamCreateWithBytesNoCopy: invalid bytes");
        return nullptr;
    }
    // Only the pointer is stored, so the bytes must outlive the last read.
    return new CFStandInStream(true, bytes, length);
}

Boolean CFReadStreamOpen(CFReadStreamRef stream)
{
    if (!stream || !stream->m_Reading)
        return false;
    // The position is left alone, so a stream that is closed and opened again goes on where it
    // stopped.
    stream->m_Open = true;
    return true;
}

void CFReadStreamClose(CFReadStreamRef stream)
{
    if (stream)
        stream->m_Open = false;
}

CFIndex CFReadStreamRead(CFReadStreamRef stream, UInt8* buffer, CFIndex length)
{
    // Misuse gives -1, which keeps it apart from 0, the end of the data.
    if (!stream || !stream->m_Reading || !stream->m_Open || length < 0 || (length > 0 && !buffer))
        return -1;
    // Never goes past the end. With 10 bytes and the position at 8, a request for 4 gives 2, and
    // the next one gives 0.
    const CFIndex count = std::min(length, stream->m_Length - stream->m_Position);
    if (count > 0)
        std::memcpy(buffer, stream->m_pBytes + stream->m_Position, static_cast<size_t>(count));
    stream->m_Position += count;
    return count;
}

CFWriteStreamRef CFWriteStreamCreateWithAllocatedBuffers(CFAllocatorRef allocator, CFAllocatorRef bufferAllocator)
{
    // Both allocators have to pass the check, as the buffer is an ordinary vector.
    if (!CFStandIn::CheckAllocator(allocator, "CFWriteStreamCreateWithAllocatedBuffers") ||
        !CFStandIn::CheckAllocator(bufferAllocator, "CFWriteStreamCreateWithAllocatedBuffers"))
        return nullptr;
    return new CFStandInStream(false, nullptr, 0);
}

Boolean CFWriteStreamOpen(CFWriteStreamRef stream)
{
    if (!stream || stream->m_Reading)
        return false;
    stream->m_Open = true;
    return true;
}

void CFWriteStreamClose(CFWriteStreamRef stream)
{
    if (stream)
        stream->m_Open = false;
}

CFIndex CFWriteStreamWrite(CFWriteStreamRef stream, const UInt8* buffer, CFIndex length)
{
    if (!stream || stream->m_Reading || !stream->m_Open || length < 0 || (length > 0 && !buffer))
        return -1;
    // Appends, so the data of several writes comes out in the order of the calls. The buffer grows
    // as needed, and the full length is accepted.
    stream->m_Written.insert(stream->m_Written.end(), buffer, buffer + length);
    return length;
}

CFTypeRef CFWriteStreamCopyProperty(CFWriteStreamRef stream, CFStringRef propertyName)
{
    // Being open is not required, so the data can be fetched after the stream was closed.
    if (!stream || stream->m_Reading || !CFEqual(propertyName, kCFStreamPropertyDataWritten))
        return nullptr;
    // Copies the bytes collected so far: later writes do not change the result. The caller has to
    // release it.
    return CFDataCreate(nullptr, stream->m_Written.data(), static_cast<CFIndex>(stream->m_Written.size()));
}

} // extern "C"
