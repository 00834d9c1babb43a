#include "Zolva/Audio/PluginHost/AUHost/Module/AUStateChunk.h"

#include <AudioUnit/AudioUnitProperties.h>
#include <CoreFoundation/CFPropertyList.h>

#include <memory>

namespace Zolva {
namespace Audio {
namespace AUHost {

bool WriteAUClassInfoChunk(AudioUnit unit, Serialization::IWriteDataStream& stream, bool& written)
{
    written = false;
    CFPropertyListRef classInfo = nullptr;
    UInt32 size = sizeof(classInfo);
    if (AudioUnitGetProperty(unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &classInfo, &size) !=
            noErr ||
        !classInfo)
        return true;
    CFWriteStreamRef bytes = CFWriteStreamCreateWithAllocatedBuffers(kCFAllocatorDefault, kCFAllocatorDefault);
    bool result = false;
    if (bytes && CFWriteStreamOpen(bytes))
    {
        const CFIndex count =
            CFPropertyListWriteToStream(classInfo, bytes, kCFPropertyListBinaryFormat_v1_0, nullptr);
        CFDataRef data = count > 0 ? static_cast<CFDataRef>(CFWriteStreamCopyProperty(bytes, kCFStreamPropertyDataWritten))
                                   : nullptr;
        if (data && CFDataGetLength(data) == count && count <= static_cast<CFIndex>(kAUMaxStateChunkSize))
        {
            result = stream.WriteData(kAUStateChunkKey, CFDataGetBytePtr(data), static_cast<unsigned>(count));
            written = result;
        }
        if (data)
            CFRelease(data);
        CFWriteStreamClose(bytes);
    }
    if (bytes)
        CFRelease(bytes);
    CFRelease(classInfo);
    return result;
}

EAUStateChunk ReadAUClassInfoChunk(const Serialization::IReadDataStream& stream, AudioUnit unit, char** bytes,
                                   unsigned& size)
{
    size = 0;
    if (bytes)
        *bytes = nullptr;
    unsigned stored = 0;
    if (!stream.ReadData(kAUStateChunkKey, static_cast<void*>(nullptr), stored))
        return kAUStateChunkAbsent;
    if (stored == 0 || stored > kAUMaxStateChunkSize)
        return kAUStateChunkIgnored;
    void* read = nullptr;
    unsigned readSize = 0;
    if (!stream.ReadData(kAUStateChunkKey, read, readSize))
        return kAUStateChunkAbsent;
    std::unique_ptr<char[]> data(static_cast<char*>(read));
    if (readSize == 0 || readSize > kAUMaxStateChunkSize)
        return kAUStateChunkIgnored;
    CFReadStreamRef input = CFReadStreamCreateWithBytesNoCopy(kCFAllocatorDefault,
                                                              reinterpret_cast<const UInt8*>(data.get()),
                                                              static_cast<CFIndex>(readSize), kCFAllocatorNull);
    CFPropertyListRef list = nullptr;
    if (input && CFReadStreamOpen(input))
    {
        list = CFPropertyListCreateFromStream(kCFAllocatorDefault, input, 0, kCFPropertyListImmutable, nullptr,
                                              nullptr);
        CFReadStreamClose(input);
    }
    if (input)
        CFRelease(input);
    if (!list)
        return kAUStateChunkIgnored;
    if (unit)
        AudioUnitSetProperty(unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &list, sizeof(list));
    CFRelease(list);
    size = readSize;
    if (bytes)
        *bytes = data.release();
    return kAUStateChunkRead;
}

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
