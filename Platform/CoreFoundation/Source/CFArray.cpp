#include "CoreFoundation/CFArray.h"
#include "Objects.h"

#include <vector>

struct CFStandInArray : CFStandInObject
{
    CFStandInArray() : CFStandInObject(kOther) {}
    ~CFStandInArray() override
    {
        for (const void* value : m_Values)
            CFRelease(value);
    }
    std::vector<const void*> m_Values;
};

extern "C" {

const CFArrayCallBacks kCFTypeArrayCallBacks = {0};

CFArrayRef CFArrayCreate(CFAllocatorRef allocator, const void** values, CFIndex count,
                         const CFArrayCallBacks* callBacks)
{
    if (!CFStandIn::CheckAllocator(allocator, "CFArrayCreate"))
        return nullptr;
    if (callBacks != &kCFTypeArrayCallBacks || count < 0 || (count > 0 && !values))
    {
        CFStandIn::Report("CFArrayCreate: only CoreFoundation objects with kCFTypeArrayCallBacks are implemented");
        return nullptr;
    }
    for (CFIndex i = 0; i < count; ++i)
        if (!values[i])
        {
            CFStandIn::Report("CFArrayCreate: null values are not implemented");
            return nullptr;
        }
    CFStandInArray* array = new CFStandInArray;
    array->m_Values.reserve(static_cast<size_t>(count));
    for (CFIndex i = 0; i < count; ++i)
        array->m_Values.push_back(CFRetain(values[i]));
    return array;
}

CFIndex CFArrayGetCount(CFArrayRef array)
{
    return array ? static_cast<CFIndex>(array->m_Values.size()) : 0;
}

const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index)
{
    if (!array || index < 0 || index >= static_cast<CFIndex>(array->m_Values.size()))
    {
        CFStandIn::Report("CFArrayGetValueAtIndex: index %ld outside the array", static_cast<long>(index));
        return nullptr;
    }
    return array->m_Values[static_cast<size_t>(index)];
}

} // extern "C"
