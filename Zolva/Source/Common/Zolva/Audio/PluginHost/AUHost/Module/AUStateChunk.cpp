/*
 * Moves a hosted unit's class info between the unit and a state stream, as one block of binary
 * property list bytes under the chunk key. Writing asks the unit for its list, flattens it in
 * memory and stores the bytes; reading goes the other way, testing size and form before a unit
 * sees the list. Both directions keep to the same size limit. Reading also works without a unit,
 * which then only checks the bytes and can pass them to the caller.
 */
#include "Zolva/Audio/PluginHost/AUHost/Module/AUStateChunk.h"

#include <AudioUnit/AudioUnitProperties.h>
#include <CoreFoundation/CFPropertyList.h>

#include <memory>
#include <string>

#include "Zolva/Audio/PluginHost/PropertyValue/CHostedStateData.h"
#include "Zolva/Audio/PluginHost/Processing/HostedStateChunk.h"
#include "Zolva/Audio/PluginHost/PropertyValue/PluginHostLog.h"
#include "Zolva/GUI/Mac/CarbonBridge.h"

namespace Zolva {
namespace Audio {
namespace AUHost {

using PluginHost::CHostedStateData;

namespace {

// Says in the plug-in hosting's log that a saved class info of `size` bytes is not used, and why.
void ReportIgnoredAUClassInfo(unsigned size, const char* reason)
{
    const std::string text = "Audio Unit state: the saved class info (\"" +
                             std::string(CHostedStateData::kStateChunkKey) + "\", " + std::to_string(size) +
                             " bytes) is ignored: " + reason + ".";
    PluginHost::ReportPluginHostError(text.c_str());
}

} // namespace

// No class info counts as success with nothing stored, so the caller tells the two outcomes apart
// by `written`, not by the result.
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
        // The count is zero when the list cannot be flattened, which leaves `data` null and the
        // result false.
        const CFIndex count =
            CFPropertyListWriteToStream(classInfo, bytes, kCFPropertyListBinaryFormat_v1_0, nullptr);
        CFDataRef data = count > 0 ? static_cast<CFDataRef>(CFWriteStreamCopyProperty(bytes, kCFStreamPropertyDataWritten))
                                   : nullptr;
        // The collected bytes must number exactly what the writer reported, so a partly written
        // list is never stored.
        if (data && CFDataGetLength(data) == count && count <= static_cast<CFIndex>(DSP::kMaxHostedStateChunkSize))
        {
            result = stream.WriteData(CHostedStateData::kStateChunkKey, CFDataGetBytePtr(data),
                                      static_cast<unsigned>(count));
            written = result;
        }
        if (data)
            CFRelease(data);
        CFWriteStreamClose(bytes);
    }
    if (bytes)
        CFRelease(bytes);
    // Getting the property passed a reference to this function, so it is released on each path
    // that received a list.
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
    // A null buffer asks only for the stored size, so an oversized chunk is turned away before
    // memory is taken for it.
    if (!stream.ReadData(CHostedStateData::kStateChunkKey, static_cast<void*>(nullptr), stored))
        return kAUStateChunkAbsent;
    if (stored == 0)
        return kAUStateChunkIgnored;
    if (stored > DSP::kMaxHostedStateChunkSize)
    {
        ReportIgnoredAUClassInfo(stored, "it is larger than 64 MiB");
        return kAUStateChunkIgnored;
    }
    void* read = nullptr;
    unsigned readSize = 0;
    if (!stream.ReadData(CHostedStateData::kStateChunkKey, read, readSize))
        return kAUStateChunkAbsent;
    // Takes over the array at once, so every early return below frees it.
    std::unique_ptr<char[]> data(static_cast<char*>(read));
    if (readSize == 0 || readSize > DSP::kMaxHostedStateChunkSize)
        return kAUStateChunkIgnored;
    // The stream reads straight from `data` without copying, and the null allocator keeps it from
    // freeing those bytes; `data` must therefore outlive the stream.
    CFReadStreamRef input = CFReadStreamCreateWithBytesNoCopy(kCFAllocatorDefault,
                                                              reinterpret_cast<const UInt8*>(data.get()),
                                                              static_cast<CFIndex>(readSize), kCFAllocatorNull);
    CFPropertyListRef list = nullptr;
    CFStringRef error = nullptr;
    if (input && CFReadStreamOpen(input))
    {
        list = CFPropertyListCreateFromStream(kCFAllocatorDefault, input, 0, kCFPropertyListImmutable, nullptr,
                                              &error);
        CFReadStreamClose(input);
    }
    if (input)
        CFRelease(input);
    if (!list)
    {
        // The reader bounds nesting and size before it builds anything; its reason goes to the log.
        Core::CCharString reason;
        // The reader may fail without giving an error string, for example when the stream did not
        // open, so a general reason stands in.
        if (!GUI::CFStringToString(error, reason) || reason.GetLength() == 0)
            reason = "the bytes are not a property list";
        ReportIgnoredAUClassInfo(readSize, (std::string("it is not a property list the host reads (") +
                                            reason.GetString() + ")").c_str());
        if (error)
            CFRelease(error);
        return kAUStateChunkIgnored;
    }
    if (error)
        CFRelease(error);
    if (unit)
        AudioUnitSetProperty(unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &list, sizeof(list));
    CFRelease(list);
    size = readSize;
    // Ownership leaves only on success; in all other outcomes `bytes` stays null and `size` stays
    // 0.
    if (bytes)
        *bytes = data.release();
    return kAUStateChunkRead;
}

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
