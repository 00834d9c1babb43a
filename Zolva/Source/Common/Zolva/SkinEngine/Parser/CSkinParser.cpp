#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include "Zolva/Core/Containers/AttributeVariables.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Commands/TArgReturnCommand.h"
#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/Core/System/StandardFolders.h"
#include "Zolva/DataModel/Objects/ValueTexts/CClassicLocaleScope.h"
#include "Zolva/SkinEngine/Parser/XMLText.h"
#include "Zolva/SkinEngine/Parser/XercesPlatform.h"

#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <limits.h>
#include <stdlib.h>
#include <strings.h>
#include <unistd.h>

#include <memory>

namespace Zolva {
namespace AppEngine {

using Zolva::Containers::IConstNamedAttributes;
using Zolva::Core::CCharString;
using Zolva::Core::IMessageLog;

namespace {

// Includes nest at most this deep; a deeper one is refused (each level holds a reader on the stack).
const int kMaxIncludeNesting = 64;
// Entity references a document may expand (its internal subset included) before the reader stops it.
const XMLSize_t kEntityExpansionLimit = 10000;

template <class T>
void DeleteMapValue(T* value)
{
    delete value;
}

void DeleteMapValue(bool) {}

// Deletes the keys (own new[] copies) and the owned values of a map keyed by texts.
template <class Map>
void DeleteEntries(Map& map)
{
    for (typename Map::iterator it = map.begin(); it != map.end(); ++it)
    {
        delete[] it->first;
        DeleteMapValue(it->second);
    }
    map.clear();
}

// Stores the handler under its own copy of the name, deleting a previous one; a null handler only removes.
template <class Map, class Handler>
bool StoreHandler(Map& map, const char* name, Handler* handler)
{
    if (!name)
    {
        delete handler;
        return false;
    }
    typename Map::iterator it = map.find(name);
    if (it != map.end())
    {
        const char* key = it->first;
        Handler* previous = it->second;
        map.erase(it);
        delete[] key;
        delete previous;
    }
    if (handler)
        map.emplace(CCharString(name).Duplicate(), handler);
    return true;
}

// The canonical form of a path for recognising a file already being read: the real path when the file exists,
// else the path as given.
CCharString CanonicalPath(const char* path)
{
    char resolved[PATH_MAX];
    if (realpath(path, resolved))
        return CCharString(resolved);
    return CCharString(path);
}

// The folder part of a path, up to and including its last "/"; "" when there is none.
CCharString FolderOf(const char* path)
{
    Zolva::System::CFilePath file(path);
    return CCharString(file.GetFolderPath(), true);
}

} // namespace

CSkinParser::CSkinParser(IMessageLog* log)
    : m_pLog(log ? log : &m_DiscardingLog)
    , m_Success(true)
    , m_RootSeen(false)
    , m_pReader(nullptr)
    , m_pReadState(nullptr)
    , m_pPlainAttributes(nullptr)
    , m_pLocator(nullptr)
    , m_Depth(0)
    , m_PublicState(*this)
{
    m_FileCache.max_load_factor(1.0f);
    m_BeginHandlers.max_load_factor(1.0f);
    m_EndHandlers.max_load_factor(1.0f);
    RegisterBuiltinElements();
}

CSkinParser::~CSkinParser()
{
    ClearElementHandlers();
    DeleteEntries(m_FileCache);
}

void CSkinParser::ClearElementHandlers()
{
    DeleteEntries(m_BeginHandlers);
    DeleteEntries(m_EndHandlers);
}

void CSkinParser::RegisterBuiltinElements()
{
    typedef Zolva::Core::TArgReturnCommand<CSkinParser, bool, const IConstNamedAttributes&> Command;
    AddElementHandler("INCLUDE", new Command(this, &CSkinParser::OnInclude));
    AddElementHandler("INCLUDE_ONCE", new Command(this, &CSkinParser::OnIncludeOnce));
    AddElementHandler("VARIABLE", new Command(this, &CSkinParser::OnVariable));
    AddElementHandler("LOCAL_VARIABLE", new Command(this, &CSkinParser::OnLocalVariable));
}

void CSkinParser::Reset()
{
    ClearElementHandlers();
    RegisterBuiltinElements();
}

bool CSkinParser::AddElementHandler(const char* name, IBeginHandler* handler)
{
    return StoreHandler(m_BeginHandlers, name, handler);
}

bool CSkinParser::AddElementEndHandler(const char* name, IEndHandler* handler)
{
    return StoreHandler(m_EndHandlers, name, handler);
}

void CSkinParser::SetRootElementName(const char* name)
{
    m_RootElementName.Assign(name ? name : "");
}

void CSkinParser::SetVariable(const char* name, const char* value)
{
    m_Variables.SetValue(name, value);
}

bool CSkinParser::ParseFile(const char* path)
{
    const Zolva::DataModel::Objects::CClassicLocaleScope classicLocale;
    bool result = false;
    if (BeginParse())
    {
        Zolva::System::CFilePath normalized(path ? path : "");
        normalized.Normalize();
        m_RootFolder = FolderOf(normalized.GetString());
        result = IncludeFile(path ? path : "");
    }
    EndParse();
    return result;
}

bool CSkinParser::ParseBuffer(const char* text)
{
    const Zolva::DataModel::Objects::CClassicLocaleScope classicLocale;
    bool result = false;
    if (BeginParse() && text)
    {
        const xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text), strlen(text), "", false);
        result = Read(source);
    }
    EndParse();
    return result;
}

