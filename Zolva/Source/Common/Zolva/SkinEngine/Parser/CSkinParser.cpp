#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include "Zolva/Core/Containers/AttributeVariables.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Commands/TArgReturnCommand.h"
#include "Zolva/Core/Core/Commands/TReturnCommand.h"
#include "Zolva/Core/Containers/IConstValueIterator.h"
#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/Core/System/RegularFile.h"
#include "Zolva/Core/System/StandardFolders.h"
#include "Zolva/DataModel/Objects/ValueTexts/CClassicLocaleScope.h"
#include "Zolva/SkinEngine/Parser/Templates/IParsedTemplate.h"
#include "Zolva/SkinEngine/Parser/Templates/IParsedTemplateInstance.h"
#include "Zolva/SkinEngine/Parser/XMLText.h"
#include "Zolva/SkinEngine/Parser/XercesPlatform.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLPScanToken.hpp>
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
#include <stdio.h>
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
    , m_Definitions(m_pLog)
    , m_TemplateRecorder("TEMPLATE", "TEMPLATE_INNER_CONTENT", m_pLog)
    , m_RepeatRecorder("REPEAT", "", m_pLog)
    , m_RepeatCount(0)
    , m_RepeatStart(0)
    , m_RepeatRecording(false)
    , m_pContentRecorder(nullptr)
    , m_pContentRecorderTag(nullptr)
    , m_ContentDepth(0)
    , m_InDefine(false)
    , m_InUndefine(false)
    , m_InTemplate(false)
    , m_ReplayNesting(0)
    , m_ReplayedOpen(0)
    , m_pDefinitionChain(nullptr)
    , m_pEndDefinitionChain(nullptr)
    , m_MaxElements(kMaxElements)
    , m_MaxSubstitutedTotal(kMaxSubstitutedTotal)
    , m_ElementCount(0)
    , m_FileReads(0)
    , m_Nesting(0)
    , m_SubstitutedTotal(0)
    , m_MessageCount(0)
    , m_Stopped(false)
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
    // The instances hold pointers into the recorded templates: they go first.
    CloseOpenTemplateCalls(0);
    delete m_pContentRecorder;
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
    typedef Zolva::Core::TReturnCommand<CSkinParser, bool> EndCommand;
    AddElementHandler("INCLUDE", new Command(this, &CSkinParser::OnInclude));
    AddElementHandler("INCLUDE_ONCE", new Command(this, &CSkinParser::OnIncludeOnce));
    AddElementHandler("DEFINE", new Command(this, &CSkinParser::OnDefine));
    AddElementEndHandler("DEFINE", new EndCommand(this, &CSkinParser::OnDefineEnd));
    AddElementHandler("UNDEFINE", new Command(this, &CSkinParser::OnUndefine));
    AddElementEndHandler("UNDEFINE", new EndCommand(this, &CSkinParser::OnUndefineEnd));
    AddElementHandler("TEMPLATE", new Command(this, &CSkinParser::OnTemplate));
    AddElementEndHandler("TEMPLATE", new EndCommand(this, &CSkinParser::OnTemplateEnd));
    AddElementHandler("VARIABLE", new Command(this, &CSkinParser::OnVariable));
    AddElementHandler("LOCAL_VARIABLE", new Command(this, &CSkinParser::OnLocalVariable));
    AddElementHandler("REPEAT", new Command(this, &CSkinParser::OnRepeat));
    AddElementEndHandler("REPEAT", new EndCommand(this, &CSkinParser::OnRepeatEnd));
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

