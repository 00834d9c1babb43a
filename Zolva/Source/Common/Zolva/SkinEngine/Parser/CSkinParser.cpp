/*
 * Turns the starts and ends of XML elements into calls of handlers registered by name, after
 * working through includes, definitions, variables, templates and repetitions. startElement and
 * endElement bring the elements Xerces reads, StartElement and EndElement those replayed from
 * recordings; both routes meet in OnStartElement and OnEndElement, where DispatchStart and
 * DispatchEnd apply the first rule that fits. The two must mirror each other: the m_RefusedStarts
 * stack tells an end what its start did, and it has to stay in step with the variable levels
 * opened by m_Variables.Enter. ParseFile and ParseBuffer wrap a reading in BeginParse and
 * EndParse, and IncludeFile nests further readings inside it.
 */
#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Commands/TArgReturnCommand.h"
#include "Zolva/Core/Core/Commands/TReturnCommand.h"
#include "Zolva/Core/Containers/IConstValueIterator.h"
#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/DataModel/Objects/ValueTexts/CClassicLocaleScope.h"
#include "Zolva/SkinEngine/Parser/Templates/IParsedTemplate.h"
#include "Zolva/SkinEngine/Parser/XMLText.h"
#include "Zolva/SkinEngine/Parser/XercesPlatform.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>

#include <string.h>

#include <memory>