bool CSkinParser::IncludeFile(const char* path)
{
    if (!path)
        path = "";
    const CCharString savedFile = m_CurrentFile;
    const xercesc::Locator* const savedLocator = m_pLocator;
    Zolva::System::CFilePath normalized(path);
    normalized.Normalize();
    m_CurrentFile.Assign(normalized.GetString());
    SetFileVariables();

    bool result = false;
    if (!FileExists(path))
    {
        CCharString message(path);
        message.Append(": file does not exist");
        Log(IMessageLog::kError, message);
    }
    else
    {
        CCharString canonical = CanonicalPath(path);
        bool beingRead = false;
        for (const CCharString& file : m_FilesBeingRead)
            beingRead = beingRead || file == canonical;
        if (beingRead || static_cast<int>(m_FilesBeingRead.size()) >= kMaxIncludeNesting)
        {
            CCharString message(path);
            message.Append(beingRead ? ": file is already being read (an include cycle); not read again"
                                     : ": includes nested too deeply; not read");
            Log(IMessageLog::kError, message);
            m_Success = false;
        }
        else
        {
            m_FilesBeingRead.push_back(canonical);
            // A reading stopped by a fatal error leaves its open elements without ends: they are closed here so
            // that the including file goes on at its own depth.
            const int depth = m_Depth;
            const size_t openStarts = m_RefusedStarts.size();
            std::unique_ptr<XMLCh[]> systemId;
            try
            {
                xercesc::TranscodeFromStr wide(reinterpret_cast<const XMLByte*>(path), strlen(path),
                                               "UTF-8");
                systemId.reset(new XMLCh[wide.length() + 1]);
                std::copy(wide.str(), wide.str() + wide.length() + 1, systemId.get());
            }
            catch (...)
            {
                systemId.reset();
            }
            if (systemId)
            {
                try
                {
                    const xercesc::LocalFileInputSource source(systemId.get());
                    result = Read(source);
                }
                catch (...)
                {
                    // The source could not be made (a path the platform refuses).
                    Log(IMessageLog::kError, "Internal error");
                    m_Success = false;
                }
            }
            else
            {
                Log(IMessageLog::kError, "Internal error");
                m_Success = false;
            }
            m_RefusedStarts.resize(openStarts);
            m_Depth = depth;
            EndLocalVariableScopes();
            m_FilesBeingRead.pop_back();
        }
    }
    if (!result)
        m_Success = false;

    m_CurrentFile = savedFile;
    m_pLocator = savedLocator;
    SetFileVariables();
    return result;
}

bool CSkinParser::Read(const xercesc::InputSource& source)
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
        reader->setContentHandler(this);
        reader->setErrorHandler(this);
        reader->setEntityResolver(this);
        reader->parse(source);
        result = m_Success;
    }
    catch (const xercesc::OutOfMemoryException&)
    {
        Log(IMessageLog::kError, "Out of memory");
    }
    catch (...)
    {
        Log(IMessageLog::kError, "Internal error");
    }
    if (!result)
        m_Success = false;
    delete reader;
    m_pReader = savedReader;
    m_pReadState = savedState;
    return result;
}