void CSkinParser::LowerLimits(int maxElements, long long maxSubstitutedTotal)
{
    m_MaxElements = maxElements > 0 && maxElements < kMaxElements ? maxElements : kMaxElements;
    m_MaxSubstitutedTotal = maxSubstitutedTotal > 0 && maxSubstitutedTotal < kMaxSubstitutedTotal
                                ? maxSubstitutedTotal
                                : kMaxSubstitutedTotal;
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
    if (m_Stopped)
        return false;
    // Counted where the INCLUDE stands, so that the message names the including file.
    if (++m_FileReads > kMaxFileReads)
    {
        Stop("more than 4096 files read in one parse; the parse stops");
        return false;
    }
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
            const size_t openCalls = m_OpenTemplateCalls.size();
            const size_t activeInstances = m_ActiveInstances.size();
            const int nesting = m_Nesting;
            std::string content;
            std::string reason;
            if (!Zolva::System::ReadRegularFile(path, kMaxFileSize, content, reason, nullptr, "skin file"))
            {
                CCharString message(path);
                message.Append(": cannot be read: ");
                message.Append(reason.c_str());
                Log(IMessageLog::kError, message);
                m_Success = false;
            }
            else
            {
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
                    const xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(content.data()),
                                                            content.size(), systemId.get(), false);
                    result = Read(source);
                }
                else
                {
                    Log(IMessageLog::kError, "Internal error");
                    m_Success = false;
                }
            }
            m_Nesting = nesting;
            m_RefusedStarts.resize(openStarts);
            CloseOpenTemplateCalls(openCalls);
            if (m_ActiveInstances.size() > activeInstances)
                m_ActiveInstances.resize(activeInstances);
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
        // Token by token, so that a limit passed inside stops the reading at once.
        xercesc::XMLPScanToken token;
        if (!m_Stopped && reader->parseFirst(source, token))
        {
            while (!m_Stopped && reader->parseNext(token))
            {
            }
            if (m_Stopped)
                reader->parseReset(token);
        }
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
    m_RepeatRecorder.Clear();
    ClearRepeatState();
    m_IncludedOnce.clear();
    m_RootSeen = false;
    m_InDefine = false;
    m_InUndefine = false;
    m_InTemplate = false;
    m_Depth = 0;
    m_ReplayNesting = 0;
    m_ReplayedOpen = 0;
    m_ElementCount = 0;
    m_FileReads = 0;
    m_Nesting = 0;
    m_SubstitutedTotal = 0;
    m_MessageCount = 0;
    m_Stopped = false;
    m_Success = true;
    m_RefusedStarts.clear();
    SetBuiltinVariables();
    return platformReady;
}

void CSkinParser::EndParse()
{
    CloseOpenTemplateCalls(0);
    m_ActiveInstances.clear();
    m_LocalVariables.clear();
    m_Definitions.Clear();
    m_TemplateRecorder.Clear();
    m_RepeatRecorder.Clear();
    ClearRepeatState();
    // A recording left open (a fatal XML error inside a collection) would record the next parse instead of
    // dispatching it.
    delete m_pContentRecorder;
    m_pContentRecorder = nullptr;
    m_pContentRecorderTag = nullptr;
    m_ContentDepth = 0;
    m_RefusedStarts.clear();
    m_FilesBeingRead.clear();
    m_Variables.Clear();
    m_IncludedOnce.clear();
    m_RootSeen = false;
    m_InDefine = false;
    m_InUndefine = false;
    m_InTemplate = false;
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
    // The innermost template call: the instances after the last null separator, oldest first.
    size_t first = m_ActiveInstances.size();
    while (first > 0 && m_ActiveInstances[first - 1])
        --first;
    for (size_t index = first; index < m_ActiveInstances.size(); ++index)
    {
        char* substituted = nullptr;
        m_ActiveInstances[index]->ExpandVariables(expanded.GetString(), &substituted);
        expanded.Attach(substituted);
    }
    if (Zolva::Containers::ExpandAttributeVariablesWithin(m_Variables, expanded, '$', kMaxSubstitutedLength) ==
        Zolva::Containers::kExpansionTooLong)
    {
        CCharString message(Where());
        message.Append(": a text would grow past 16 MiB by substituting variables; it is left as written");
        Log(IMessageLog::kError, message);
        m_Success = false;
    }
    *out = expanded.Duplicate();
}