namespace Zolva {
namespace AppEngine {

using Zolva::Containers::IConstNamedAttributes;
using Zolva::Core::CCharString;
using Zolva::Core::IMessageLog;

namespace {

// Deletes the keys (own new[] copies) and the owned handlers of a handler map.
template <class Map>
void DeleteEntries(Map& map)
{
    for (typename Map::iterator it = map.begin(); it != map.end(); ++it)
    {
        // The freed keys stay in the map until clear(), so nothing may look up a name in between.
        delete[] it->first;
        delete it->second;
    }
    map.clear();
}

// Stores the handler under its own copy of the name, deleting a previous one; a null handler only removes.
template <class Map, class Handler>
bool StoreHandler(Map& map, const char* name, Handler* handler)
{
    // The handler is already owned here, so it is deleted even when it cannot be stored; the
    // caller never has to clean up.
    if (!name)
    {
        delete handler;
        return false;
    }
    typename Map::iterator it = map.find(name);
    if (it != map.end())
    {
        // Both pointers are saved because erase invalidates the iterator, and the key is freed
        // only after the entry has gone, so the map never holds a freed name.
        const char* key = it->first;
        Handler* previous = it->second;
        map.erase(it);
        delete[] key;
        delete previous;
    }
    // The map hashes and compares through the key pointer, so the key has to be a copy that
    // outlives the caller's string.
    if (handler)
        map.emplace(CCharString(name).Duplicate(), handler);
    return true;
}

// The folder part of a path, up to and including its last "/"; "" when there is none.
CCharString FolderOf(const char* path)
{
    Zolva::System::CFilePath file(path);
    return CCharString(file.GetFolderPath(), true);
}

// A begin handler over a member function of one of the parser's pieces.
template <class Piece>
CSkinParser::IBeginHandler* BeginCommand(Piece* piece, bool (Piece::*member)(const IConstNamedAttributes&))
{
    return new Zolva::Core::TArgReturnCommand<Piece, bool, const IConstNamedAttributes&>(piece, member);
}

template <class Piece>
CSkinParser::IEndHandler* EndCommand(Piece* piece, bool (Piece::*member)())
{
    return new Zolva::Core::TReturnCommand<Piece, bool>(piece, member);
}

} // namespace

// Members are built in their order of declaration: m_Session has to stay ahead of the pieces that
// are handed it, and m_Variables ahead of m_Replays. The built-in elements are registered in the
// body because their commands point at the finished pieces.
CSkinParser::CSkinParser(IMessageLog* log)
    : m_Session(log)
    , m_FilePaths(m_Session.RootFolder())
    , m_Reader(m_Session, *this)
    , m_Variables(m_Session)
    , m_Definitions(m_Session)
    , m_Replays(m_Session, m_Variables, *this)
    , m_RootSeen(false)
    , m_pPlainAttributes(nullptr)
    , m_pDefinitionChain(nullptr)
    , m_pEndDefinitionChain(nullptr)
    , m_PublicState(*this)
{
    m_BeginHandlers.max_load_factor(1.0f);
    m_EndHandlers.max_load_factor(1.0f);
    RegisterBuiltinElements();
}

CSkinParser::~CSkinParser()
{
    // The maps hold raw pointers, so their own destructors would free neither the names nor the
    // handlers.
    ClearElementHandlers();
}

void CSkinParser::ClearElementHandlers()
{
    DeleteEntries(m_BeginHandlers);
    DeleteEntries(m_EndHandlers);
}

// Names registered here, like those a caller adds, also become reserved: DispatchStart refuses to
// define an element that has a begin handler. Calling this twice is harmless to the maps, since
// each name's earlier command is replaced.
void CSkinParser::RegisterBuiltinElements()
{
    AddElementHandler("INCLUDE", BeginCommand(this, &CSkinParser::OnInclude));
    AddElementHandler("INCLUDE_ONCE", BeginCommand(this, &CSkinParser::OnIncludeOnce));
    AddElementHandler("DEFINE", BeginCommand(&m_Definitions, &CDefinitionResolver::OnDefine));
    AddElementEndHandler("DEFINE", EndCommand(&m_Definitions, &CDefinitionResolver::OnDefineEnd));
    AddElementHandler("UNDEFINE", BeginCommand(&m_Definitions, &CDefinitionResolver::OnUndefine));
    AddElementEndHandler("UNDEFINE", EndCommand(&m_Definitions, &CDefinitionResolver::OnUndefineEnd));
    AddElementHandler("TEMPLATE", BeginCommand(&m_Replays, &CTemplateReplays::OnTemplate));
    AddElementEndHandler("TEMPLATE", EndCommand(&m_Replays, &CTemplateReplays::OnTemplateEnd));
    AddElementHandler("VARIABLE", BeginCommand(&m_Variables, &CSkinParserVariables::OnVariable));
    AddElementHandler("LOCAL_VARIABLE", BeginCommand(&m_Variables, &CSkinParserVariables::OnLocalVariable));
    AddElementHandler("REPEAT", BeginCommand(&m_Replays, &CTemplateReplays::OnRepeat));
    AddElementEndHandler("REPEAT", EndCommand(&m_Replays, &CTemplateReplays::OnRepeatEnd));
}

// Only the handlers change, so the root element name and variables already set for the next parse
// are kept.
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
    m_Variables.Set(name, value);
}

void CSkinParser::LowerLimits(int maxElements, long long maxSubstitutedTotal)
{
    m_Session.LowerLimits(maxElements, maxSubstitutedTotal);
}

bool CSkinParser::ParseFile(const char* path)
{
    const Zolva::DataModel::Objects::CClassicLocaleScope classicLocale;
    bool result = false;
    // EndParse runs even when BeginParse answers false, so the caller's variables are dropped and
    // do not reach a later parse.
    if (BeginParse())
    {
        Zolva::System::CFilePath normalized(path ? path : "");
        normalized.Normalize();
        // Set after BeginParse and before the reading, because the file attributes of INCLUDE
        // resolve against it. For "skins/main.xml" the root folder is "skins/".
        m_Session.RootFolder() = FolderOf(normalized.GetString());
        result = IncludeFile(path ? path : "");
    }
    EndParse();
    return result;
}

bool CSkinParser::ParseBuffer(const char* text)
{
    const Zolva::DataModel::Objects::CClassicLocaleScope classicLocale;
    bool result = false;
    // BeginParse stands first so that a null text still resets the state before EndParse clears
    // it.
    if (BeginParse() && text)
    {
        // The last argument tells Xerces not to adopt the buffer, so the text must stay unchanged
        // until the reading returns. The length comes from strlen, so the text ends at its first
        // zero byte.
        const xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text), strlen(text), "", false);
        result = m_Reader.Read(source);
    }
    EndParse();
    return result;
}

