#pragma once

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Commands/TIArgReturnCommand.h"
#include "Zolva/Core/Core/Commands/TIReturnCommand.h"
#include "Zolva/Core/CoreUtilities/CCharEquals.h"
#include "Zolva/Core/CoreUtilities/CCharStringHash.h"
#include "Zolva/Core/Serialization/ISerializable.h"
#include "Zolva/SkinEngine/Parser/CSkinFilePaths.h"
#include "Zolva/SkinEngine/Parser/CSkinFileReader.h"
#include "Zolva/SkinEngine/Parser/CSkinParseSession.h"
#include "Zolva/SkinEngine/Parser/CSkinParserVariables.h"
#include "Zolva/SkinEngine/Parser/Definitions/CDefinitionResolver.h"
#include "Zolva/SkinEngine/Parser/IParserElementHandler.h"
#include "Zolva/SkinEngine/Parser/Templates/CTemplateReplays.h"

#include <boost/unordered_map.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>

#include <memory>
#include <vector>

namespace Zolva {
namespace AppEngine {

class IParsedTemplate;
class IParsedTemplateInstance;

// The reader of the system's XML description files: skin files (root element "SKIN") and model files (root
// element "MODEL"). It drives the SAX2 XML reader over a file or a text buffer, applies the preprocessor (files
// included with INCLUDE and INCLUDE_ONCE, variables set with VARIABLE and LOCAL_VARIABLE and substituted into
// attribute values as '$NAME$', element definitions made with DEFINE and removed with UNDEFINE, templates recorded
// with TEMPLATE and replayed by a call with their id as the element name, repetitions with REPEAT) and hands every
// other element start and end to the handler registered for the element's name. It is also the sink into which
// recorded templates are replayed, so that replayed elements go through the same dispatch as elements read. It
// knows nothing of what the elements mean: the user-interface builder and the model factory register their
// handlers, possibly different sets for a pre-parse pass and a full pass over the same file.
//
// Nothing is thrown to the caller: everything that goes wrong is a message in the message log, and a parse
// answers true only when every element was handled successfully and no XML error occurred. A handler that
// answers false fails the parse without stopping it.
//
// A parse pass is: Reset, registration of the pass's own handlers, SetRootElementName, SetVariable for each
// variable of the caller, then ParseFile or ParseBuffer. Variables and the included-once files live for one
// parse; the handlers, the root element name and the file cache survive it.
//
// Skins and models are outside input, so a parse is bounded, far above what any real skin needs; each limit
// that is passed is one Error naming the file and the line being read:
// - A file is read only when it is a regular file (a FIFO or a device is refused, never waited on) of at most
//   kMaxFileSize bytes (64 MiB); at most kMaxFileReads (4,096) files are read, includes nest at most 64 deep, and
//   a file that is already being read (an include cycle) is not read again.
// - Elements nest at most kMaxNesting (1,024) deep in the files read, recorded bodies at most 256 deep, and template
//   calls and repetitions replay inside one another at most 128 deep.
// - At most kMaxElements (250,000) element starts are dispatched, whether read, replayed by a template call or a
//   REPEAT, or dispatched again under a definition's base type.
// - A substitution of '$NAME$' references makes no text longer than kMaxSubstitutedLength (16 MiB): the value stays
//   as written and the parse fails. The texts made by substitution and handed on by replays come to at most
//   kMaxSubstitutedTotal (256 MiB) in all. LowerLimits may set lower element and text budgets.
// - Definitions chain at most kMaxDefinitionDepth (256) deep (a chain that comes back to itself is refused at once).
// Passing a file, nesting, element or total-text limit stops the parse: nothing more is read or replayed, and it
// answers false. The parser itself logs at most kMaxMessages (1,000) messages per parse, then one saying that the
// rest is left out; the messages of the limits above are always logged.
//
// Threads: a parser is used by one thread at a time, which may be any thread (model files are read on the plug-in
// core's model thread). While a parse runs, that thread (and no other) uses the classic "C" locale; the process
// locale is never changed. The XML reader's platform is initialised once per process and stays so.
//
// The parser is the face of pieces it owns, each for one concern and each told where the parse stands through the
// parse's CSkinParseSession (file, line, success, limits and messages): CSkinFileReader runs the XML reader over
// files and texts, CSkinParserVariables keeps the variables and substitutes them, CDefinitionResolver the element
// definitions, CTemplateReplays records and replays templates, repetitions and collection content, and
// CSkinFilePaths answers the file lookups. The element dispatch and the handlers stay here.
class CSkinParser : public xercesc::DefaultHandler, public IParserElementHandler
{
public:
    typedef Zolva::Core::TIArgReturnCommand<bool, const Zolva::Containers::IConstNamedAttributes&> IBeginHandler;
    typedef Zolva::Core::TIReturnCommand<bool> IEndHandler;