bool CSkinParser::StartElement(const char* name, const IConstNamedAttributes& attributes)
{
    ++m_ReplayedOpen;
    if (m_Stopped)
        return false;
    // A replayed element's texts were made anew from the recording: they count towards the parse's total.
    long long bytes = 0;
    const std::unique_ptr<Zolva::Containers::IConstValueIterator<const char*>> values(
        attributes.CreateValuesIterator());
    if (values)
        for (values->MoveToFirst(); !values->IsAtEnd(); values->MoveToNext())
            bytes += static_cast<long long>(CCharString::SafeLength(values->GetCurrent()));
    if (!ChargeText(bytes))
        return false;
    return OnStartElement(name, attributes);
}

void CSkinParser::SubstitutionTooLong(const char* elementName, const char* attributeName)
{
    CCharString message(Where());
    message.Append(": '");
    message.Append(elementName ? elementName : "");
    message.Append("': attribute '");
    message.Append(attributeName ? attributeName : "");
    message.Append("' would grow past 16 MiB by substituting template arguments; it is left as written");
    Log(IMessageLog::kError, message);
    m_Success = false;
}

bool CSkinParser::EndElement(const char* name)
{
    if (m_ReplayedOpen > 0)
        --m_ReplayedOpen;
    return OnEndElement(name);
}

bool CSkinParser::OnStartElement(const char* name, const IConstNamedAttributes& attributes)
{
    if (!name)
        name = "";
    const bool plain = &attributes == m_pPlainAttributes;
    m_pPlainAttributes = nullptr;
    SDefinitionChain* const chain = m_pDefinitionChain;
    m_pDefinitionChain = nullptr;
    if (m_Stopped)
        return false;
    if (++m_ElementCount > m_MaxElements)
    {
        char reason[120];
        snprintf(reason, sizeof(reason),
                 "more than %d elements read, replayed or defined in one parse; the parse stops", m_MaxElements);
        Stop(reason);
        return false;
    }
    const bool result = DispatchStart(name, attributes, plain, chain);
    m_Success = m_Success && result;
    return result;
}

bool CSkinParser::DispatchStart(const char* name, const IConstNamedAttributes& attributes, bool plain,
                                SDefinitionChain* chain)
{
    // Inside a REPEAT body: recorded as written.
    if (m_RepeatRecording)
    {
        m_RepeatRecorder.RecordStartElement(name, attributes);
        return true;
    }

    std::unique_ptr<Zolva::Containers::CNamedAttributes> copy;
    if (m_InDefine)
    {
        if (m_BeginHandlers.find(name) != m_BeginHandlers.end())
        {
            CCharString message(name);
            message.Append(": you cannot redefine reserved elements. Please choose another name for your definition");
            Log(IMessageLog::kError, message);
            m_RefusedStarts.push_back(kStartRefused);
            return false;
        }
        ++m_Depth;
        m_RefusedStarts.push_back(kStartWithoutEndHandler);
        const IConstNamedAttributes* substituted = nullptr;
        const bool complete = SubstituteVariables(name, attributes, plain, copy, substituted);
        m_Definitions.AddDefinition(name, *substituted);
        return complete;
    }

    // Inside a TEMPLATE body: recorded as written.
    if (m_InTemplate)
    {
        m_TemplateRecorder.RecordStartElement(name, attributes);
        return true;
    }

    if (m_InUndefine)
    {
        ++m_Depth;
        m_RefusedStarts.push_back(kStartWithoutEndHandler);
        m_Definitions.RemoveDefinition(name);
        return true;
    }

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
            m_RefusedStarts.push_back(kStartRefused);
            return false;
        }
    }

    // A defined element: dispatched again under its base type, its attributes completed with the defaults.
    if (m_Definitions.GetBaseType(name))
    {
        SDefinitionChain ownChain;
        SDefinitionChain& names = chain ? *chain : ownChain;
        if (names.m_Names.empty())
            names.m_First = name;
        const bool loop = names.m_Names.count(name) != 0;
        if (loop || static_cast<int>(names.m_Names.size()) >= kMaxDefinitionDepth)
        {
            CCharString message(names.m_First);
            if (loop)
            {
                message.Append(": its definition leads back to '");
                message.Append(name);
                message.Append("' (a definition loop); the element is ignored");
            }
            else
            {
                message.Append(": definitions chained more than 256 deep; the element is ignored");
            }
            Log(IMessageLog::kError, message);
            m_RefusedStarts.push_back(kStartRefused);
            return false;
        }
        names.m_Names.insert(name);
        Zolva::Containers::INamedAttributes& completed = Writable(attributes, copy);
        const CCharString baseType(m_Definitions.ResolveDefinition(name, completed));
        m_pDefinitionChain = &names;
        OnStartElement(baseType.GetString(), completed);
        m_pDefinitionChain = nullptr;
        return true;
    }

    const IConstNamedAttributes* substitutedSet = nullptr;
    const bool complete = SubstituteVariables(name, attributes, plain, copy, substitutedSet);
    if (m_Stopped)
        return false;
    const IConstNamedAttributes& substituted = *substitutedSet;
    if (IParsedTemplate* const templ = m_TemplateRecorder.GetTemplates().Find(name))
        return CallTemplate(name, *templ, substituted) && complete;

    // Inside a collection's content: recorded with the substituted attributes.
    if (m_pContentRecorder && m_ContentDepth >= 0)
    {
        ++m_ContentDepth;
        m_pContentRecorder->RecordStartElement(name, substituted);
        return complete;
    }

    ++m_Depth;
    m_RefusedStarts.push_back(kStartHandled);
    const BeginHandlers::const_iterator it = m_BeginHandlers.find(name);
    if (it != m_BeginHandlers.end())
        return it->second->Execute(substituted) && complete;
    CCharString message("Skipping '");
    message.Append(name);
    message.Append("': unknown tag");
    Log(IMessageLog::kInfo, message);
    return complete;
}