bool CSkinParser::IncludeFile(const char* path)
{
    if (!path)
        path = "";
    // The stop is tested first, so a stopped parse counts no further file. Nothing has been saved
    // or changed at this point, which is why returning directly is enough.
    if (m_Session.IsStopped() || !m_Session.CountFileRead())
        return false;
    // The inner reading overwrites both the current file and, through setDocumentLocator, the
    // locator. The file name is held as a copy because the session's own string is reassigned
    // below.
    const CCharString savedFile = m_Session.CurrentFile();
    const xercesc::Locator* const savedLocator = m_Session.GetLocator();
    Zolva::System::CFilePath normalized(path);
    normalized.Normalize();
    m_Session.CurrentFile().Assign(normalized.GetString());
    m_Variables.SetFileVariables(m_Session.CurrentFile().GetString());

    bool result = false;
    if (!FileExists(path))
    {
        CCharString message(path);
        message.Append(": file does not exist");
        m_Session.Log(IMessageLog::kError, message);
    }
    else
    {
        // A reading stopped by a fatal error leaves its open elements without ends: they are closed here so that
        // the including file goes on at its own depth.
        const SOpenLevels levels = GetOpenLevels();
        // The return value decides whether the open levels are cut back, while the success of the
        // reading arrives separately in result.
        if (m_Reader.ReadFile(path, result))
            CloseBackTo(levels);
    }
    if (!result)
        m_Session.Fail();

    // Reached for a missing file too, since the current file was replaced before the existence
    // check. After "b.xml" is included from "a.xml", messages and the file variables name "a.xml"
    // again.
    m_Session.CurrentFile() = savedFile;
    m_Session.SetLocator(savedLocator);
    m_Variables.SetFileVariables(m_Session.CurrentFile().GetString());
    return result;
}

CSkinParser::SOpenLevels CSkinParser::GetOpenLevels() const
{
    SOpenLevels levels;
    levels.m_Depth = m_Variables.GetDepth();
    levels.m_Nesting = m_Session.GetNesting();
    levels.m_Starts = m_RefusedStarts.size();
    levels.m_OpenCalls = m_Replays.GetOpenCallCount();
    levels.m_ActiveInstances = m_Replays.GetActiveInstanceCount();
    return levels;
}

// The levels must come from GetOpenLevels earlier in the same parse, with nothing below them
// closed since. Otherwise resize would lengthen m_RefusedStarts with zeros, which read as
// kStartHandled. Dropping entries runs no end handlers. The variable depth is restored last, so
// the saved value stands whatever closing the replays did to it.
void CSkinParser::CloseBackTo(const SOpenLevels& levels)
{
    m_Session.SetNesting(levels.m_Nesting);
    m_RefusedStarts.resize(levels.m_Starts);
    m_Replays.CloseBackTo(levels.m_OpenCalls, levels.m_ActiveInstances);
    m_Variables.RestoreDepth(levels.m_Depth);
}

bool CSkinParser::OnInclude(const IConstNamedAttributes& attributes)
{
    // The path is resolved against the folder of the file given to ParseFile, not that of the
    // including file, so nested includes write their paths from the same place.
    const std::unique_ptr<char[]> path(Zolva::Containers::GetPathAttribute(attributes, "file", GetRootFolder()));
    return IncludeFile(path ? path.get() : "");
}