    // The limits of one parse (see the class comment).
    static const size_t kMaxFileSize = CSkinParseSession::kMaxFileSize;
    static const int kMaxFileReads = CSkinParseSession::kMaxFileReads;
    static const int kMaxNesting = CSkinParseSession::kMaxNesting;
    static const int kMaxElements = CSkinParseSession::kMaxElements;
    static const long long kMaxSubstitutedTotal = CSkinParseSession::kMaxSubstitutedTotal;
    static const int kMaxDefinitionDepth = CDefinitionResolver::kMaxDefinitionDepth;
    static const int kMaxMessages = CSkinParseSession::kMaxMessages;

    // The parser's root folder and current file as the two string keys "rootFilePath" and "currentFile", so that
    // a parser that replays recorded content resolves file attributes as the recording parser did. Reading takes
    // the keys that are present; it succeeds when both were read, or when the stream is incremental.
    class CPublicState : public Zolva::Serialization::ISerializable
    {
    public:
        explicit CPublicState(CSkinParser& parser) : m_pParser(&parser) {}
        bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override;
        ~CPublicState() override {}
        bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override;

    private:
        CSkinParser* m_pParser;
    };

    // A null log is replaced by one that discards every message. The preprocessor elements are registered.
    explicit CSkinParser(Zolva::Core::IMessageLog* log);
    ~CSkinParser() override;
    CSkinParser(const CSkinParser&) = delete;
    CSkinParser& operator=(const CSkinParser&) = delete;

    // Deletes every begin and end handler (the preprocessor's too).
    void ClearElementHandlers();
    // Registers the preprocessor elements INCLUDE, INCLUDE_ONCE, DEFINE, UNDEFINE, TEMPLATE, VARIABLE,
    // LOCAL_VARIABLE and REPEAT.
    void RegisterBuiltinElements();
    // ClearElementHandlers, then RegisterBuiltinElements.
    void Reset();
    // Takes ownership of the command; a handler already registered under the name is deleted first. A null name
    // deletes the command and answers false; a null command removes the name's handler.
    bool AddElementHandler(const char* name, IBeginHandler* handler);
    bool AddElementEndHandler(const char* name, IEndHandler* handler);
    // The name the first element of each parse must have; null or "" disables both root checks.
    void SetRootElementName(const char* name);
    // A variable for the next parse only (a null value is ""; an empty name is ignored).
    void SetVariable(const char* name, const char* value);
    // Lowers the element budget and the total of substituted text of the parses that follow (for callers that
    // must answer sooner, such as a fuzzer); a value not below the default, or not above 0, keeps the default.
    void LowerLimits(int maxElements, long long maxSubstitutedTotal);
    // The element starts dispatched in the running (or last) parse, replays included; one past the element bound
    // when it stopped the parse.
    int GetElementCount() const { return m_Session.GetElementCount(); }

    // Parses one file and everything it includes. True when every element was handled successfully and no XML
    // error occurred.
    bool ParseFile(const char* path);
    // Parses XML text held in memory (not copied); relative file attributes resolve against the working folder.
    // False, without a message, for a null text.
    bool ParseBuffer(const char* text);
    // Reads one file in place, inside the running parse: its elements go through the same dispatch, "_FILE_" and
    // "_DIR_" name it meanwhile. Answers the success of the whole parse so far; false, with an Error, when the
    // file does not exist or is already being read (an include cycle).
    bool IncludeFile(const char* path);
    // Whether the path names an accessible file or folder; the answer is cached per path until ClearFileCache.
    bool FileExists(const char* path) { return m_FilePaths.FileExists(path); }
    void ClearFileCache() { m_FilePaths.ClearFileCache(); }

