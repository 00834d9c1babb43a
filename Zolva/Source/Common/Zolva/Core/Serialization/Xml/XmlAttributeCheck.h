#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Zolva {
namespace Serialization {

// The XML library compares each attribute it reads with every earlier attribute of the same element, so the time
// it takes to parse grows with the square of an element's attribute count (10^5 attributes on one element take
// tens of seconds). These bounds keep any document to well under a second of that work; the XML data object
// refuses a document that exceeds one of them before the library sees it.
//
// Attributes of one element: the system writes at most one attribute per value of a list it stores flat: one per
// input parameter of an instance (29 in the Dual edition), per item of a stored data object, per channel of a
// hosted plug-in's I/O map and, the largest, per parameter of a hosted VST 2 plug-in that keeps no program chunk
// (plus five). Such plug-ins have parameter counts in the hundreds, rarely a few thousand; 8192 leaves several
// times that.
constexpr size_t kMaxXmlElementAttributes = 8192;
// Pairs of attributes of one element that the library compares (n (n - 1) / 2 for n attributes), summed over the
// document: the same as two elements of the most attributes hold, with room to spare for all the small ones.
// Measured, the library compares about 10^8 pairs a second.
constexpr uint64_t kMaxXmlAttributePairs = uint64_t(kMaxXmlElementAttributes) * kMaxXmlElementAttributes;

// Reads the first `length` bytes of `text` (up to a zero byte, where the library stops) in one pass, finding the
// tags as the library does (declarations, comments, character data and other markup are skipped), and counts the
// attributes of each tag by its quoted values; a malformed tag may count more than it holds, never fewer. True
// when no tag holds more than `maxPerElement` attributes and all tags together hold at most `maxPairs` pairs;
// otherwise false, with `reason` saying which bound the document broke (for an element, its name and line).
// Linear in `length`; allocates only for the reason.
bool CheckXmlAttributeCounts(const char* text, size_t length, size_t maxPerElement, uint64_t maxPairs,
                             std::string& reason);

} // namespace Serialization
} // namespace Zolva