bool CSkinParser::OnIncludeOnce(const IConstNamedAttributes& attributes)
{
    const std::unique_ptr<char[]> path(Zolva::Containers::GetPathAttribute(attributes, "file", GetRootFolder()));
    const CCharString file(path ? path.get() : "");
    // A true answer means there is nothing to read again, and the element counts as handled
    // successfully.
    if (m_Reader.IncludeOnce(file))
        return true;
    return IncludeFile(file.GetString());
}

bool CSkinParser::BeginParse()
{
    // A failing platform does not cut the reset short; the false answer only makes the callers
    // skip the reading.
    const bool platformReady = InitializeXercesPlatform();
    if (!platformReady)
        m_Session.Log(IMessageLog::kError, "Unknown internal error");
    m_Session.BeginParse();
    m_Replays.BeginParse();
    m_Reader.Clear();
    m_RootSeen = false;
    m_Definitions.CloseElements();
    m_Variables.RestoreDepth(0);
    m_RefusedStarts.clear();
    // Has to follow RestoreDepth(0), so that the built-in variables are set at the outermost
    // level.
    m_Variables.SetBuiltins();
    return platformReady;
}

// Drops what lives for one parse, the definitions and variables included. The session's counts are
// left alone, so GetElementCount still answers for the parse just finished.
void CSkinParser::EndParse()
{
    m_Replays.EndParse();
    m_Definitions.GetDefinitions().Clear();
    m_Definitions.CloseElements();
    m_RefusedStarts.clear();
    m_Reader.Clear();
    m_Variables.Clear();
    m_RootSeen = false;
    m_Session.RootFolder().Assign("");
}

void CSkinParser::ExpandText(const char* text, char** out)
{
    CCharString expanded(text ? text : "");
    // Arguments go first, so an argument whose value contains '$NAME$' still has that variable
    // substituted in the next step.
    m_Replays.ExpandArguments(expanded);
    m_Variables.ExpandText(expanded);
    *out = expanded.Duplicate();
}

bool CSkinParser::StartElement(const char* name, const IConstNamedAttributes& attributes)
{
    // Comes before the checks that may return, because EndElement calls CloseReplayed
    // unconditionally and the two have to balance.
    m_Replays.OpenReplayed();
    if (m_Session.IsStopped())
        return false;
    // A replayed element's texts were made anew from the recording: they count towards the parse's total.
    long long bytes = 0;
    const std::unique_ptr<Zolva::Containers::IConstValueIterator<const char*>> values(
        attributes.CreateValuesIterator());
    // Only values are counted, not attribute names: the values "ab" and "cde" charge 5 bytes.
    if (values)
        for (values->MoveToFirst(); !values->IsAtEnd(); values->MoveToNext())
            bytes += static_cast<long long>(CCharString::SafeLength(values->GetCurrent()));
    if (!m_Session.ChargeText(bytes))
        return false;
    return OnStartElement(name, attributes);
}

void CSkinParser::SubstitutionTooLong(const char* elementName, const char* attributeName)
{
    CCharString message(m_Session.Where());
    message.Append(": '");
    message.Append(elementName ? elementName : "");
    message.Append("': attribute '");
    message.Append(attributeName ? attributeName : "");
    message.Append("' would grow past 16 MiB by substituting template arguments; it is left as written");
    m_Session.Log(IMessageLog::kError, message);
    m_Session.Fail();
}

bool CSkinParser::EndElement(const char* name)
{
    m_Replays.CloseReplayed();
    return OnEndElement(name);
}

bool CSkinParser::OnStartElement(const char* name, const IConstNamedAttributes& attributes)
{
    if (!name)
        name = "";
    // Both hints belong to this one call, so they are taken and cleared before anything is
    // dispatched. Handlers can come back here, as when INCLUDE reads a file or a template is
    // replayed, and an inner element must not inherit them. The address comparison keeps the plain
    // hint from applying to another attribute set.
    const bool plain = &attributes == m_pPlainAttributes;
    m_pPlainAttributes = nullptr;
    SDefinitionChain* const chain = m_pDefinitionChain;
    m_pDefinitionChain = nullptr;
    // Every pass through here costs one element, recorded ones included. An element defined
    // directly on a handled base type costs two: one for its own name and one for the base type.
    if (m_Session.IsStopped() || !m_Session.CountElement())
        return false;
    return m_Session.Fold(DispatchStart(name, attributes, plain, chain));
}

