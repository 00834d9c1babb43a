#pragma once

#include "Zolva/Core/Serialization/Xml/CXmlBaseDataObject.h"
#include "Zolva/Core/Serialization/Xml/CXmlDocHolder.h"

#include <cstddef>
#include <string>

namespace Zolva {
namespace Core {
class IMessageLog;
}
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

    // The largest document that LoadFromFile and Parse take, in bytes, unless SetMaxDocumentSize says otherwise.
    static constexpr size_t DefaultMaxDocumentSize = 64 * 1024 * 1024;

    // Replace the document with the file's or the text's; true when it parsed and has an element, which
    // becomes the current element (its name may differ from the one given at construction). On failure the
    // stream is left without an element. A file that is not a regular file (a pipe, a device, a folder) is
    // refused without blocking, and so is a file or text larger than the maximum document size or one whose
    // elements hold more attributes than the bounds of XmlAttributeCheck.h (which keep the parse to well under a
    // second); these refusals, and for LoadFromFile parse errors, are reported to the message log (or, without one,
    // the standard error stream).
    bool LoadFromFile(const char* path);
    bool Parse(const char* text, size_t length);
    // Why the last LoadFromFile or Parse failed, in the words of the check or of the XML reader (for the reader:
    // its error, line and detail, such as elements nested deeper than it reads); empty after a success.
    const char* GetLoadError() const { return m_LoadError.c_str(); }

    // Writes the document indented, through a temporary file renamed over the target, so that a failed save (a
    // full disk among others) leaves an existing file whole; an existing target that is not a regular file is
    // refused. True when everything was written. Failures are reported as by LoadFromFile.
    bool SaveToFile(const char* path) const;
    // Prints the document compactly (no indentation or line breaks) into a new zero-terminated array that the
    // caller frees with delete[].
    bool SaveToString(char** text) const;

    // Appends a declaration and an element with the name and moves the stream to the document's first
    // element.
    void CreateRoot(const char* name);

    // The largest document (in bytes) that LoadFromFile and Parse take from now on; DefaultMaxDocumentSize at
    // construction.
    void SetMaxDocumentSize(size_t bytes) { m_MaxDocumentSize = bytes; }
    size_t GetMaxDocumentSize() const { return m_MaxDocumentSize; }
    // Where load and save failures are reported (kError, level 0); not owned; null (the default) sends them to the
    // standard error stream.
    void SetMessageLog(Core::IMessageLog* log) { m_pMessageLog = log; }

private:
    // Writes "<what> \"<path>\": <why>" to the message log.
    void Report(const char* what, const char* path, const char* why) const;
    // Parses text that passed the size check; a failure keeps the reader's reason.
    bool ParseText(const char* text, size_t length);

    size_t m_MaxDocumentSize;
    Core::IMessageLog* m_pMessageLog;
    std::string m_LoadError;
};

} // namespace Serialization
} // namespace Zolva
