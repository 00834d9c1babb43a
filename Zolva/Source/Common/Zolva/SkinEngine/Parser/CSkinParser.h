#pragma once

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Commands/TIArgReturnCommand.h"
#include "Zolva/Core/Core/Commands/TIReturnCommand.h"
#include "Zolva/Core/CoreUtilities/CCharEquals.h"
#include "Zolva/Core/CoreUtilities/CCharStringHash.h"
#include "Zolva/Core/Serialization/ISerializable.h"
#include "Zolva/SkinEngine/Parser/CDiscardingMessageLog.h"
#include "Zolva/SkinEngine/Parser/CXMLNamedAttributes.h"
#include "Zolva/SkinEngine/Parser/Definitions/CDefineParser.h"
#include "Zolva/SkinEngine/Parser/IParserElementHandler.h"
#include "Zolva/SkinEngine/Parser/Templates/CTemplateParser.h"

#include <boost/unordered_map.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

XERCES_CPP_NAMESPACE_BEGIN
class InputSource;
class SAX2XMLReader;
XERCES_CPP_NAMESPACE_END

namespace Zolva {
namespace Core {
class IMessageLog;
}
} // namespace Zolva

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
class CSkinParser : public xercesc::DefaultHandler, public IParserElementHandler
{
public:
    typedef Zolva::Core::TIArgReturnCommand<bool, const Zolva::Containers::IConstNamedAttributes&> IBeginHandler;
    typedef Zolva::Core::TIReturnCommand<bool> IEndHandler;

    // The limits of one parse (see the class comment).
    static const size_t kMaxFileSize = static_cast<size_t>(64) << 20;
    static const int kMaxFileReads = 4096;
    static const int kMaxNesting = 1024;
    static const int kMaxElements = 250000;
    static const long long kMaxSubstitutedTotal = 256LL << 20;
    static const int kMaxDefinitionDepth = 256;
    static const int kMaxMessages = 1000;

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
    bool FileExists(const char* path);
    void ClearFileCache();

    // The name of the last element start read from XML text.
    const char* GetCurrentElementName() const { return m_CurrentElementName.GetString(); }
    // The folder of the file given to ParseFile, with a trailing "/"; "" outside a file parse.
    const char* GetRootFolder() const { return m_RootFolder.GetString(); }
    // The normalised path of the file being read; "" outside a file parse.
    const char* GetCurrentFile() const { return m_CurrentFile.GetString(); }

    // File path attributes of user-interface elements. A value starting with "/" stays, any other is appended to
    // the root folder; the result is normalised. A suffix is inserted before the last "." of a path (a path
    // without "." stays). Each answers a new[] path (the caller frees it with delete[]) or null.
    //
    // The attribute name + nameSuffix (null: nothing); when absent and a file suffix is given, the attribute
    // `name` with the file suffix inserted into its path. No existence test.
    char* GetFilePathAttribute(const Zolva::Containers::IConstNamedAttributes& attributes, const char* name,
                               const char* nameSuffix, const char* fileSuffix) const;
    // The attribute named by all parts joined; no existence test.
    char* GetJoinedPathAttribute(const Zolva::Containers::IConstNamedAttributes& attributes,
                                 const char* const* parts, int partCount) const;
    // For k from partCount down to 1: the attribute named by the first k parts, with the remaining parts joined
    // inserted into its path; the first such file that exists.
    char* FindDerivedFile(const Zolva::Containers::IConstNamedAttributes& attributes, const char* const* parts,
                          int partCount);
    // GetJoinedPathAttribute of all parts; when absent, FindDerivedFile of the first m parts for m from partCount
    // down to 1. For state images, parts such as ("image", "_hover").
    char* FindPathAttribute(const Zolva::Containers::IConstNamedAttributes& attributes, const char* const* parts,
                            int partCount);
    // The attribute named by all parts then all suffixes, without existence test; when absent, for m from
    // partCount down to 1 and f from 0, FindDerivedFile of the first m parts followed by suffixes f to the last.
    // Null when there is no part or no suffix. For masks, suffixes such as ("_mouse", "_mask").
    char* FindPathAttributeWithSuffixes(const Zolva::Containers::IConstNamedAttributes& attributes,
                                        const char* const* parts, int partCount, const char* const* suffixes,
                                        int suffixCount);

    // *out receives a new[] copy of the text (a null text gives "") with the arguments of the innermost template
    // call and of the repetitions running inside it substituted, oldest first, then the variables.
    void ExpandText(const char* text, char** out);

    // Records the elements that follow instead of dispatching them (the body of a collection element), from the
    // next element start until the end that comes back to the level of the element being handled; the tag is
    // kept for StopRecordingContent. Nothing happens while a recording is already running.
    void StartRecordingContent(void* tag);
    // Ends the recording: *tag (when given) receives the kept tag, or null without a recording; the result is the
    // recorded template "RecordedContent" (owned by the caller), or null without a recording.
    IParsedTemplate* StopRecordingContent(void** tag);