bool CSkinParser::DispatchStart(const char* name, const IConstNamedAttributes& attributes, bool plain,
                                SDefinitionChain* chain)
{
    // Inside a REPEAT body: recorded as written.
    if (m_Replays.IsRecordingRepeat())
    {
        // This rule comes before the others, so a DEFINE or a template call inside a REPEAT body
        // takes effect only when the body is replayed.
        m_Replays.RecordRepeatStart(name, attributes);
        return true;
    }

    std::unique_ptr<Zolva::Containers::CNamedAttributes> copy;
    if (m_Definitions.InDefine())
    {
        if (m_BeginHandlers.find(name) != m_BeginHandlers.end())
        {
            CCharString message(name);
            message.Append(": you cannot redefine reserved elements. Please choose another name for your definition");
            m_Session.Log(IMessageLog::kError, message);
            // No variable level has been entered, and the refused kind makes the matching end skip
            // Leave as well.
            m_RefusedStarts.push_back(kStartRefused);
            return false;
        }
        m_Variables.Enter();
        m_RefusedStarts.push_back(kStartWithoutEndHandler);
        const IConstNamedAttributes* substituted = nullptr;
        const bool complete = m_Variables.Substitute(name, attributes, plain, copy, substituted);
        // The definition stores the substituted values, so a variable in a default is fixed when
        // DEFINE is read, not when the element is used.
        m_Definitions.GetDefinitions().AddDefinition(name, *substituted);
        return complete;
    }

    // Inside a TEMPLATE body: recorded as written.
    if (m_Replays.IsRecordingTemplate())
    {
        m_Replays.RecordTemplateStart(name, attributes);
        return true;
    }

    if (m_Definitions.InUndefine())
    {
        // Only the element's name matters here; its attributes are ignored. The level and the
        // entry exist so that its end has something to close.
        m_Variables.Enter();
        m_RefusedStarts.push_back(kStartWithoutEndHandler);
        m_Definitions.GetDefinitions().RemoveDefinition(name);
        return true;
    }

    // PassesRootChecks has already pushed the refused entry that the matching end will pop.
    if (!PassesRootChecks(name))
        return false;

    // Comes before substitution: the defaults are added first, and the dispatch under the base
    // type then substitutes the whole set.
    if (m_Definitions.GetDefinitions().GetBaseType(name))
        return DispatchDefined(name, attributes, chain, copy);

    const IConstNamedAttributes* substitutedSet = nullptr;
    const bool complete = m_Variables.Substitute(name, attributes, plain, copy, substitutedSet);
    // Substitution itself can use up the text budget. Returning without an entry on
    // m_RefusedStarts keeps the balance, because OnEndElement does nothing once the parse has
    // stopped.
    if (m_Session.IsStopped())
        return false;
    const IConstNamedAttributes& substituted = *substitutedSet;
    // A template call pushes no entry of its own; DispatchEnd finds the template by the same name
    // and ends the call. The call stands before complete so that it runs even after a refused
    // substitution.
    if (IParsedTemplate* const templ = m_Replays.FindTemplate(name))
        return m_Replays.CallTemplate(name, *templ, substituted) && complete;

    // Inside a collection's content: recorded with the substituted attributes.
    if (m_Replays.RecordContentStart(name, substituted))
        return complete;

    // The level and the entry are in place before the handler runs, because the handler may
    // dispatch further elements, as INCLUDE does, and theirs have to stack on top.
    m_Variables.Enter();
    m_RefusedStarts.push_back(kStartHandled);
    const BeginHandlers::const_iterator it = m_BeginHandlers.find(name);
    // The handler runs even when a substitution was refused; complete then only turns the answer
    // to false. Without a begin handler the start keeps the handled kind, so an end handler
    // registered alone still runs, and the unknown tag does not fail the parse.
    if (it != m_BeginHandlers.end())
        return it->second->Execute(substituted) && complete;
    CCharString message("Skipping '");
    message.Append(name);
    message.Append("': unknown tag");
    m_Session.Log(IMessageLog::kInfo, message);
    return complete;
}

