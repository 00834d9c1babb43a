/*
 * Converts between CoreFoundation objects and libplist node trees, and parses raw bytes into
 * objects by way of such a tree. ParsePropertyList picks the format, checks the bounds on the
 * bytes, lets the library build the tree, converts it with NewPropertyListObject and frees it.
 * NewNode and NewObject are the two recursive walks, one in each direction, and both stop at the
 * same depth. A failure at any level comes back as null with the reason in the error text, and
 * each level gives up what it had built so far.
 */
#include "PropertyListNodes.h"

#include "CoreFoundation/CFArray.h"
#include "CoreFoundation/CFData.h"
#include "CoreFoundation/CFDictionary.h"
#include "CoreFoundation/CFNumber.h"
#include "CoreFoundation/CFString.h"
#include "Objects.h"
#include "PropertyListBounds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using CFStandIn::kMaxPropertyListDepth;

// Whether the first character after leading white space is '<' (the bytes need not end with a zero).
bool StartsWithTag(const char* bytes, size_t length)
{
    size_t i = 0;
    // strchr matches a zero byte against the terminator of its list, so the second test keeps a
    // zero from passing as white space.
    while (i < length && std::strchr(" \t\r\n", bytes[i]) && bytes[i] != '\0')
        ++i;
    return i < length && bytes[i] == '<';
}

// The caller owns the returned tree and frees it with plist_free. The object is only read, and its
// references are left as they were.
plist_t NewNode(CFTypeRef object, std::string& error, int depth)
{
    if (!object)
    {
        error = "a null object";
        return nullptr;
    }
    // The top object is at depth 0, so depth 256 is still accepted and 257 is refused. This also
    // ends the recursion for a container that holds itself.
    if (depth > kMaxPropertyListDepth)
    {
        error = "nested too deep";
        return nullptr;
    }
    const CFTypeID type = CFGetTypeID(object);
    if (type == CFStringGetTypeID())
        return plist_new_string(static_cast<const CFStandInString*>(object)->m_Text.c_str());
    if (type == CFBooleanGetTypeID())
        return plist_new_bool(CFBooleanGetValue(static_cast<CFBooleanRef>(object)) ? 1 : 0);
    if (type == CFNumberGetTypeID())
    {
        CFNumberRef number = static_cast<CFNumberRef>(object);
        int64_t integer = 0;
        // The integer form is tried first; the number is stored as a real only when that read
        // fails. A negative integer keeps its 64 bits: -1 is stored as the largest unsigned value,
        // and NewObject casts it back to -1.
        if (CFNumberGetValue(number, kCFNumberSInt64Type, &integer))
            return plist_new_uint(static_cast<uint64_t>(integer));
        double real = 0.0;
        CFNumberGetValue(number, kCFNumberFloat64Type, &real);
        return plist_new_real(real);
    }
    if (type == CFDataGetTypeID())
    {
        CFDataRef data = static_cast<CFDataRef>(object);
        return plist_new_data(reinterpret_cast<const char*>(CFDataGetBytePtr(data)),
                              static_cast<uint64_t>(CFDataGetLength(data)));
    }
    if (type == CFArrayGetTypeID())
    {
        CFArrayRef array = static_cast<CFArrayRef>(object);
        // The items are about to be asked for their type id, which works on objects but not on
        // plain pointers.
        if (!CFStandIn::ArrayHoldsObjects(array))
        {
            error = "an array of values that are not objects";
            return nullptr;
        }
        plist_t node = plist_new_array();
        for (CFIndex i = 0; i < CFArrayGetCount(array); ++i)
        {
            plist_t item = NewNode(CFArrayGetValueAtIndex(array, i), error, depth + 1);
            if (!item)
            {
                // Items appended earlier belong to the node, so freeing it frees them too. The
                // failed item has already cleaned up after itself.
                plist_free(node);
                return nullptr;
            }
            // The node takes ownership of the item, which must not be freed separately from here
            // on.
            plist_array_append_item(node, item);
        }
        return node;
    }
    if (type == CFDictionaryGetTypeID())
    {
        CFDictionaryRef dictionary = static_cast<CFDictionaryRef>(object);
        const CFIndex count = CFDictionaryGetCount(dictionary);
        std::vector<const void*> keys(static_cast<size_t>(count)), values(static_cast<size_t>(count));
        CFDictionaryGetKeysAndValues(dictionary, keys.data(), values.data());
        plist_t node = plist_new_dict();
        for (CFIndex i = 0; i < count; ++i)
        {
            // The cast to CFStandInString in plist_dict_set_item below relies on this check.
            if (CFGetTypeID(keys[i]) != CFStringGetTypeID())
            {
                error = "a dictionary key that is not a string";
                plist_free(node);
                return nullptr;
            }
            plist_t item = NewNode(values[i], error, depth + 1);
            if (!item)
            {
                plist_free(node);
                return nullptr;
            }
            plist_dict_set_item(node, static_cast<const CFStandInString*>(keys[i])->m_Text.c_str(), item);
        }
        return node;
    }
    error = "an object that is not a property list object";
    return nullptr;
}

