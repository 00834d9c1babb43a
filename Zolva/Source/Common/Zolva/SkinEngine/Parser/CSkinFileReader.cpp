#include "Zolva/SkinEngine/Parser/CSkinFileReader.h"

#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/System/RegularFile.h"
#include "Zolva/SkinEngine/Parser/CSkinParseSession.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <limits.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <memory>
#include <string>

namespace Zolva {
namespace AppEngine {

using Zolva::Core::CCharString;
using Zolva::Core::IMessageLog;

namespace {

// Includes nest at most this deep; a deeper one is refused (each level holds a reader on the stack).
const int kMaxIncludeNesting = 64;
// Entity references a document may expand (its internal subset included) before the reader stops it.
const XMLSize_t kEntityExpansionLimit = 10000;

// The canonical form of a path for recognising a file already being read: the real path when the file exists,
// else the path as given.
CCharString CanonicalPath(const char* path)
{
    char resolved[PATH_MAX];
    if (realpath(path, resolved))
        return CCharString(resolved);
    return CCharString(path);
}

// The path as the reader's system id (UTF-16), or null when it cannot be transcoded.
std::unique_ptr<XMLCh[]> SystemId(const char* path)
{
    std::unique_ptr<XMLCh[]> systemId;
    try
    {
        xercesc::TranscodeFromStr wide(reinterpret_cast<const XMLByte*>(path), strlen(path), "UTF-8");
        systemId.reset(new XMLCh[wide.length() + 1]);
        std::copy(wide.str(), wide.str() + wide.length() + 1, systemId.get());
    }
    catch (...)
    {
        systemId.reset();
    }
    return systemId;
}

} // namespace

CSkinFileReader::CSkinFileReader(CSkinParseSession& session, xercesc::DefaultHandler& handler)
    : m_Session(session), m_Handler(handler), m_pReader(nullptr), m_pReadState(nullptr)
{
}

void CSkinFileReader::Clear()
{
    m_FilesBeingRead.clear();
    m_IncludedOnce.clear();
}

bool CSkinFileReader::IncludeOnce(const CCharString& file)
{
    if (m_IncludedOnce.count(file))
        return true;
    m_IncludedOnce.insert(file);
    return false;
}

bool CSkinFileReader::ReadFile(const char* path, bool& result)
{
    result = false;
    CCharString canonical = CanonicalPath(path);
    const bool beingRead = std::find(m_FilesBeingRead.begin(), m_FilesBeingRead.end(), canonical) !=
                           m_FilesBeingRead.end();
    if (beingRead || static_cast<int>(m_FilesBeingRead.size()) >= kMaxIncludeNesting)
    {
        CCharString message(path);
        message.Append(beingRead ? ": file is already being read (an include cycle); not read again"
                                 : ": includes nested too deeply; not read");
        m_Session.Log(IMessageLog::kError, message);
        m_Session.Fail();
        return false;
    }
    m_FilesBeingRead.push_back(canonical);
    result = ReadContent(path);
    m_FilesBeingRead.pop_back();
    return true;
}

bool CSkinFileReader::ReadContent(const char* path)
{
    std::string content;
    std::string reason;
    if (!Zolva::System::ReadRegularFile(path, CSkinParseSession::kMaxFileSize, content, reason, nullptr,
                                        "skin file"))
    {
        CCharString message(path);
        message.Append(": cannot be read: ");
        message.Append(reason.c_str());
        m_Session.Log(IMessageLog::kError, message);
        m_Session.Fail();
        return false;
    }
    const std::unique_ptr<XMLCh[]> systemId = SystemId(path);
    if (!systemId)
    {
        m_Session.Log(IMessageLog::kError, "Internal error");
        m_Session.Fail();
        return false;
    }
    const xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(content.data()), content.size(),
                                            systemId.get(), false);
    return Read(source);
}

bool CSkinFileReader::Read(const xercesc::InputSource& source)
{
    xercesc::SAX2XMLReader* const savedReader = m_pReader;
    SReadState* const savedState = m_pReadState;
    SReadState state;
    m_pReadState = &state;
    bool result = false;
    xercesc::SAX2XMLReader* reader = nullptr;
    xercesc::SecurityManager securityManager;
    securityManager.setEntityExpansionLimit(kEntityExpansionLimit);
    try
    {
        reader = xercesc::XMLReaderFactory::createXMLReader();
        m_pReader = reader;
        // No validation, no external DTD or entity: a description file reads nothing but itself (and what it
        // includes with the preprocessor); entity expansion is bounded.
        reader->setFeature(xercesc::XMLUni::fgSAX2CoreValidation, false);
        reader->setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
        reader->setFeature(xercesc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
        reader->setProperty(xercesc::XMLUni::fgXercesSecurityManager, &securityManager);
        reader->setContentHandler(&m_Handler);
        reader->setErrorHandler(&m_Handler);
        reader->setEntityResolver(&m_Handler);
        // Token by token, so that a limit passed inside stops the reading at once.
        xercesc::XMLPScanToken token;
        if (!m_Session.IsStopped() && reader->parseFirst(source, token))
        {
            while (!m_Session.IsStopped() && reader->parseNext(token))
            {
            }
            if (m_Session.IsStopped())
                reader->parseReset(token);
        }
        result = m_Session.Succeeded();
    }
    catch (const xercesc::OutOfMemoryException&)
    {
        m_Session.Log(IMessageLog::kError, "Out of memory");
    }
    catch (...)
    {
        m_Session.Log(IMessageLog::kError, "Internal error");
    }
    if (!result)
        m_Session.Fail();
    delete reader;
    m_pReader = savedReader;
    m_pReadState = savedState;
    return result;
}

} // namespace AppEngine
} // namespace Zolva