bool CSkinParser::CallTemplate(const char* name, IParsedTemplate& templ, const IConstNamedAttributes& arguments)
{
    if (templ.GetInstanceCount() > 127 || m_ReplayNesting >= kMaxReplayNesting ||
        m_ReplayedOpen >= kMaxReplayedOpen)
    {
        CCharString message("Recursion detected: '");
        message.Append(name);
        message.Append(" has been recursively instantiated more than 128 times.");
        Log(IMessageLog::kWarning, message);
        m_OpenTemplateCalls.push_back(nullptr);
        return false;
    }
    ++m_Depth;
    IParsedTemplateInstance* instance = templ.Instantiate(arguments, this);
    m_ActiveInstances.push_back(nullptr);
    m_ActiveInstances.push_back(instance);
    ++m_ReplayNesting;
    const bool ended = instance->Run();
    --m_ReplayNesting;
    if (ended)
    {
        RemoveActiveInstance(instance);
        delete instance;
        instance = nullptr;
    }
    --m_Depth;
    EndLocalVariableScopes();
    m_OpenTemplateCalls.push_back(instance);
    return true;
}

bool CSkinParser::OnEndElement(const char* name)
{
    if (!name)
        name = "";
    SDefinitionChain* const chain = m_pEndDefinitionChain;
    m_pEndDefinitionChain = nullptr;
    if (m_Stopped)
        return false;
    const bool result = DispatchEnd(name, chain);
    m_Success = m_Success && result;
    return result;
}