// Declared ahead because the array and dictionary conversions below call it for their items, and
// it calls them in turn.
CFTypeRef NewObject(plist_t node, std::string& error, int depth);

// An array node's items, each converted; null when one fails.
CFArrayRef NewArrayObject(plist_t node, std::string& error, int depth)
{
    const uint32_t count = plist_array_get_size(node);
    std::vector<const void*> items;
    items.reserve(count);
    CFArrayRef array = nullptr;
    bool failed = false;
    for (uint32_t i = 0; i < count && !failed; ++i)
    {
        CFTypeRef item = NewObject(plist_array_get_item(node, i), error, depth + 1);
        failed = !item;
        // Only converted items enter the list, so the release loop below has no null to deal with
        // after a failure.
        if (item)
            items.push_back(item);
    }
    if (!failed)
        array = CFArrayCreate(nullptr, items.data(), static_cast<CFIndex>(items.size()), &kCFTypeArrayCallBacks);
    // The array made with kCFTypeArrayCallBacks retains its items, so the references taken here
    // are given up on success as well as on failure. Skipping this would leak each item.
    for (const void* item : items)
        CFRelease(item);
    return array;
}

// A dictionary node's keys (UTF-8 texts) and values, each converted; null when one fails.
CFDictionaryRef NewDictionaryObject(plist_t node, std::string& error, int depth)
{
    std::vector<const void*> keys, values;
    bool failed = false;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(node, &iterator);
    while (iterator && !failed)
    {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, iterator, &key, &value);
        // The library signals the end of the dictionary with a null key or value. This is a normal
        // end, so failed stays false and the dictionary is made from the pairs gathered.
        if (!key || !value)
        {
            std::free(key);
            break;
        }
        CFStringRef keyString = CFStringCreateWithCString(nullptr, key, kCFStringEncodingUTF8);
        // The key handed out by the iterator is the caller's to free, and the string object has
        // its own copy by now.
        std::free(key);
        CFTypeRef item = keyString ? NewObject(value, error, depth + 1) : nullptr;
        if (!keyString)
            error = "a key that is not UTF-8";
        failed = !item;
        // Key and value are added together or not at all, so both lists keep the same length and
        // matching indexes. A key whose value failed is released on its own, since the loop at the
        // end would not see it.
        if (item)
        {
            keys.push_back(keyString);
            values.push_back(item);
        }
        else if (keyString)
            CFRelease(keyString);
    }
    std::free(iterator);
    CFDictionaryRef dictionary = nullptr;
    if (!failed)
        dictionary = CFDictionaryCreate(nullptr, keys.data(), values.data(), static_cast<CFIndex>(keys.size()),
                                        &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    // The dictionary's callbacks retained both sides, so the local references go in each case, as
    // for arrays.
    for (size_t i = 0; i < keys.size(); ++i)
    {
        CFRelease(keys[i]);
        CFRelease(values[i]);
    }
    return dictionary;
}