    // The name of the last element start read from XML text.
    const char* GetCurrentElementName() const { return m_CurrentElementName.GetString(); }
    // The folder of the file given to ParseFile, with a trailing "/"; "" outside a file parse.
    const char* GetRootFolder() const { return m_Session.RootFolder().GetString(); }
    // The normalised path of the file being read; "" outside a file parse.
    const char* GetCurrentFile() const { return m_Session.CurrentFile().GetString(); }

    // File path attributes of user-interface elements (CSkinFilePaths: a value starting with "/" stays, any other
    // is appended to the root folder; a suffix goes before the last "."). Each answers a new[] path (the caller
    // frees it with delete[]) or null.
    char* GetFilePathAttribute(const Zolva::Containers::IConstNamedAttributes& attributes, const char* name,
                               const char* nameSuffix, const char* fileSuffix) const
    {
        return m_FilePaths.GetFilePathAttribute(attributes, name, nameSuffix, fileSuffix);
    }
    char* GetJoinedPathAttribute(const Zolva::Containers::IConstNamedAttributes& attributes,
                                 const char* const* parts, int partCount) const
    {
        return m_FilePaths.GetJoinedPathAttribute(attributes, parts, partCount);
    }
    char* FindDerivedFile(const Zolva::Containers::IConstNamedAttributes& attributes, const char* const* parts,
                          int partCount)
    {
        return m_FilePaths.FindDerivedFile(attributes, parts, partCount);
    }
    // For state images, parts such as ("image", "_hover").
    char* FindPathAttribute(const Zolva::Containers::IConstNamedAttributes& attributes, const char* const* parts,
                            int partCount)
    {
        return m_FilePaths.FindPathAttribute(attributes, parts, partCount);
    }
    // For masks, suffixes such as ("_mouse", "_mask").
    char* FindPathAttributeWithSuffixes(const Zolva::Containers::IConstNamedAttributes& attributes,
                                        const char* const* parts, int partCount, const char* const* suffixes,
                                        int suffixCount)
    {
        return m_FilePaths.FindPathAttributeWithSuffixes(attributes, parts, partCount, suffixes, suffixCount);
    }

    // *out receives a new[] copy of the text (a null text gives "") with the arguments of the innermost template
    // call and of the repetitions running inside it substituted, oldest first, then the variables.
    void ExpandText(const char* text, char** out);

    // Records the elements that follow instead of dispatching them (the body of a collection element), from the
    // next element start until the end that comes back to the level of the element being handled; the tag is
    // kept for StopRecordingContent. Nothing happens while a recording is already running.
    void StartRecordingContent(void* tag) { m_Replays.StartRecordingContent(tag); }
    // Ends the recording: *tag (when given) receives the kept tag, or null without a recording; the result is the
    // recorded template "RecordedContent" (owned by the caller), or null without a recording.
    IParsedTemplate* StopRecordingContent(void** tag) { return m_Replays.StopRecordingContent(tag); }

    CPublicState& GetPublicState() { return m_PublicState; }

    // IParserElementHandler, the sink of replays: forwards to OnStartElement and OnEndElement, counting the
    // replayed elements open.
    bool StartElement(const char* name, const Zolva::Containers::IConstNamedAttributes& attributes) override;
    bool EndElement(const char* name) override;
    // Logs the refused substitution (the parse fails); the element is dispatched with the value as recorded.
    void SubstitutionTooLong(const char* elementName, const char* attributeName) override;
    // True once a limit stopped the parse, until the next parse begins.
    bool IsStopped() const override { return m_Session.IsStopped(); }