bool CSkinParser::DispatchEnd(const char* name, SDefinitionChain* chain)
{
    if (m_RepeatRecording && !m_RepeatRecorder.IsRecordingEnd(name))
    {
        m_RepeatRecorder.RecordEndElement(name);
        return true;
    }
    if (m_InTemplate && !m_TemplateRecorder.IsRecordingEnd(name))
    {
        m_TemplateRecorder.RecordEndElement(name);
        return true;
    }

    if (!m_InDefine && !m_InUndefine)
    {
        if (const char* base = m_Definitions.GetBaseType(name))
        {
            SDefinitionChain ownChain;
            SDefinitionChain& names = chain ? *chain : ownChain;
            // A definition loop or a chain too long: its start went no further, nor does its end.
            if (names.m_Names.count(name) != 0 || static_cast<int>(names.m_Names.size()) >= kMaxDefinitionDepth)
            {
                PopStartKind();
                return true;
            }
            names.m_Names.insert(name);
            const CCharString baseType(base);
            m_pEndDefinitionChain = &names;
            OnEndElement(baseType.GetString());
            m_pEndDefinitionChain = nullptr;
            return true;
        }
    }

    if (m_TemplateRecorder.GetTemplates().Find(name))
    {
        if (m_OpenTemplateCalls.empty())
            return true;
        IParsedTemplateInstance* const instance = m_OpenTemplateCalls.back();
        m_OpenTemplateCalls.pop_back();
        if (instance)
        {
            // The rest of the body, after the placeholder.
            ++m_ReplayNesting;
            instance->Run();
            --m_ReplayNesting;
            RemoveActiveInstance(instance);
            delete instance;
        }
        return true;
    }

    if (m_pContentRecorder && m_ContentDepth > 0)
    {
        --m_ContentDepth;
        m_pContentRecorder->RecordEndElement(name);
        return true;
    }

    // An end without a recorded start (a direct call) counts as handled.
    const int kind = m_RefusedStarts.empty() ? static_cast<int>(kStartHandled) : m_RefusedStarts.back();
    if (kind == kStartRefused)
    {
        m_RefusedStarts.pop_back();
        return true;
    }
    bool result = true;
    if (kind == kStartHandled)
    {
        const EndHandlers::const_iterator it = m_EndHandlers.find(name);
        if (it != m_EndHandlers.end())
            result = it->second->Execute();
    }
    PopStartKind();
    return result;
}

int CSkinParser::PopStartKind()
{
    int kind = kStartHandled;
    if (!m_RefusedStarts.empty())
    {
        kind = m_RefusedStarts.back();
        m_RefusedStarts.pop_back();
    }
    if (kind != kStartRefused)
    {
        --m_Depth;
        EndLocalVariableScopes();
    }
    return kind;
}

bool CSkinParser::SubstituteVariables(const char* element, const IConstNamedAttributes& attributes, bool plain,
                                      std::unique_ptr<Zolva::Containers::CNamedAttributes>& copy,
                                      const IConstNamedAttributes*& result)
{
    result = &attributes;
    if (plain)
        return true;
    Zolva::Containers::INamedAttributes& writable = Writable(attributes, copy);
    result = &writable;
    const std::unique_ptr<Zolva::Containers::IConstValueIterator<const char*>> names(writable.CreateNamesIterator());
    const std::unique_ptr<Zolva::Containers::IConstValueIterator<const char*>> values(
        writable.CreateValuesIterator());
    if (!names || !values)
        return true;
    bool complete = true;
    CCharString working;
    for (names->MoveToFirst(), values->MoveToFirst(); !names->IsAtEnd() && !values->IsAtEnd();
         names->MoveToNext(), values->MoveToNext())
    {
        working.Assign(values->GetCurrent());
        switch (Zolva::Containers::ExpandAttributeVariablesWithin(m_Variables, working, '$', kMaxSubstitutedLength))
        {
        case Zolva::Containers::kVariablesExpanded:
            if (!ChargeText(working.GetLength()))
                return false;
            // Replacing the value of an existing name keeps the walk's position.
            writable.SetValue(names->GetCurrent(), working.GetString());
            break;
        case Zolva::Containers::kExpansionTooLong:
        {
            CCharString message(Where());
            message.Append(": '");
            message.Append(element);
            message.Append("': attribute '");
            message.Append(names->GetCurrent());
            message.Append("' would grow past 16 MiB by substituting variables; it is left as written");
            Log(IMessageLog::kError, message);
            complete = false;
            break;
        }
        default:
            break;
        }
    }
    return complete;
}

bool CSkinParser::ChargeText(long long bytes)
{
    m_SubstitutedTotal += bytes;
    if (m_SubstitutedTotal <= m_MaxSubstitutedTotal)
        return true;
    char reason[120];
    snprintf(reason, sizeof(reason),
             "more than %lld bytes of text made by substitutions and replays in one parse; the parse stops",
             m_MaxSubstitutedTotal);
    Stop(reason);
    return false;
}

