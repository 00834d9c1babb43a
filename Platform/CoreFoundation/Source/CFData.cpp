/*
 * Wraps an immutable copy of a byte range in a reference-counted object that compares by content.
 */
#include "CoreFoundation/CFData.h"
#include "Objects.h"

#include <vector>

struct CFStandInData : CFStandInObject
{
    CFStandInData(const UInt8* bytes, CFIndex length)
        : CFStandInObject(kData), m_Bytes(bytes, bytes + length)
    {
    }
    bool IsEqualTo(const CFStandInObject& other) const override
    {
        // The kind is tested first, because the cast is valid only for another data object.
        return other.m_Kind == kData && static_cast<const CFStandInData&>(other).m_Bytes == m_Bytes;
    }
    const std::vector<UInt8> m_Bytes;
};

extern "C" CFDataRef CFDataCreate(CFAllocatorRef allocator, const UInt8* bytes, CFIndex length)
{
    if (!CFStandIn::CheckAllocator(allocator, "CFDataCreate"))
        return nullptr;
    // Null bytes are accepted with length 0, which makes an empty object.
    if (length < 0 || (length > 0 && !bytes))
    {
        CFStandIn::Report("CFDataCreate: invalid bytes");
        return nullptr;
    }
    return new CFStandInData(bytes, length);
}

extern "C" CFIndex CFDataGetLength(CFDataRef data)
{
    return data ? static_cast<CFIndex>(data->m_Bytes.size()) : 0;
}

extern "C" const UInt8* CFDataGetBytePtr(CFDataRef data)
{
    // Points into the object's own storage, so it must not be used after the last release.
    return data ? data->m_Bytes.data() : nullptr;
}

extern "C" CFTypeID CFDataGetTypeID(void)
{
    return CFStandIn::TypeIDOf(CFStandInObject::kData);
}