bool CSkinParser::PassesRootChecks(const char* name)
{
    if (m_RootElementName.IsEmpty())
        return true;
    // The flag is set even when the first element is refused, so a wrong root is reported once and
    // later elements are still dispatched. It holds for the whole parse, so the first element of
    // an included file is not a first one. With the root name "SKIN", a first "MODEL" gives
    // "Invalid file: root element must be 'SKIN'", and a later "SKIN" gives "Invalid file: 'SKIN'
    // is reserved for root element".
    const bool first = !m_RootSeen;
    m_RootSeen = true;
    const char* refusal = nullptr;
    if (first && m_RootElementName != name)
        refusal = "Invalid file: root element must be '";
    else if (!first && m_RootElementName == name)
        refusal = "Invalid file: '";
    if (!refusal)
        return true;
    CCharString message(refusal);
    message.Append(m_RootElementName);
    message.Append(first ? "'" : "' is reserved for root element");
    m_Session.Log(IMessageLog::kError, message);
    m_RefusedStarts.push_back(kStartRefused);
    return false;
}

bool CSkinParser::DispatchDefined(const char* name, const IConstNamedAttributes& attributes,
                                  SDefinitionChain* chain, std::unique_ptr<Zolva::Containers::CNamedAttributes>& copy)
{
    // The first defined name owns the chain, and the dispatches nested below it extend that same
    // one. With A defined on B and B on C, A creates the chain, B joins it, and C, having no
    // definition, goes on to the ordinary rules.
    SDefinitionChain ownChain;
    SDefinitionChain& names = chain ? *chain : ownChain;
    if (!m_Definitions.ChainStart(names, name))
    {
        m_RefusedStarts.push_back(kStartRefused);
        return false;
    }
    Zolva::Containers::INamedAttributes& completed = CSkinParserVariables::Writable(attributes, copy);
    const CCharString baseType(m_Definitions.GetDefinitions().ResolveDefinition(name, completed));
    m_pDefinitionChain = &names;
    // The answer is dropped because OnStartElement has already folded it into the parse's success.
    // Nothing is pushed on m_RefusedStarts here either: the dispatch under the base type does what
    // its own rule needs.
    OnStartElement(baseType.GetString(), completed);
    // The chain may be the local one above, so the pointer must not outlive this call, even if an
    // override of OnStartElement left it set.
    m_pDefinitionChain = nullptr;
    return true;
}

bool CSkinParser::OnEndElement(const char* name)
{
    if (!name)
        name = "";
    SDefinitionChain* const chain = m_pEndDefinitionChain;
    m_pEndDefinitionChain = nullptr;
    if (m_Session.IsStopped())
        return false;
    return m_Session.Fold(DispatchEnd(name, chain));
}

