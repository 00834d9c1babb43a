/*
 * Keeps a fixed list of pointers behind an array reference and, when created with the object
 * callbacks, owns one reference to each value until the array is freed. Creation does its checks
 * before it allocates or retains, so a refused call leaves nothing to give back. Lookups hand out
 * the stored pointer without a retain, so a caller that needs a value beyond the array's life must
 * retain it.
 */
#include "CoreFoundation/CFArray.h"
#include "Objects.h"

#include <vector>

struct CFStandInArray : CFStandInObject
{
    explicit CFStandInArray(bool retains) : CFStandInObject(kArray), m_Retains(retains) {}
    ~CFStandInArray() override
    {
        if (m_Retains)
            for (const void* value : m_Values)
                CFRelease(value);
    }
    // False for plain pointers (no callbacks).
    const bool m_Retains;
    std::vector<const void*> m_Values;
};

namespace CFStandIn {

// The cast is unchecked: the caller must already know that the pointer is an array.
bool ArrayHoldsObjects(const void* array)
{
    return static_cast<const CFStandInArray*>(array)->m_Retains;
}

} // namespace CFStandIn

extern "C" {

const CFArrayCallBacks kCFTypeArrayCallBacks = {0};

CFArrayRef CFArrayCreate(CFAllocatorRef allocator, const void** values, CFIndex count,
                         const CFArrayCallBacks* callBacks)
{
    if (!CFStandIn::CheckAllocator(allocator, "CFArrayCreate"))
        return nullptr;
    // The callbacks are recognised by address, so a copy of kCFTypeArrayCallBacks is refused.
    if ((callBacks && callBacks != &kCFTypeArrayCallBacks) || count < 0 || (count > 0 && !values))
    {
        CFStandIn::Report("CFArrayCreate: only kCFTypeArrayCallBacks and no callbacks are implemented");
        return nullptr;
    }
    // A separate pass before the first retain: a null at index 2 fails without two references to
    // undo.
    for (CFIndex i = 0; i < count && callBacks; ++i)
        if (!values[i])
        {
            CFStandIn::Report("CFArrayCreate: null values are not implemented");
            return nullptr;
        }
    CFStandInArray* array = new CFStandInArray(callBacks != nullptr);
    array->m_Values.reserve(static_cast<size_t>(count));
    for (CFIndex i = 0; i < count; ++i)
        array->m_Values.push_back(callBacks ? CFRetain(values[i]) : values[i]);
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

extern "C" CFTypeID CFArrayGetTypeID(void)
{
    return CFStandIn::TypeIDOf(CFStandInObject::kArray);
}
