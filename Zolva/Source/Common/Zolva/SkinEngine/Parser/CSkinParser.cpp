#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include "Zolva/Core/Containers/AttributeVariables.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Commands/TArgReturnCommand.h"
#include "Zolva/Core/Core/Commands/TReturnCommand.h"
#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/Core/System/StandardFolders.h"
#include "Zolva/DataModel/Objects/ValueTexts/CClassicLocaleScope.h"
#include "Zolva/SkinEngine/Parser/Templates/IParsedTemplate.h"
#include "Zolva/SkinEngine/Parser/Templates/IParsedTemplateInstance.h"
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
            const size_t openCalls = m_OpenTemplateCalls.size();
            const size_t activeInstances = m_ActiveInstances.size();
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
    Zolva::Containers::ExpandAttributeVariables(m_Variables, expanded, '$');
    *out = expanded.Duplicate();
}

bool CSkinParser::StartElement(const char* name, const IConstNamedAttributes& attributes)
{
    ++m_ReplayedOpen;
    return OnStartElement(name, attributes);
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
    std::vector<CCharString>* const chain = m_pDefinitionChain;
    m_pDefinitionChain = nullptr;
    const bool result = DispatchStart(name, attributes, plain, chain);
    m_Success = m_Success && result;
    return result;
}

bool CSkinParser::DispatchStart(const char* name, const IConstNamedAttributes& attributes, bool plain,
                                std::vector<CCharString>* chain)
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
        m_Definitions.AddDefinition(name, SubstituteVariables(attributes, plain, copy));
        return true;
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
        std::vector<CCharString> ownChain;
        std::vector<CCharString>& names = chain ? *chain : ownChain;
        for (const CCharString& resolved : names)
        {
            if (resolved == name)
            {
                CCharString message(names.front());
                message.Append(": its definition leads back to '");
                message.Append(name);
                message.Append("' (a definition loop); the element is ignored");
                Log(IMessageLog::kError, message);
                m_RefusedStarts.push_back(kStartRefused);
                return false;
            }
        }
        names.push_back(CCharString(name));
        Zolva::Containers::INamedAttributes& completed = Writable(attributes, copy);
        const CCharString baseType(m_Definitions.ResolveDefinition(name, completed));
        m_pDefinitionChain = &names;
        OnStartElement(baseType.GetString(), completed);
        m_pDefinitionChain = nullptr;
        return true;
    }

    const IConstNamedAttributes& substituted = SubstituteVariables(attributes, plain, copy);
    if (IParsedTemplate* const templ = m_TemplateRecorder.GetTemplates().Find(name))
        return CallTemplate(name, *templ, substituted);

    // Inside a collection's content: recorded with the substituted attributes.
    if (m_pContentRecorder && m_ContentDepth >= 0)
    {
        ++m_ContentDepth;
        m_pContentRecorder->RecordStartElement(name, substituted);
        return true;
    }

    ++m_Depth;
    m_RefusedStarts.push_back(kStartHandled);
    const BeginHandlers::const_iterator it = m_BeginHandlers.find(name);
    if (it != m_BeginHandlers.end())
        return it->second->Execute(substituted);
    CCharString message("Skipping '");
    message.Append(name);
    message.Append("': unknown tag");
    Log(IMessageLog::kInfo, message);
    return true;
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
    std::vector<CCharString>* const chain = m_pEndDefinitionChain;
    m_pEndDefinitionChain = nullptr;
    const bool result = DispatchEnd(name, chain);
    m_Success = m_Success && result;
    return result;
}

bool CSkinParser::DispatchEnd(const char* name, std::vector<CCharString>* chain)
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
            std::vector<CCharString> ownChain;
            std::vector<CCharString>& names = chain ? *chain : ownChain;
            for (const CCharString& resolved : names)
            {
                // A definition loop: its start went no further, nor does its end.
                if (resolved == name)
                {
                    PopStartKind();
                    return true;
                }
            }
            names.push_back(CCharString(name));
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

const IConstNamedAttributes&
CSkinParser::SubstituteVariables(const IConstNamedAttributes& attributes, bool plain,
                                 std::unique_ptr<Zolva::Containers::CNamedAttributes>& copy)
{
    if (plain)
        return attributes;
    Zolva::Containers::INamedAttributes& writable = Writable(attributes, copy);
    Zolva::Containers::ExpandAllAttributeVariables(m_Variables, writable, '$');
    return writable;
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
