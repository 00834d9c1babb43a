/*
 * Counts references and compares objects through their shared base, CFStandInObject. An object
 * starts with a count of one, CFRetain adds to it, and the release that reaches zero deletes it
 * through the virtual destructor, where containers release what they hold. Immortal objects and
 * bundles leave that path early.
 */
#include "Objects.h"
#include "StandIn/StandInReport.h"

#include <cstdarg>
#include <cstdio>

const CFAllocatorRef kCFAllocatorDefault = nullptr;
// Its address alone matters: it is not null, so CheckAllocator refuses kCFAllocatorNull.
static const char s_NullAllocator = 0;
const CFAllocatorRef kCFAllocatorNull = reinterpret_cast<CFAllocatorRef>(&s_NullAllocator);

namespace CFStandIn {

STANDIN_DEFINE_REPORT("CoreFoundation")

bool CheckAllocator(CFAllocatorRef allocator, const char* function)
{
    if (allocator == kCFAllocatorDefault)
        return true;
    Report("%s: allocators other than the default are not implemented", function);
    return false;
}

} // namespace CFStandIn

namespace {

CFStandInObject* ToObject(CFTypeRef object)
{
    return const_cast<CFStandInObject*>(static_cast<const CFStandInObject*>(object));
}

} // namespace

extern "C" CFTypeRef CFRetain(CFTypeRef object)
{
    if (!object)
    {
        CFStandIn::Report("CFRetain of a null reference");
        return nullptr;
    }
    ToObject(object)->m_RetainCount.fetch_add(1);
    return object;
}

extern "C" void CFRelease(CFTypeRef object)
{
    if (!object)
    {
        CFStandIn::Report("CFRelease of a null reference");
        return;
    }
    CFStandInObject* item = ToObject(object);
    if (item->m_Immortal)
        return;
    // Must precede the decrement, because ReleaseBundle takes over the release.
    if (item->m_Kind == CFStandInObject::kBundle)
    {
        CFStandIn::ReleaseBundle(static_cast<CFStandInBundle*>(item));
        return;
    }
    // fetch_sub returns the old count, so an old count of 1 gives 0, and only one of several
    // releasing threads can see that and delete.
    const long count = item->m_RetainCount.fetch_sub(1) - 1;
    if (count == 0)
        delete item;
    else if (count < 0)
        CFStandIn::Report("CFRelease: object released more often than retained");
}

extern "C" CFIndex CFGetRetainCount(CFTypeRef object)
{
    return object ? ToObject(object)->m_RetainCount.load() : 0;
}

extern "C" Boolean CFEqual(CFTypeRef a, CFTypeRef b)
{
    if (!a || !b)
        return false;
    return a == b || ToObject(a)->IsEqualTo(*ToObject(b));
}

extern "C" CFTypeID CFGetTypeID(CFTypeRef object)
{
    // The kind plus one, so that null (0) is no kind.
    return object ? static_cast<CFTypeID>(ToObject(object)->m_Kind) + 1 : 0;
}

namespace CFStandIn {

// Must stay the same sum as in CFGetTypeID, or comparing kinds fails.
CFTypeID TypeIDOf(int kind)
{
    return static_cast<CFTypeID>(kind) + 1;
}

} // namespace CFStandIn
