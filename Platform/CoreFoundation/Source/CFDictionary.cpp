/*
 * Implements an immutable dictionary as a plain list of retained key and value pairs.
 * CFDictionaryCreate checks its arguments, then fills the list and merges equal keys; the getters
 * search or copy out of it without taking references. Keys are compared with CFEqual one after
 * another, so a lookup takes time in proportion to the number of entries.
 */
#include "CoreFoundation/CFDictionary.h"
#include "Objects.h"

#include <vector>

struct CFStandInDictionary : CFStandInObject
{
    CFStandInDictionary() : CFStandInObject(kDictionary) {}
    // Balances the retains taken in CFDictionaryCreate, one for the key and one for the value of
    // each entry.
    ~CFStandInDictionary() override
    {
        for (const Entry& entry : m_Entries)
        {
            CFRelease(entry.m_Key);
            CFRelease(entry.m_Value);
        }
    }

    struct Entry
    {
        CFTypeRef m_Key;
        CFTypeRef m_Value;
    };
    std::vector<Entry> m_Entries;
};

extern "C" {
// CFDictionaryCreate compares only the addresses of these two tables and does not read their
// contents.
const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks = {0};
const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks = {0};
}

extern "C" CFDictionaryRef CFDictionaryCreate(CFAllocatorRef allocator, const void** keys, const void** values,
                                              CFIndex count, const CFDictionaryKeyCallBacks* keyCallBacks,
                                              const CFDictionaryValueCallBacks* valueCallBacks)
{
    if (!CFStandIn::CheckAllocator(allocator, "CFDictionaryCreate"))
        return nullptr;
    if (keyCallBacks != &kCFTypeDictionaryKeyCallBacks || valueCallBacks != &kCFTypeDictionaryValueCallBacks)
    {
        CFStandIn::Report("CFDictionaryCreate: only the CoreFoundation-object callbacks are implemented");
        return nullptr;
    }
    if (count < 0 || (count > 0 && (!keys || !values)))
    {
        CFStandIn::Report("CFDictionaryCreate: invalid key or value arrays");
        return nullptr;
    }
    // All pairs are checked before anything is allocated or retained, so a failure has nothing to
    // undo.
    for (CFIndex i = 0; i < count; ++i)
        if (!keys[i] || !values[i])
        {
            CFStandIn::Report("CFDictionaryCreate: null key or value");
            return nullptr;
        }
    CFStandInDictionary* dictionary = new CFStandInDictionary;
    for (CFIndex i = 0; i < count; ++i)
    {
        bool replaced = false;
        // The last value wins for a repeated key, while the first key object and its place stay.
        // Keys a, b, a with values 1, 2, 3 give a=3, b=2 and a count of 2.
        for (CFStandInDictionary::Entry& entry : dictionary->m_Entries)
            if (CFEqual(entry.m_Key, keys[i]))
            {
                CFRelease(entry.m_Value);
                entry.m_Value = CFRetain(values[i]);
                replaced = true;
                break;
            }
        if (!replaced)
            dictionary->m_Entries.push_back({CFRetain(keys[i]), CFRetain(values[i])});
    }
    return dictionary;
}

extern "C" const void* CFDictionaryGetValue(CFDictionaryRef dictionary, const void* key)
{
    if (!dictionary || !key)
        return nullptr;
    // The value stays owned by the dictionary; a caller that keeps it longer has to retain it.
    for (const CFStandInDictionary::Entry& entry : dictionary->m_Entries)
        if (CFEqual(entry.m_Key, key))
            return entry.m_Value;
    return nullptr;
}

extern "C" CFIndex CFDictionaryGetCount(CFDictionaryRef dictionary)
{
    return dictionary ? static_cast<CFIndex>(dictionary->m_Entries.size()) : 0;
}

extern "C" void CFDictionaryGetKeysAndValues(CFDictionaryRef dictionary, const void** keys, const void** values)
{
    if (!dictionary)
        return;
    // Either array may be null if it is not wanted. One that is given needs room for
    // CFDictionaryGetCount entries; index i refers to the same pair in both, and no references are
    // added.
    for (size_t i = 0; i < dictionary->m_Entries.size(); ++i)
    {
        if (keys)
            keys[i] = dictionary->m_Entries[i].m_Key;
        if (values)
            values[i] = dictionary->m_Entries[i].m_Value;
    }
}

extern "C" CFTypeID CFDictionaryGetTypeID(void)
{
    return CFStandIn::TypeIDOf(CFStandInObject::kDictionary);
}