bool CSkinParser::DispatchEnd(const char* name, SDefinitionChain* chain)
{
    if (m_Replays.RecordBodyEnd(name))
        return true;

    // Inside DEFINE and UNDEFINE a start is not passed on under its base type, so its end must not
    // be either.
    if (!m_Definitions.InDefine() && !m_Definitions.InUndefine())
    {
        if (const char* base = m_Definitions.GetDefinitions().GetBaseType(name))
        {
            SDefinitionChain ownChain;
            SDefinitionChain& names = chain ? *chain : ownChain;
            // A definition loop or a chain too long: its start went no further, nor does its end.
            if (!m_Definitions.ChainEnd(names, name))
            {
                // Removes the refused entry that DispatchDefined pushed when the chain was
                // rejected, without leaving a variable level.
                PopStartKind();
                return true;
            }
            const CCharString baseType(base);
            m_pEndDefinitionChain = &names;
            OnEndElement(baseType.GetString());
            m_pEndDefinitionChain = nullptr;
            return true;
        }
    }

    if (m_Replays.FindTemplate(name))
    {
        m_Replays.EndTemplateCall();
        return true;
    }

    if (m_Replays.RecordContentEnd(name))
        return true;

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
        // The handler runs before PopStartKind, so the element's variable level is still open and
        // anything the handler replays, such as a REPEAT body, stacks above its entry.
        const EndHandlers::const_iterator it = m_EndHandlers.find(name);
        if (it != m_EndHandlers.end())
            result = it->second->Execute();
    }
    // Starts without an end handler come straight here: their level is closed and nothing is run.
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
    // Leave pairs with the Enter in DispatchStart, which a refused start never reached.
    if (kind != kStartRefused)
        m_Variables.Leave();
    return kind;
}

void CSkinParser::startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qualifiedName,
                               const xercesc::Attributes& attributes)
{
    // Outside a reading (a direct call) the element gets buffers of its own.
    CSkinFileReader::SReadState* const reading = m_Reader.GetReadState();
    std::unique_ptr<CSkinFileReader::SReadState> local(reading ? nullptr : new CSkinFileReader::SReadState);
    CSkinFileReader::SReadState& state = reading ? *reading : *local;
    TranscodeToUTF8(qualifiedName, state.m_ElementName);
    m_CurrentElementName.Assign(state.m_ElementName, false);
    if (!m_Session.EnterElement())
        return;
    // A value such as "10" leaves the set unmarked, while "$NAME$/a.png" marks it and sends it
    // through substitution.
    const bool marked = state.m_Attributes.SetAll(attributes, '$');
    const IConstNamedAttributes& values = state.m_Attributes;
    m_pPlainAttributes = marked ? nullptr : &values;
    OnStartElement(state.m_ElementName.GetString(), values);
}

void CSkinParser::endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qualifiedName)
{
    // Outside a reading (a direct call) the element gets buffers of its own.
    CSkinFileReader::SReadState* const reading = m_Reader.GetReadState();
    std::unique_ptr<CSkinFileReader::SReadState> local(reading ? nullptr : new CSkinFileReader::SReadState);
    CSkinFileReader::SReadState& state = reading ? *reading : *local;
    // The name is converted again because child elements of the same reading have reused this
    // buffer since the start.
    TranscodeToUTF8(qualifiedName, state.m_ElementName);
    m_Session.LeaveElement();
    OnEndElement(state.m_ElementName.GetString());
}

void CSkinParser::setDocumentLocator(const xercesc::Locator* const locator)
{
    m_Session.SetLocator(locator);
}

void CSkinParser::warning(const xercesc::SAXParseException& exception)
{
    LogXMLMessage(IMessageLog::kWarning, "%lld: ", exception);
}

// The error is recorded without throwing, so it fails the parse but does not itself end the
// reading.
void CSkinParser::error(const xercesc::SAXParseException& exception)
{
    LogXMLMessage(IMessageLog::kError, "line %lld: ", exception);
    m_Session.Fail();
}

// The DefaultHandler version throws the exception; this one logs it and marks the parse as failed
// instead.
void CSkinParser::fatalError(const xercesc::SAXParseException& exception)
{
    LogXMLMessage(IMessageLog::kError, "Fatal error line %lld: ", exception);
    m_Session.Fail();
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
    // Appended rather than formatted, so a percent sign in the reader's text stays as it is.
    message.Append(text);
    message.Append(" (");
    message.Append(m_Session.RelativeCurrentFile());
    message.Append(")");
    m_Session.Log(type, message);
}

} // namespace AppEngine
} // namespace Zolva
