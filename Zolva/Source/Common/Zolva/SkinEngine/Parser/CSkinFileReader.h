#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/SkinEngine/Parser/CXMLNamedAttributes.h"

#include <xercesc/util/XercesDefs.hpp>

#include <set>
#include <vector>

XERCES_CPP_NAMESPACE_BEGIN
class DefaultHandler;
class InputSource;
class SAX2XMLReader;
XERCES_CPP_NAMESPACE_END

namespace Zolva {
namespace AppEngine {

class CSkinParseSession;

// Runs the SAX2 XML reader of one parse over texts and files into the parser's callbacks. A file is read whole
// into memory first, and only when it is a regular file (a FIFO or a device is refused, never waited on) of at
// most kMaxFileSize bytes; a file already being read (an include cycle) is not read again, nor one that would
// nest includes more than 64 deep. The reader neither validates nor loads external DTDs or entities, and bounds
// entity expansion. It also keeps the files INCLUDE_ONCE has included. Owned by the parser; used on its thread.
class CSkinFileReader
{
public:
    // What the callbacks of one reading reuse from one element to the next.
    struct SReadState
    {
        Zolva::Core::CCharString m_ElementName;
        CXMLNamedAttributes m_Attributes;
    };

    // The handler gets the reader's content, error and entity callbacks.
    CSkinFileReader(CSkinParseSession& session, xercesc::DefaultHandler& handler);
    CSkinFileReader(const CSkinFileReader&) = delete;
    CSkinFileReader& operator=(const CSkinFileReader&) = delete;

    // Forgets the files being read and those included once.
    void Clear();
    // Whether the file was included once already in this parse; it counts as included from now on.
    bool IncludeOnce(const Zolva::Core::CCharString& file);

    // Reads the existing file at the path unless it is already being read or includes nest too deeply (an Error,
    // and the parse fails). Answers whether the reading ran; `result` is the success of the parse after it.
    bool ReadFile(const char* path, bool& result);
    // Runs a new reader over the source (the current one is restored afterwards); answers the success so far.
    bool Read(const xercesc::InputSource& source);
    // The buffers of the reading that runs, or null outside one.
    SReadState* GetReadState() const { return m_pReadState; }

private:
    // Reads the file into memory and then the reader over it.
    bool ReadContent(const char* path);

    CSkinParseSession& m_Session;
    xercesc::DefaultHandler& m_Handler;
    xercesc::SAX2XMLReader* m_pReader;
    SReadState* m_pReadState;
    std::set<Zolva::Core::CCharString> m_IncludedOnce;
    // The canonical paths of the files being read, outermost first.
    std::vector<Zolva::Core::CCharString> m_FilesBeingRead;
};

} // namespace AppEngine
} // namespace Zolva