    CPublicState& GetPublicState() { return m_PublicState; }

    // IParserElementHandler, the sink of replays: forwards to OnStartElement and OnEndElement, counting the
    // replayed elements open.
    bool StartElement(const char* name, const Zolva::Containers::IConstNamedAttributes& attributes) override;
    bool EndElement(const char* name) override;
    // Logs the refused substitution (the parse fails); the element is dispatched with the value as recorded.
    void SubstitutionTooLong(const char* elementName, const char* attributeName) override;
    // True once a limit stopped the parse, until the next parse begins.
    bool IsStopped() const override { return m_Stopped; }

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
    typedef boost::unordered_map<const char*, bool, Zolva::CoreUtilities::CCharStringHash,
                                 Zolva::CoreUtilities::CCharEquals>
        FileCache;

    // What the callbacks of one reader reuse from one element to the next.
    struct SReadState
    {
        Zolva::Core::CCharString m_ElementName;
        CXMLNamedAttributes m_Attributes;
    };

    // What the end of an element start not yet ended does: run its end handler (handled), nothing at all
    // (refused: the root checks, a reserved name inside DEFINE, a definition loop), or only close its level
    // (an element inside DEFINE or UNDEFINE, which reached no handler).
    enum EStartKind
    {
        kStartHandled = 0,
        kStartRefused = 1,
        kStartWithoutEndHandler = 2
    };

    // Template calls and repetitions replay inside one another at most this deep, whatever their templates: a
    // template may be instantiated 128 times at once, but a cycle through several templates would otherwise nest
    // 128 times per template on the stack.
    static const int kMaxReplayNesting = 128;
    // Nor does a replay start while this many replayed elements are open: each holds a stretch of the stack too.
    static const int kMaxReplayedOpen = 512;

    // A LOCAL_VARIABLE scope: the variable goes when the element depth falls below the depth.
    struct SLocalVariable
    {
        int m_Depth;
        Zolva::Core::CCharString m_Name;
    };

    // The preprocessor elements.
    bool OnInclude(const Zolva::Containers::IConstNamedAttributes& attributes);
    bool OnIncludeOnce(const Zolva::Containers::IConstNamedAttributes& attributes);
    bool OnVariable(const Zolva::Containers::IConstNamedAttributes& attributes);
    bool OnLocalVariable(const Zolva::Containers::IConstNamedAttributes& attributes);
    bool OnDefine(const Zolva::Containers::IConstNamedAttributes& attributes);
    bool OnDefineEnd();
    bool OnUndefine(const Zolva::Containers::IConstNamedAttributes& attributes);
    bool OnUndefineEnd();
    bool OnTemplate(const Zolva::Containers::IConstNamedAttributes& attributes);
    bool OnTemplateEnd();
    bool OnRepeat(const Zolva::Containers::IConstNamedAttributes& attributes);
    bool OnRepeatEnd();
    // "count" or "start" of REPEAT: a decimal integer filling the whole text (absent or empty: 0), else a
    // constant formula whose value is finite and fits an int (truncated toward zero). Otherwise the Error
    // "Line <line>:'<text>' is an invalid formula.", 0 and false.
    bool ReadRepeatInteger(const Zolva::Containers::IConstNamedAttributes& attributes, const char* name, int& value);
    void ClearRepeatState();

    // The defined names resolved so far for one element, so that a chain coming back to itself or too long is
    // stopped without rescanning it.
    struct SDefinitionChain
    {
        Zolva::Core::CCharString m_First;
        std::unordered_set<std::string> m_Names;
    };

    // The dispatch rules of OnStartElement and OnEndElement; the chain is the defined names being resolved for
    // the element (null when none).
    bool DispatchStart(const char* name, const Zolva::Containers::IConstNamedAttributes& attributes, bool plain,
                       SDefinitionChain* chain);
    bool DispatchEnd(const char* name, SDefinitionChain* chain);
    // The start of a template call: replays the template until it ends or stops at its inner-content placeholder.
    bool CallTemplate(const char* name, IParsedTemplate& templ,
                      const Zolva::Containers::IConstNamedAttributes& arguments);
    // Sets result to the attributes with the variables substituted: in place when the set is writable, else in
    // the copy made. False when a value would have grown too long (it stays as written, with an Error) or the
    // texts made by substitution passed their total (the parse stops).
    bool SubstituteVariables(const char* element, const Zolva::Containers::IConstNamedAttributes& attributes,
                             bool plain, std::unique_ptr<Zolva::Containers::CNamedAttributes>& copy,
                             const Zolva::Containers::IConstNamedAttributes*& result);
    // Adds bytes to the texts made by substitution or replay; false when that passes kMaxSubstitutedTotal (the
    // parse stops).
    bool ChargeText(long long bytes);
    // Stops the parse with the Error "<file>, line <n>: <reason>", once.
    void Stop(const char* reason);
    // "<file>, line <n>" of the reading (the file relative to the root folder), or "line <n>" for a buffer.
    Zolva::Core::CCharString Where() const;
    // The current file relative to the root folder when it lies inside it (compared without regard to case).
    const char* RelativeCurrentFile() const;
    // The set itself when it is writable, else a copy of it made into copy.
    Zolva::Containers::INamedAttributes& Writable(const Zolva::Containers::IConstNamedAttributes& attributes,
                                                  std::unique_ptr<Zolva::Containers::CNamedAttributes>& copy);
    // Closes the level of the last element start not yet ended without an end handler: answers its kind.
    int PopStartKind();
    // Destroys the open template calls beyond the first keep ones and takes them off the active instances.
    void CloseOpenTemplateCalls(size_t keep);
    void RemoveActiveInstance(IParsedTemplateInstance* instance);