bool CSkinParser::BeginParse()
{
    const bool platformReady = InitializeXercesPlatform();
    if (!platformReady)
        Log(IMessageLog::kError, "Unknown internal error");
    m_IncludedOnce.clear();
    m_RootSeen = false;
    m_Depth = 0;
    m_Success = true;
    m_RefusedStarts.clear();
    SetBuiltinVariables();
    return platformReady;
}

void CSkinParser::EndParse()
{
    m_LocalVariables.clear();
    m_RefusedStarts.clear();
    m_FilesBeingRead.clear();
    m_Variables.Clear();
    m_IncludedOnce.clear();
    m_RootSeen = false;
    m_RootFolder.Assign("");
    m_Depth = 0;
}

void CSkinParser::SetBuiltinVariables()
{
    char* folder = nullptr;
    Zolva::System::GetApplicationsFolder(folder);
    const std::unique_ptr<char[]> applications(folder);
    folder = nullptr;
    Zolva::System::GetUserDocumentsFolder(folder);
    const std::unique_ptr<char[]> documents(folder);
    m_Variables.SetValue("_SYSTEM_TYPE_", "Mac");
    m_Variables.SetValue("_PROGRAM_FILES_PATH_", applications.get());
    m_Variables.SetValue("_PROGRAM_FILES_PATH_X86_", applications.get());
    m_Variables.SetValue("_PROGRAM_FILES_PATH_X64_", applications.get());
    m_Variables.SetValue("_USER_DOCUMENTS_PATH_", documents.get());
    m_Variables.SetValue("_PROCESSOR_ARCHITECTURE_", "x86");
}

void CSkinParser::SetFileVariables()
{
    m_Variables.SetValue("_FILE_", m_CurrentFile.GetString());
    m_Variables.SetValue("_DIR_", FolderOf(m_CurrentFile.GetString()).GetString());
}

void CSkinParser::EndLocalVariableScopes()
{
    while (!m_LocalVariables.empty() && m_LocalVariables.back().m_Depth > m_Depth)
    {
        m_Variables.RemoveValue(m_LocalVariables.back().m_Name.GetString());
        m_LocalVariables.pop_back();
    }
}

bool CSkinParser::FileExists(const char* path)
{
    if (!path)
        return false;
    const FileCache::const_iterator it = m_FileCache.find(path);
    if (it != m_FileCache.end())
        return it->second;
    const bool exists = access(path, F_OK) == 0;
    m_FileCache.emplace(CCharString(path).Duplicate(), exists);
    return exists;
}

void CSkinParser::ClearFileCache()
{
    DeleteEntries(m_FileCache);
}

void CSkinParser::ExpandText(const char* text, char** out)
{
    CCharString expanded(text ? text : "");
    Zolva::Containers::ExpandAttributeVariables(m_Variables, expanded, '$');
    *out = expanded.Duplicate();
}

bool CSkinParser::StartElement(const char* name, const IConstNamedAttributes& attributes)
{
    return OnStartElement(name, attributes);
}

bool CSkinParser::EndElement(const char* name)
{
    return OnEndElement(name);
}

bool CSkinParser::OnStartElement(const char* name, const IConstNamedAttributes& attributes)
{
    if (!name)
        name = "";
    const bool plain = &attributes == m_pPlainAttributes;
    m_pPlainAttributes = nullptr;
    bool result = true;
    if (!m_RootElementName.IsEmpty())
    {
        const bool first = !m_RootSeen;
        m_RootSeen = true;
        const char* refusal = nullptr;
        if (first && m_RootElementName != name)
            refusal = "Invalid file: root element must be '";
        else if (!first && m_RootElementName == name)
            refusal = "Invalid file: '";
        if (refusal)
        {
            CCharString message(refusal);
            message.Append(m_RootElementName);
            message.Append(first ? "'" : "' is reserved for root element");
            Log(IMessageLog::kError, message);
            m_RefusedStarts.push_back(1);
            m_Success = false;
            return false;
        }
    }
    m_RefusedStarts.push_back(0);

    // The dispatch changes the attributes in place: every caller hands a writable set. A read-only one is
    // substituted into a copy.
    const IConstNamedAttributes* substituted = &attributes;
    std::unique_ptr<Zolva::Containers::CNamedAttributes> copy;
    if (!plain)
    {
        Zolva::Containers::INamedAttributes* writable =
            dynamic_cast<Zolva::Containers::INamedAttributes*>(const_cast<IConstNamedAttributes*>(&attributes));
        if (!writable)
        {
            copy.reset(new Zolva::Containers::CNamedAttributes(attributes));
            writable = copy.get();
        }
        Zolva::Containers::ExpandAllAttributeVariables(m_Variables, *writable, '$');
        substituted = writable;
    }

    ++m_Depth;
    const BeginHandlers::const_iterator it = m_BeginHandlers.find(name);
    if (it != m_BeginHandlers.end())
    {
        result = it->second->Execute(*substituted);
    }
    else
    {
        CCharString message("Skipping '");
        message.Append(name);
        message.Append("': unknown tag");
        Log(IMessageLog::kInfo, message);
    }
    m_Success = m_Success && result;
    return result;
}