// The caller owns the returned object. The containers pass their own depth on and add one for each
// item, which mirrors the count in NewNode.
CFTypeRef NewObject(plist_t node, std::string& error, int depth)
{
    if (depth > kMaxPropertyListDepth)
    {
        error = "nested too deep";
        return nullptr;
    }
    switch (plist_get_node_type(node))
    {
    case PLIST_STRING:
    {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        // A missing text becomes an empty string rather than a construction from a null pointer.
        const std::string value(text ? text : "", text ? static_cast<size_t>(length) : 0);
        CFStringRef string = CFStringCreateWithCString(nullptr, value.c_str(), kCFStringEncodingUTF8);
        if (!string)
            error = "a string that is not UTF-8";
        return string;
    }
    case PLIST_BOOLEAN:
    {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        // The two booleans are shared constants. Retaining one gives the caller a reference to
        // release, as with the newly created objects of the other cases.
        return CFRetain(value ? kCFBooleanTrue : kCFBooleanFalse);
    }
    case PLIST_UINT:
    {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        const int64_t integer = static_cast<int64_t>(value);
        return CFNumberCreate(nullptr, kCFNumberSInt64Type, &integer);
    }
    case PLIST_REAL:
    {
        double value = 0.0;
        plist_get_real_val(node, &value);
        return CFNumberCreate(nullptr, kCFNumberFloat64Type, &value);
    }
    case PLIST_DATA:
    {
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        // With no bytes the length is forced to 0, so the data object is not told to read from a
        // null pointer.
        return CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(bytes), bytes ? static_cast<CFIndex>(length) : 0);
    }
    case PLIST_ARRAY: return NewArrayObject(node, error, depth);
    case PLIST_DICT: return NewDictionaryObject(node, error, depth);
    // One such node makes its container fail, and so the whole list: nothing is dropped silently.
    default: error = "a date, id or other node without a counterpart"; return nullptr;
    }
}

} // namespace

namespace CFStandIn {

plist_t NewPropertyListNode(CFTypeRef object, std::string& error)
{
    return NewNode(object, error, 0);
}

CFTypeRef NewPropertyListObject(plist_t node, std::string& error)
{
    if (!node)
    {
        error = "no property list";
        return nullptr;
    }
    return NewObject(node, error, 0);
}

// Whether the bytes looked binary is reported even when parsing fails later. On success the caller
// owns the object.
CFTypeRef ParsePropertyList(const char* bytes, size_t length, bool& binary, std::string& error)
{
    binary = false;
    // The library takes 32-bit lengths, so a longer input would be cut by the casts below and only
    // partly read.
    if (!bytes || length == 0 || length > std::numeric_limits<uint32_t>::max())
    {
        error = "no property list";
        return nullptr;
    }
    plist_t root = nullptr;
    binary = plist_is_binary(bytes, static_cast<uint32_t>(length)) != 0;
    // The bounds are checked on the bytes: the library would build whatever nesting and sharing they describe.
    if (binary)
    {
        if (!CheckBinaryPropertyListBounds(reinterpret_cast<const unsigned char*>(bytes), length, error))
            return nullptr;
        plist_from_bin(bytes, static_cast<uint32_t>(length), &root);
    }
    else if (StartsWithTag(bytes, length))
    {
        if (!CheckXMLPropertyListBounds(bytes, length, error))
            return nullptr;
        plist_from_xml(bytes, static_cast<uint32_t>(length), &root);
    }
    if (!root)
    {
        error = "the bytes are not a property list";
        return nullptr;
    }
    CFTypeRef object = NewPropertyListObject(root, error);
    // The objects hold copies of what the nodes held, so the tree can go now, whether or not the
    // conversion succeeded.
    plist_free(root);
    return object;
}

} // namespace CFStandIn