void CSkinParser::Stop(const char* reason)
{
    m_Success = false;
    if (m_Stopped)
        return;
    m_Stopped = true;
    CCharString message(Where());
    message.Append(": ");
    message.Append(reason);
    Log(IMessageLog::kError, message, true);
}

CCharString CSkinParser::Where() const
{
    CCharString where(RelativeCurrentFile());
    if (!where.IsEmpty())
        where.Append(", ");
    char line[40];
    snprintf(line, sizeof(line), "line %lld",
             m_pLocator ? static_cast<long long>(m_pLocator->getLineNumber()) : 0LL);
    where.Append(line);
    return where;
}

const char* CSkinParser::RelativeCurrentFile() const
{
    const char* file = m_CurrentFile.GetString();
    const size_t rootLength = static_cast<size_t>(m_RootFolder.GetLength());
    if (rootLength > 0 && strncasecmp(file, m_RootFolder.GetString(), rootLength) == 0)
        file += rootLength;
    return file;
}

void CSkinParser::Log(int type, const char* text, bool always)
{
    if (!always && m_MessageCount >= kMaxMessages)
    {
        if (m_MessageCount == kMaxMessages)
            m_pLog->AddMessage(IMessageLog::kWarning,
                               "More than 1000 messages in this parse: the further ones are left out", 0);
        if (m_MessageCount <= kMaxMessages)
            ++m_MessageCount;
        return;
    }
    if (!always)
        ++m_MessageCount;
    m_pLog->AddMessage(type, text, 0);
}

Zolva::Containers::INamedAttributes& CSkinParser::Writable(const IConstNamedAttributes& attributes,
                                                            std::unique_ptr<Zolva::Containers::CNamedAttributes>& copy)
{
    if (copy)
        return *copy;
    // Every caller hands a writable set; a read-only one is worked on in a copy.
    Zolva::Containers::INamedAttributes* writable =
        dynamic_cast<Zolva::Containers::INamedAttributes*>(const_cast<IConstNamedAttributes*>(&attributes));
    if (writable)
        return *writable;
    copy.reset(new Zolva::Containers::CNamedAttributes(attributes));
    return *copy;
}

void CSkinParser::CloseOpenTemplateCalls(size_t keep)
{
    while (m_OpenTemplateCalls.size() > keep)
    {
        IParsedTemplateInstance* const instance = m_OpenTemplateCalls.back();
        m_OpenTemplateCalls.pop_back();
        if (instance)
        {
            RemoveActiveInstance(instance);
            delete instance;
        }
    }
}

void CSkinParser::RemoveActiveInstance(IParsedTemplateInstance* instance)
{
    for (size_t index = m_ActiveInstances.size(); index > 0; --index)
    {
        if (m_ActiveInstances[index - 1] == instance)
        {
            // A template call's instance goes with the null entry before it.
            const size_t first = index >= 2 && !m_ActiveInstances[index - 2] ? index - 2 : index - 1;
            m_ActiveInstances.erase(m_ActiveInstances.begin() + static_cast<std::ptrdiff_t>(first),
                                    m_ActiveInstances.begin() + static_cast<std::ptrdiff_t>(index));
            return;
        }
    }
}

void CSkinParser::startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qualifiedName,
                               const xercesc::Attributes& attributes)
{
    // Outside a reading (a direct call) the element gets buffers of its own.
    std::unique_ptr<SReadState> local(m_pReadState ? nullptr : new SReadState);
    SReadState& state = m_pReadState ? *m_pReadState : *local;
    TranscodeToUTF8(qualifiedName, state.m_ElementName);
    m_CurrentElementName.Assign(state.m_ElementName, false);
    if (++m_Nesting > kMaxNesting)
    {
        Stop("elements nested more than 1024 deep; the parse stops");
        return;
    }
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
    if (m_Nesting > 0)
        --m_Nesting;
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
    message.Append(RelativeCurrentFile());
    message.Append(")");
    Log(type, message);
}

} // namespace AppEngine
} // namespace Zolva
