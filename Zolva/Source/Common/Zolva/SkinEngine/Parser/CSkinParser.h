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
#include "Zolva/SkinEngine/Parser/IParserElementHandler.h"

#include <boost/unordered_map.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>

#include <deque>
#include <set>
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

// The reader of the system's XML description files: skin files (root element "SKIN") and model files (root
// element "MODEL"). It drives the SAX2 XML reader over a file or a text buffer, applies the preprocessor (files
// included with INCLUDE and INCLUDE_ONCE, variables set with VARIABLE and LOCAL_VARIABLE and substituted into
// attribute values as '$NAME$') and hands every other element start and end to the handler registered for the
// element's name. It knows nothing of what the elements mean: the user-interface builder and the model factory
// register their handlers, possibly different sets for a pre-parse pass and a full pass over the same file.
//
// Nothing is thrown to the caller: everything that goes wrong is a message in the message log, and a parse
// answers true only when every element was handled successfully and no XML error occurred. A handler that
// answers false fails the parse without stopping it.
//
// A parse pass is: Reset, registration of the pass's own handlers, SetRootElementName, SetVariable for each
// variable of the caller, then ParseFile or ParseBuffer. Variables and the included-once files live for one
// parse; the handlers, the root element name and the file cache survive it.
//
// Threads: a parser is used by one thread at a time, which may be any thread (model files are read on the plug-in
// core's model thread). While a parse runs, that thread (and no other) uses the classic "C" locale; the process
// locale is never changed. The XML reader's platform is initialised once per process and stays so.
class CSkinParser : public xercesc::DefaultHandler, public IParserElementHandler
{
public:
    typedef Zolva::Core::TIArgReturnCommand<bool, const Zolva::Containers::IConstNamedAttributes&> IBeginHandler;
    typedef Zolva::Core::TIReturnCommand<bool> IEndHandler;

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
    // Registers the preprocessor elements INCLUDE, INCLUDE_ONCE, VARIABLE and LOCAL_VARIABLE.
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

    // *out receives a new[] copy of the text with the variables substituted (a null text gives "").
    void ExpandText(const char* text, char** out);

    CPublicState& GetPublicState() { return m_PublicState; }

    // IParserElementHandler: forwards to OnStartElement and OnEndElement.
    bool StartElement(const char* name, const Zolva::Containers::IConstNamedAttributes& attributes) override;
    bool EndElement(const char* name) override;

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
    // The element dispatch: the root checks, variable substitution into the attribute values (changed in place),
    // then the registered handler, or the Info "Skipping '<name>': unknown tag". Each result is folded into the
    // parse's success and answered.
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
    void Log(int type, const char* text) { m_pLog->AddMessage(type, text, 0); }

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
    const xercesc::Locator* m_pLocator;
    Zolva::Containers::CNamedAttributes m_Variables;
    Zolva::Core::CCharString m_RootElementName;
    Zolva::Core::CCharString m_CurrentFile;
    Zolva::Core::CCharString m_RootFolder;
    std::set<Zolva::Core::CCharString> m_IncludedOnce;
    std::deque<SLocalVariable> m_LocalVariables;
    int m_Depth;
    // Per element start not yet ended: whether the start was refused (its end is then swallowed).
    std::vector<char> m_RefusedStarts;
    // The canonical paths of the files being read, outermost first.
    std::vector<Zolva::Core::CCharString> m_FilesBeingRead;
    CPublicState m_PublicState;
};

} // namespace AppEngine
} // namespace Zolva
