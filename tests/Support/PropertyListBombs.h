#pragma once

// Property lists built byte by byte to test the bounds of a property list reader: binary lists (version 1.0) whose
// objects are all arrays, which can share objects and nest as deep as wanted, and deeply nested XML lists.

#include <cstdint>
#include <string>
#include <vector>

namespace ZolvaTest {

// A binary list whose object i is an array of the objects `arrays[i]` names (object 0 is the top), with 4-byte
// offsets and references.
inline std::string BinaryPropertyListOfArrays(const std::vector<std::vector<uint32_t>>& arrays)
{
    auto bigEndian = [](std::string& out, uint64_t value, int size) {
        for (int i = size - 1; i >= 0; --i)
            out += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    std::string bytes = "bplist00";
    std::vector<uint64_t> offsets;
    for (const std::vector<uint32_t>& items : arrays)
    {
        offsets.push_back(bytes.size());
        if (items.size() < 15)
            bytes += static_cast<char>(0xA0 | items.size());
        else
        {
            bytes += static_cast<char>(0xAF);
            bytes += static_cast<char>(0x12);
            bigEndian(bytes, items.size(), 4);
        }
        for (uint32_t item : items)
            bigEndian(bytes, item, 4);
    }
    const uint64_t table = bytes.size();
    for (uint64_t offset : offsets)
        bigEndian(bytes, offset, 4);
    bytes += std::string(6, '\0');
    bytes += static_cast<char>(4); // offset size
    bytes += static_cast<char>(4); // reference size
    bigEndian(bytes, arrays.size(), 8);
    bigEndian(bytes, 0, 8);
    bigEndian(bytes, table, 8);
    return bytes;
}

// One array that declares `declared` items (its count written as a 4-byte integer) but holds a single reference.
inline std::string BinaryPropertyListClaimingCount(uint32_t declared)
{
    std::string bytes = BinaryPropertyListOfArrays({{0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u}});
    // The count follows the marker as an integer object (0x12: four bytes): overwrite it.
    for (int i = 0; i < 4; ++i)
        bytes[10 + i] = static_cast<char>((declared >> (8 * (3 - i))) & 0xFF);
    return bytes;
}

// `count` arrays, each holding the next one `fanOut` times (the last one empty): fanOut 1 is a chain `count` deep,
// fanOut 2 a tree of 2^count arrays from count objects.
inline std::string BinaryPropertyListChain(uint32_t count, uint32_t fanOut)
{
    std::vector<std::vector<uint32_t>> arrays(count);
    for (uint32_t i = 0; i + 1 < count; ++i)
        arrays[i].assign(fanOut, i + 1);
    return BinaryPropertyListOfArrays(arrays);
}

// An XML list of `depth` arrays nested in one another.
inline std::string XMLPropertyListChain(size_t depth)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    text.reserve(text.size() + depth * 15 + 16);
    for (size_t i = 0; i < depth; ++i)
        text += "<array>";
    for (size_t i = 0; i < depth; ++i)
        text += "</array>";
    return text + "</plist>\n";
}

} // namespace ZolvaTest