    // The reader's callbacks. Character data, comments and processing instructions are ignored; entities are not
    // resolved by the parser.
    void startElement(const XMLCh* const uri, const XMLCh* const localName, const XMLCh* const qualifiedName,
                      const xercesc::Attributes& attributes) override;
    void endElement(const XMLCh* const uri, const XMLCh* const localName, const XMLCh* const qualifiedName) override;
    void setDocumentLocator(const xercesc::Locator* const locator) override;
    void warning(const xercesc::SAXParseException& exception) override;
    void error(const xercesc::SAXParseException& exception) override;
    void fatalError(const xercesc::SAXParseException& exception) override;
    xercesc::InputSource* resolveEntity(const XMLCh* const publicId, const XMLCh* const systemId) override;

protected:
    // The element dispatch, in this order: recording into an open REPEAT; definitions inside DEFINE; recording
    // into an open TEMPLATE; removals inside UNDEFINE; the root checks; defined elements (dispatched again under
    // their base type with the definition's defaults added); variable substitution into the attribute values
    // (changed in place) and template calls; recording of collection content; then the registered handler, or
    // the Info "Skipping '<name>': unknown tag". Each result is folded into the parse's success and answered.
    virtual bool OnStartElement(const char* name, const Zolva::Containers::IConstNamedAttributes& attributes);
    virtual bool OnEndElement(const char* name);

private:
    typedef boost::unordered_map<const char*, IBeginHandler*, Zolva::CoreUtilities::CCharStringHash,
                                 Zolva::CoreUtilities::CCharEquals>
        BeginHandlers;
    typedef boost::unordered_map<const char*, IEndHandler*, Zolva::CoreUtilities::CCharStringHash,
                                 Zolva::CoreUtilities::CCharEquals>
        EndHandlers;
    typedef CDefinitionResolver::SChain SDefinitionChain;

    // What the end of an element start not yet ended does: run its end handler (handled), nothing at all
    // (refused: the root checks, a reserved name inside DEFINE, a definition loop), or only close its level
    // (an element inside DEFINE or UNDEFINE, which reached no handler).
    enum EStartKind
    {
        kStartHandled = 0,
        kStartRefused = 1,
        kStartWithoutEndHandler = 2
    };

    // What the dispatch has open where a file starts to be read, to close back to when its reading stopped early.
    struct SOpenLevels
    {
        int m_Depth;
        int m_Nesting;
        size_t m_Starts;
        size_t m_OpenCalls;
        size_t m_ActiveInstances;
    };

    // The preprocessor elements that read files.
    bool OnInclude(const Zolva::Containers::IConstNamedAttributes& attributes);
    bool OnIncludeOnce(const Zolva::Containers::IConstNamedAttributes& attributes);

    // The dispatch rules of OnStartElement and OnEndElement; the chain is the defined names being resolved for
    // the element (null when none).
    bool DispatchStart(const char* name, const Zolva::Containers::IConstNamedAttributes& attributes, bool plain,
                       SDefinitionChain* chain);
    bool DispatchEnd(const char* name, SDefinitionChain* chain);
    // The root checks of a start: false, with the Error, when the element is refused.
    bool PassesRootChecks(const char* name);
    // A start of a defined element: dispatched again under its base type with its defaults added.
    bool DispatchDefined(const char* name, const Zolva::Containers::IConstNamedAttributes& attributes,
                         SDefinitionChain* chain, std::unique_ptr<Zolva::Containers::CNamedAttributes>& copy);
    // Closes the level of the last element start not yet ended without an end handler: answers its kind.
    int PopStartKind();
    SOpenLevels GetOpenLevels() const;
    void CloseBackTo(const SOpenLevels& levels);

    // The start and end of every parse; BeginParse answers whether the XML platform is usable.
    bool BeginParse();
    void EndParse();
    // The message of a reader warning or error: the line formatted with the format, the reader's text and the
    // current file relative to the root folder.
    void LogXMLMessage(int type, const char* lineFormat, const xercesc::SAXParseException& exception);

    BeginHandlers m_BeginHandlers;
    EndHandlers m_EndHandlers;
    // Where the parse stands, its success, limits and messages; every piece below reports through it.
    CSkinParseSession m_Session;
    CSkinFilePaths m_FilePaths;
    CSkinFileReader m_Reader;
    CSkinParserVariables m_Variables;
    CDefinitionResolver m_Definitions;
    CTemplateReplays m_Replays;
    Zolva::Core::CCharString m_CurrentElementName;
    bool m_RootSeen;
    // The attribute set just read when none of its values holds a '$': the start dispatch then has nothing to
    // substitute. Valid for one OnStartElement call.
    const Zolva::Containers::IConstNamedAttributes* m_pPlainAttributes;
    // The defined names resolved so far for the element handed to the next OnStartElement (OnEndElement).
    SDefinitionChain* m_pDefinitionChain;
    SDefinitionChain* m_pEndDefinitionChain;
    Zolva::Core::CCharString m_RootElementName;
    // Per element start not yet ended that reached the root checks, a handler or a definition: its EStartKind.
    std::vector<char> m_RefusedStarts;
    CPublicState m_PublicState;
};

} // namespace AppEngine
} // namespace Zolva
