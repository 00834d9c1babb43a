#pragma once

// The bounds of a property list read, checked on the bytes before any tree is built (not part of the stand-in's
// interface): the lists a reader is handed are outside input, and the property list library would build whatever
// nesting or sharing they describe.

#include <cstddef>
#include <cstdint>
#include <string>

namespace CFStandIn {

// Containers (arrays, dictionaries, sets) nest at most this deep: the list's top object is at depth 0.
const int kMaxPropertyListDepth = 256;
// Objects a list may hold, an object reached through several references counted each time it is reached (the tree
// built holds one copy per reference).
const size_t kMaxPropertyListObjects = 262144;
// Bytes of strings and data a list may hold, counted the same way.
const uint64_t kMaxPropertyListBytes = uint64_t(64) << 20;

// Whether a binary list (version 1.0, "bplist00") stays within the bounds; its trailer, offset table and object
// references are checked as they are walked (iteratively, in time and memory bounded by the object count). False
// with the reason in `error` for a list beyond them or one whose structure cannot be followed.
bool CheckBinaryPropertyListBounds(const unsigned char* bytes, size_t length, std::string& error);

// Whether an XML list stays within the bounds: element nesting (kMaxPropertyListDepth and the plist element and the
// innermost value) and element count (twice the objects, for dictionary keys). One pass over the text.
bool CheckXMLPropertyListBounds(const char* bytes, size_t length, std::string& error);

} // namespace CFStandIn
