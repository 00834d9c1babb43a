#pragma once

// Conversion between CoreFoundation property list objects and the nodes of the property list library that reads
// and writes the file formats (not part of the stand-in's interface).

#include "CoreFoundation/CFBase.h"

#include <plist/plist.h>

#include <string>

namespace CFStandIn {

// A new node tree for the object tree; null (with the reason in `error`) when an object is not a string, number,
// boolean, data, array or dictionary with string keys. The caller frees the tree (plist_free).
plist_t NewPropertyListNode(CFTypeRef object, std::string& error);
// A new object tree (one reference for the caller) for the node tree; null (with the reason) for dates, ids and
// other nodes without a counterpart.
CFTypeRef NewPropertyListObject(plist_t node, std::string& error);
// The property list in the bytes (binary or XML), as new objects; null (with the reason) when the bytes hold none.
CFTypeRef ParsePropertyList(const char* bytes, size_t length, bool& binary, std::string& error);

} // namespace CFStandIn
