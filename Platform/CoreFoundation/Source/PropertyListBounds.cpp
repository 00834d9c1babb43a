#include "PropertyListBounds.h"

#include <cstring>
#include <vector>

namespace {

// A big-endian unsigned number of `size` bytes (1 to 8).
uint64_t ReadBigEndian(const unsigned char* bytes, size_t size)
{
    uint64_t value = 0;
    for (size_t i = 0; i < size; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

// The layout a binary list's trailer describes, checked against the length.
struct SBinaryLayout
{
    const unsigned char* bytes;
    size_t length;
    size_t offsetSize;
    size_t referenceSize;
    uint64_t objects;
    uint64_t top;
    uint64_t table;

    // The offset of object `index` within the bytes; false when the index or the offset lies outside.
    bool ObjectOffset(uint64_t index, size_t& offset) const
    {
        if (index >= objects)
            return false;
        const uint64_t entry = table + index * offsetSize;
        const uint64_t value = ReadBigEndian(bytes + entry, offsetSize);
        // Objects lie between the header and the offset table.
        if (value < 8 || value >= table)
            return false;
        offset = static_cast<size_t>(value);
        return true;
    }
};

const size_t kBinaryTrailerSize = 32;

bool ReadBinaryLayout(const unsigned char* bytes, size_t length, SBinaryLayout& layout, std::string& error)
{
    if (length < 8 + kBinaryTrailerSize || std::memcmp(bytes, "bplist00", 8) != 0)
    {
        error = "a binary property list without its header or trailer";
        return false;
    }
    const unsigned char* trailer = bytes + length - kBinaryTrailerSize;
    layout.bytes = bytes;
    layout.length = length;
    layout.offsetSize = trailer[6];
    layout.referenceSize = trailer[7];
    layout.objects = ReadBigEndian(trailer + 8, 8);
    layout.top = ReadBigEndian(trailer + 16, 8);
    layout.table = ReadBigEndian(trailer + 24, 8);
    const uint64_t tableEnd = length - kBinaryTrailerSize;
    if (layout.offsetSize < 1 || layout.offsetSize > 8 || layout.referenceSize < 1 || layout.referenceSize > 8 ||
        layout.objects == 0 || layout.top >= layout.objects || layout.table < 8 || layout.table > tableEnd ||
        layout.objects > (tableEnd - layout.table) / layout.offsetSize)
    {
        error = "a binary property list whose trailer does not fit its bytes";
        return false;
    }
    return true;
}

// The number of items an object with `marker` at `offset` holds (its low four bits, or the integer that follows
// when they are 15); `start` receives where its items begin. False when the count cannot be read.
bool ReadBinaryCount(const SBinaryLayout& layout, size_t offset, uint64_t& count, size_t& start)
{
    const unsigned char marker = layout.bytes[offset];
    start = offset + 1;
    count = marker & 0x0F;
    if (count != 15)
        return true;
    if (start >= layout.table)
        return false;
    const unsigned char sizeMarker = layout.bytes[start];
    if ((sizeMarker & 0xF0) != 0x10 || (sizeMarker & 0x0F) > 3)
        return false;
    const size_t size = size_t(1) << (sizeMarker & 0x0F);
    if (start + 1 + size > layout.table)
        return false;
    count = ReadBigEndian(layout.bytes + start + 1, size);
    start += 1 + size;
    return true;
}

} // namespace

namespace CFStandIn {

bool CheckBinaryPropertyListBounds(const unsigned char* bytes, size_t length, std::string& error)
{
    SBinaryLayout layout;
    if (!ReadBinaryLayout(bytes, length, layout, error))
        return false;
    struct SPending
    {
        uint64_t index;
        int depth;
    };
    std::vector<SPending> pending(1, SPending{layout.top, 0});
    size_t reached = 0;
    uint64_t payload = 0;
    while (!pending.empty())
    {
        const SPending object = pending.back();
        pending.pop_back();
        if (++reached > kMaxPropertyListObjects)
        {
            error = "a property list of more than " + std::to_string(kMaxPropertyListObjects) +
                    " objects (shared ones counted each time they are reached)";
            return false;
        }
        if (object.depth > kMaxPropertyListDepth)
        {
            error = "a property list nested deeper than " + std::to_string(kMaxPropertyListDepth) + " levels";
            return false;
        }
        size_t offset = 0;
        if (!layout.ObjectOffset(object.index, offset))
        {
            error = "a binary property list with a reference outside its objects";
            return false;
        }
        const unsigned char kind = layout.bytes[offset] & 0xF0;
        const bool container = kind == 0xA0 || kind == 0xC0 || kind == 0xD0;
        const bool text = kind == 0x40 || kind == 0x50 || kind == 0x60;
        if (!container && !text)
            continue;
        uint64_t count = 0;
        size_t start = 0;
        if (!ReadBinaryCount(layout, offset, count, start))
        {
            error = "a binary property list with a count it does not hold";
            return false;
        }
        if (text)
        {
            // Data and ASCII strings are a byte per item, UTF-16 strings two (and up to three once in UTF-8).
            const uint64_t bytesPerItem = kind == 0x60 ? 3 : 1;
            if (count > (kMaxPropertyListBytes - payload) / bytesPerItem)
            {
                error = "a property list of more than " + std::to_string(kMaxPropertyListBytes) +
                        " bytes of strings and data (shared ones counted each time they are reached)";
                return false;
            }
            payload += count * bytesPerItem;
            continue;
        }
        const uint64_t references = kind == 0xD0 ? 2 : 1;
        // Every reference becomes an object: the budget is checked before any is taken.
        if (count > (kMaxPropertyListObjects - reached - pending.size()) / references)
        {
            error = "a property list of more than " + std::to_string(kMaxPropertyListObjects) +
                    " objects (shared ones counted each time they are reached)";
            return false;
        }
        const uint64_t total = count * references;
        if (total > (layout.table - start) / layout.referenceSize)
        {
            error = "a binary property list with references beyond its objects";
            return false;
        }
        for (uint64_t i = 0; i < total; ++i)
            pending.push_back(SPending{
                ReadBigEndian(layout.bytes + start + i * layout.referenceSize, layout.referenceSize),
                object.depth + 1});
    }
    return true;
}

bool CheckXMLPropertyListBounds(const char* bytes, size_t length, std::string& error)
{
    // The plist element and the innermost value lie outside the containers' nesting.
    const int maxDepth = kMaxPropertyListDepth + 2;
    const size_t maxElements = 2 * kMaxPropertyListObjects;
    int depth = 0;
    size_t elements = 0;
    const char* end = bytes + length;
    // Skips to just past `terminator`; false when the text ends first.
    auto skipPast = [end](const char*& at, const char* terminator) {
        const size_t size = std::strlen(terminator);
        for (; at + size <= end; ++at)
            if (std::memcmp(at, terminator, size) == 0)
            {
                at += size;
                return true;
            }
        at = end;
        return false;
    };
    for (const char* at = bytes; at < end;)
    {
        const char* open = static_cast<const char*>(std::memchr(at, '<', static_cast<size_t>(end - at)));
        if (!open)
            break;
        at = open + 1;
        if (at >= end)
            break;
        // Declarations, comments and character data are passed over to their first '>': what they hold after it
        // is counted as if it were elements, which only errs on the strict side.
        if (*at == '?' || *at == '!')
            skipPast(at, ">");
        else if (*at == '/')
        {
            --depth;
            skipPast(at, ">");
        }
        else
        {
            const char* close = static_cast<const char*>(std::memchr(at, '>', static_cast<size_t>(end - at)));
            const bool empty = close && close > at && close[-1] == '/';
            at = close ? close + 1 : end;
            if (++elements > maxElements)
            {
                error = "a property list of more than " + std::to_string(maxElements) + " elements";
                return false;
            }
            if (!empty && ++depth > maxDepth)
            {
                error = "a property list nested deeper than " + std::to_string(kMaxPropertyListDepth) + " levels";
                return false;
            }
        }
    }
    return true;
}

} // namespace CFStandIn