bool CSkinParser::OnEndElement(const char* name)
{
    if (!name)
        name = "";
    if (!m_RefusedStarts.empty())
    {
        const bool refused = m_RefusedStarts.back() != 0;
        m_RefusedStarts.pop_back();
        if (refused)
            return true;
    }
    bool result = true;
    const EndHandlers::const_iterator it = m_EndHandlers.find(name);
    if (it != m_EndHandlers.end())
        result = it->second->Execute();
    --m_Depth;
    EndLocalVariableScopes();
    m_Success = m_Success && result;
    return result;
}

void CSkinParser::startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qualifiedName,
                               const xercesc::Attributes& attributes)
{
    // Outside a reading (a direct call) the element gets buffers of its own.
    std::unique_ptr<SReadState> local(m_pReadState ? nullptr : new SReadState);
    SReadState& state = m_pReadState ? *m_pReadState : *local;
    TranscodeToUTF8(qualifiedName, state.m_ElementName);
    m_CurrentElementName.Assign(state.m_ElementName, false);
    const bool marked = state.m_Attributes.SetAll(attributes, '$');
    const IConstNamedAttributes& values = state.m_Attributes;
    m_pPlainAttributes = marked ? nullptr : &values;
    OnStartElement(state.m_ElementName.GetString(), values);
}

void CSkinParser::endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qualifiedName)
{
    // Outside a reading (a direct call) the element gets buffers of its own.
    std::unique_ptr<SReadState> local(m_pReadState ? nullptr : new SReadState);
    SReadState& state = m_pReadState ? *m_pReadState : *local;
    TranscodeToUTF8(qualifiedName, state.m_ElementName);
    OnEndElement(state.m_ElementName.GetString());
}

void CSkinParser::setDocumentLocator(const xercesc::Locator* const locator)
{
    m_pLocator = locator;
}

void CSkinParser::warning(const xercesc::SAXParseException& exception)
{
    LogXMLMessage(IMessageLog::kWarning, "%lld: ", exception);
}

void CSkinParser::error(const xercesc::SAXParseException& exception)
{
    LogXMLMessage(IMessageLog::kError, "line %lld: ", exception);
    m_Success = false;
}

void CSkinParser::fatalError(const xercesc::SAXParseException& exception)
{
    LogXMLMessage(IMessageLog::kError, "Fatal error line %lld: ", exception);
    m_Success = false;
}

xercesc::InputSource* CSkinParser::resolveEntity(const XMLCh* const, const XMLCh* const)
{
    return nullptr;
}

void CSkinParser::LogXMLMessage(int type, const char* lineFormat, const xercesc::SAXParseException& exception)
{
    CCharString message;
    message.Reserve(50);
    message.Format(lineFormat, static_cast<long long>(exception.getLineNumber()));
    CCharString text;
    TranscodeToUTF8(exception.getMessage(), text);
    message.Append(text);
    message.Append(" (");
    const char* file = m_CurrentFile.GetString();
    const size_t rootLength = static_cast<size_t>(m_RootFolder.GetLength());
    if (rootLength > 0 && strncasecmp(file, m_RootFolder.GetString(), rootLength) == 0)
        file += rootLength;
    message.Append(file);
    message.Append(")");
    Log(type, message);
}

} // namespace AppEngine
} // namespace Zolva