    // The start and end of every parse; BeginParse answers whether the XML platform is usable.
    bool BeginParse();
    void EndParse();
    void SetBuiltinVariables();
    // Runs a new reader over the source (the current one is restored afterwards); answers the success so far.
    bool Read(const xercesc::InputSource& source);
    // "_FILE_" and "_DIR_" from the current file.
    void SetFileVariables();
    // Removes the local variables whose scope is deeper than the current depth.
    void EndLocalVariableScopes();
    // The message of a reader warning or error: the line formatted with the format, the reader's text and the
    // current file relative to the root folder.
    void LogXMLMessage(int type, const char* lineFormat, const xercesc::SAXParseException& exception);
    // Logs a message of this parse unless kMaxMessages were logged already; `always` for the limits' messages.
    void Log(int type, const char* text, bool always = false);

    FileCache m_FileCache;
    BeginHandlers m_BeginHandlers;
    EndHandlers m_EndHandlers;
    CDiscardingMessageLog m_DiscardingLog;
    Zolva::Core::IMessageLog* m_pLog;
    bool m_Success;
    Zolva::Core::CCharString m_CurrentElementName;
    bool m_RootSeen;
    xercesc::SAX2XMLReader* m_pReader;
    SReadState* m_pReadState;
    // The attribute set just read when none of its values holds a '$': the start dispatch then has nothing to
    // substitute. Valid for one OnStartElement call.
    const Zolva::Containers::IConstNamedAttributes* m_pPlainAttributes;
    // Element definitions, and the recorders of TEMPLATE and REPEAT bodies (both report to the parser's log).
    CDefineParser m_Definitions;
    CTemplateParser m_TemplateRecorder;
    CTemplateParser m_RepeatRecorder;
    // The open REPEAT element.
    int m_RepeatCount;
    int m_RepeatStart;
    Zolva::Core::CCharString m_RepeatIndexList;
    Zolva::Core::CCharString m_RepeatIndexName;
    bool m_RepeatRecording;
    // The recording of a collection's content: owned, null when not recording.
    CTemplateParser* m_pContentRecorder;
    void* m_pContentRecorderTag;
    int m_ContentDepth;
    bool m_InDefine;
    bool m_InUndefine;
    bool m_InTemplate;
    // Replays running inside one another (template calls, repetitions): each holds a stretch of the stack.
    int m_ReplayNesting;
    // Elements handed to StartElement (by replays) whose EndElement has not come.
    int m_ReplayedOpen;
    // Per template call whose end has not come: its instance, stopped at the placeholder, or null.
    std::deque<IParsedTemplateInstance*> m_OpenTemplateCalls;
    // The instances being replayed; a null entry opens each template call (repetitions push none).
    std::vector<IParsedTemplateInstance*> m_ActiveInstances;
    // The defined names resolved so far for the element handed to the next OnStartElement (OnEndElement).
    SDefinitionChain* m_pDefinitionChain;
    SDefinitionChain* m_pEndDefinitionChain;
    // What this parse has used of its limits, and whether one of them stopped it.
    int m_MaxElements;
    long long m_MaxSubstitutedTotal;
    int m_ElementCount;
    int m_FileReads;
    int m_Nesting;
    long long m_SubstitutedTotal;
    int m_MessageCount;
    bool m_Stopped;
    const xercesc::Locator* m_pLocator;
    Zolva::Containers::CNamedAttributes m_Variables;
    Zolva::Core::CCharString m_RootElementName;
    Zolva::Core::CCharString m_CurrentFile;
    Zolva::Core::CCharString m_RootFolder;
    std::set<Zolva::Core::CCharString> m_IncludedOnce;
    std::deque<SLocalVariable> m_LocalVariables;
    int m_Depth;
    // Per element start not yet ended that reached the root checks, a handler or a definition: its EStartKind.
    std::vector<char> m_RefusedStarts;
    // The canonical paths of the files being read, outermost first.
    std::vector<Zolva::Core::CCharString> m_FilesBeingRead;
    CPublicState m_PublicState;
};

} // namespace AppEngine
} // namespace Zolva
