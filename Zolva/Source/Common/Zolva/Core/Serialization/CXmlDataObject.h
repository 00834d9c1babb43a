#pragma once

#include "Zolva/Core/Serialization/CXmlBaseDataObject.h"
#include "Zolva/Core/Serialization/CXmlDocHolder.h"

#include <cstddef>

namespace Zolva {
namespace Serialization {

// An XML document together with the data stream on its root element: the form of every file and text the
// system exchanges (state chunks, presets, settings, exports, clipboard items). The document is created before
// the stream that points into it and deleted after it. Writing: construct with the root name, let the root
// object Serialize into it, then SaveToFile or SaveToString. Reading: construct (any root name), LoadFromFile or
// Parse, and only when that succeeds let the root object DeSerialize from it. Used by one thread at a time.
class CXmlDataObject : private CXmlDocHolder, public CXmlBaseDataObject
{
public:
    // A new document holding the XML declaration (version "1.0", encoding "UTF-8") and one empty element with
    // the root name, on which the stream starts (context null). A null or invalid root name leaves the stream
    // without an element.
    explicit CXmlDataObject(const char* rootName, int mode = ModeAttributes);

    // Replace the document with the file's or the text's; true when it parsed and has an element, which
    // becomes the current element (its name may differ from the one given at construction). On failure the
    // stream is left without an element.
    bool LoadFromFile(const char* path);
    bool Parse(const char* text, size_t length);

    // Writes the document indented; true when the library reports no error.
    bool SaveToFile(const char* path) const;
    // Prints the document compactly (no indentation or line breaks) into a new zero-terminated array that the
    // caller frees with delete[].
    bool SaveToString(char** text) const;

    // Appends a declaration and an element with the name and moves the stream to the document's first
    // element.
    void CreateRoot(const char* name);
};

} // namespace Serialization
} // namespace Zolva
