#pragma once

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Graphics/Functions/MuxFunctions.h"
#include "Zolva/SkinEngine/Factory/CActionElementsParser.h"
#include "Zolva/SkinEngine/Factory/CCollectionElementsParser.h"
#include "Zolva/SkinEngine/Factory/CConnectCommand.h"
#include "Zolva/SkinEngine/Factory/CGroupElementsParser.h"
#include "Zolva/SkinEngine/Factory/CLinkElementsParser.h"
#include "Zolva/SkinEngine/Factory/CModelElementContext.h"
#include "Zolva/SkinEngine/Factory/CValueElementsParser.h"
#include "Zolva/SkinEngine/Objects/CSkinModelExposure.h"

#include <memory>
#include <string>
#include <vector>

namespace Zolva {
namespace AppEngine {

class CSkinParser;
class IAppScriptEngine;
class IAppScriptEngineFactory;
class ISkinUI;

// Turns the elements of a model description (a model file with the root "MODEL", or the model elements of a skin
// file) into the objects of a skin model, in two passes over the same text with one skin parser:
//
//  - the pre-parse pass only notes the ids that something refers to (links, triggers, groups, scripts, persistent
//    and exposed declarations) in the required-ids set;
//  - the parse pass creates the objects whose id is required ("*" when there was no pre-parse pass) and queues each
//    reference to another object as a deferred connection; the end of the root element (FinishModel) runs those
//    connections once every object exists, stores the persistent and exposed objects, builds the script model,
//    compiles the scripts and enables the model.
//
// With a target model, the finished objects are handed to that model (a collection item's model gives its objects
// to the collection owner's model) and lookups, required and exposed ids are the target's.
//
// The elements themselves are read by one parser per family (values, links, actions, collections, groups and
// scripts) over a context they share (CModelElementContext: the model, the id sets, the lists, the log and the
// attribute readers); this class owns them, registers their handlers with the parser from its element tables and
// runs the passes and the finish. The factory owns its queued commands and its persistent-id set; the model, the
// target, the parser and the log are not owned and must outlive it. Messages go to the log as Error, Warning or
// Info, level 0; nothing is thrown. A factory is used by one thread, the one that loads the description, and takes
// no lock.
class CSkinModelFactory
{
public:
    // Takes the process-wide script engine factory, caches the objects dictionary and the id sets of the target
    // model (or of the model when there is no target), sets "_PARAM_MAX_" and registers the element handlers of the
    // parse pass with the parser. The log may be null (messages are then dropped).
    CSkinModelFactory(Core::IMessageLog* log, CSkinParser& parser, ISkinModel& model, ISkinModel* targetModel);
    CSkinModelFactory(const CSkinModelFactory&) = delete;
    CSkinModelFactory& operator=(const CSkinModelFactory&) = delete;
    // Reset, then frees every list.
    virtual ~CSkinModelFactory();

    // Selects the target model (null: none) and caches its dictionary and id sets, or the model's.
    void SetSkinModel(ISkinModel* targetModel);
    // The skin user interface handed to the action triggers made from now on (not owned, may be null).
    void SetSkinUI(ISkinUI* skinUI) { m_pSkinUI = skinUI; }
    ISkinUI* GetSkinUI() const { return m_pSkinUI; }
    // Replaces the script engine factory (not owned, may be null).
    void SetScriptEngineFactory(IAppScriptEngineFactory* factory) { m_pScriptEngineFactory = factory; }
    // The folders, besides the folder of the file being parsed, from which SCRIPT elements may load script files
    // (the factory and user skins folders); replaces the earlier ones. A script file must resolve (links and ".."
    // followed) inside one of these or inside the parsed file's folder, else SCRIPT refuses it.
    void SetScriptFolders(const std::vector<std::string>& folders) { m_ScriptFolders = folders; }
    const std::vector<std::string>& GetScriptFolders() const { return m_ScriptFolders; }
    // True when the script file resolves inside the parsed file's folder or a script folder. A file that does not
    // resolve (a missing one) answers true: its load fails with its own message.
    bool IsScriptFileAllowed(const char* path, Core::CCharString& canonical) const
    {
        return m_Groups.IsScriptFileAllowed(path, canonical);
    }
    // The engine of this load: made at the first call when there is a factory and no target model, then handed to
    // the model as an owned connection; null otherwise (an item's model never gets one).
    IAppScriptEngine* GetScriptEngine();

    // The action types an ACTION element may name besides "Script". Registering hands the factory the log first;
    // an empty or null name, or one already registered, is refused (false): the first registration stays and a
    // refused factory is deleted when it was given owned. Removing deletes the entry, and its factory when owned;
    // false when the name is not registered.
    bool AddCustomActionFactory(const char* typeName, ICustomActionFactory* factory, bool owned)
    {
        return m_Actions.AddCustomActionFactory(typeName, factory, owned);
    }
    bool RemoveCustomActionFactory(const char* typeName) { return m_Actions.RemoveCustomActionFactory(typeName); }
    // The entry registered under the exact name, or null.
    CCustomActionParser* FindCustomActionParser(const char* typeName) const
    {
        return m_Actions.FindCustomActionParser(typeName);
    }

    // Reads a whole file into a new zero-terminated buffer. False, with "Failed to open file '<path>'" or "Failed
    // to load file '<path>'" (Error) in the log, when it cannot be opened or read; the buffer is then empty. An empty
    // file gives the empty text.
    static bool ReadScriptFile(const char* path, std::unique_ptr<char[]>& buffer, Core::IMessageLog* log)
    {
        return CGroupElementsParser::ReadScriptFile(path, buffer, log);
    }

    // The element handlers of each pass. Elements this factory does not handle yet are skipped by the parser.
    void RegisterElementHandlers();
    void RegisterPreParseHandlers();
    // The variables handed to the parser before each pass; the owner may add its own ("_PARAM_MAX_" is there).
    Containers::CNamedAttributes& GetVariables() { return m_Variables; }
    void ExportVariablesToParser();

    // The passes over a file or over XML text in memory. ParseModelFile pre-parses first unless preParse is false
    // or a pre-parse pass already succeeded; each failed pass logs "Fatal error: model parsing failed".
    bool ParseModelFile(const char* path, bool preParse);
    bool PreParseModelFile(const char* path);
    bool ParseModelBuffer(const char* text, bool preParse);
    bool PreParseModelBuffer(const char* text);
    // True from a successful pre-parse pass until the next Reset.
    bool IsPreParsed() const { return m_PreParsed; }

    // MODEL begin and end (the skin builder calls OnModelElement for SKIN too). OnModelEnd is FinishModel(false).
    bool OnModelElement(const Containers::IConstNamedAttributes& attributes);
    bool OnModelEnd();
    // Runs the queued commands and stores the model (template: the model is a collection's template item, which
    // only pre-compiles: no counts, nothing stored, not enabled). True when every step succeeded.
    bool FinishModel(bool templateItem);
    // Deletes the queued commands without running them and clears the persistent ids, the pre-parsed mark and the
    // script instance counts.
    void Reset();
    // Whether FinishModel enables the model (true from construction).
    void SetEnableAtFinish(bool enable) { m_EnableAtFinish = enable; }

    // Adds the attribute's value, when present, to the required ids.
    void RequireObjectFromAttribute(const Containers::IConstNamedAttributes& attributes, const char* name);
    void AddPersistentId(const char* id);
    const CSkinModelExposure& GetPersistentIds() const { return m_PersistentIds; }
    CSkinModelExposure& GetPersistentIds() { return m_PersistentIds; }
    static const char* GetFormatVersion() { return "2.0"; }

    // The deferred connections, run by FinishModel in list order: the pre-link list ("Pre-Linking objects ..."),
    // the collection-count list ("Setting up collections count...", skipped for a template item) and the link list
    // ("Linking objects..."). The factory owns what it is given; a null command is ignored. A command that queues
    // another one while its list runs does not extend that run: the new command waits for the next FinishModel, and
    // the "Cleaning..." step of the running one deletes it unrun.
    void AddPreLinkCommand(CConnectCommand* command);
    void AddCollectionCountCommand(Core::ICommand* command);
    void AddLinkCommand(CConnectCommand* command);
    // The link commands that the last FinishModel ran, each still knowing its target and the id it bound, listed
    // until the next FinishModel starts, the factory goes or ReleaseExecutedLinks (a factory that loads again and
    // again lists one load's links, never a growing list). The model keeps the commands themselves
    // (CSkinModelBindings, adopted by the model) and releases each one's end when its id leaves the dictionary; so
    // the commands, and the targets and objects they name, are valid only while the model holds them.
    const std::vector<CConnectCommand*>& GetExecutedLinks() const { return m_ExecutedLinks; }
    // Forgets the list (the model keeps the commands).
    void ReleaseExecutedLinks();

    // The collection elements. A COLLECTION or FOREACH begin makes its collection the pending one of its kind (and
    // clears the other kind); the end handlers of a model file, or the skin builder with the item factory it made
    // for a skin file, hand the item factory (owned) to the pending collection and clear it. Without a pending
    // collection the item factory is deleted. Both answer true.
    bool SetCollectionItemFactory(ISkinCollectionItemFactory* factory)
    {
        return m_CollectionElements.SetCollectionItemFactory(factory);
    }
    // The begin handlers of COLLECTION and FOREACH in the parse pass: they make the pending collection and start
    // recording the element's content in the parser (the skin builder calls them from its own handlers).
    bool ParseCollectionElement(const Containers::IConstNamedAttributes& attributes)
    {
        return m_CollectionElements.ParseCollectionElement(attributes);
    }
    bool ParseForEachElement(const Containers::IConstNamedAttributes& attributes)
    {
        return m_CollectionElements.ParseForEachElement(attributes);
    }
    bool SetForEachItemFactory(ISkinCollectionItemFactory* factory)
    {
        return m_CollectionElements.SetForEachItemFactory(factory);
    }
    // The collections made since the last FinishModel, in element order (not owned: they belong to the model).
    const std::vector<CSkinCollectionBase*>& GetCollections() const { return m_CollectionElements.GetCollections(); }

    // The dictionary in which the deferred commands look ids up, and the id sets, of the target model or the model.
    ISkinDynamicObjectsDictionary& GetObjectsDictionary() const { return *m_pObjectsDictionary; }
    ISkinModelExposure& GetRequiredIds() const { return *m_pRequiredIds; }
    ISkinModelExposure& GetExposedIds() const { return *m_pExposedIds; }
    ISkinModel& GetModel() const { return *m_pModel; }
    ISkinModel* GetTargetModel() const { return m_pTargetModel; }
    // The log given at construction, or null.
    Core::IMessageLog* GetMessageLog() const { return m_pLog; }
    // The parser whose element handlers the factory registers.
    CSkinParser& GetParser() const { return *m_pParser; }

    // The attribute readers shared by the element handlers (see CModelElementContext).
    void AddIdList(const char* list, ISkinModelExposure* set = nullptr) { m_Context.AddIdList(list, set); }
    bool ParseLinkEnds(const Containers::IConstNamedAttributes& attributes, const char*& from, const char*& to)
    {
        return m_Context.ParseLinkEnds(attributes, from, to);
    }
    bool ParseConnectionEnds(const Containers::IConstNamedAttributes& attributes, const char*& id1, const char*& id2)
    {
        return m_Context.ParseConnectionEnds(attributes, id1, id2);
    }
    void ParsePersistentAndExposed(const Containers::IConstNamedAttributes& attributes, const char* id)
    {
        m_Context.ParsePersistentAndExposed(attributes, id);
    }
    template <class Info>
    void ParseNameAndComment(const Containers::IConstNamedAttributes& attributes, Info& info, const char* prefix = "")
    {
        CModelElementContext::ParseNameAndComment(attributes, info, prefix);
    }
    bool ParseEnabledAttribute(const Containers::IConstNamedAttributes& attributes, Core::IEnable& object,
                               const char* prefix = "")
    {
        return m_Context.ParseEnabledAttribute(attributes, object, prefix);
    }
    bool ParseReverseAttribute(const Containers::IConstNamedAttributes& attributes, DataModel::IReverse& object,
                               const char* prefix = "")
    {
        return m_Context.ParseReverseAttribute(attributes, object, prefix);
    }
    bool ParseRefreshTimeAttribute(const Containers::IConstNamedAttributes& attributes, Core::IRefreshTime& object,
                                   const char* name = "refresh_time_ms")
    {
        return m_Context.ParseRefreshTimeAttribute(attributes, object, name);
    }
    bool ParseValueFormat(const Containers::IConstNamedAttributes& attributes,
                          DataModel::Objects::CParamValueToText& valueToText)
    {
        return m_Context.ParseValueFormat(attributes, valueToText);
    }
    bool ParseParamInfoAttributes(const Containers::IConstNamedAttributes& attributes,
                                  DataModel::Objects::IParamInfo& info, const char* prefix = "")
    {
        return m_Context.ParseParamInfoAttributes(attributes, info, prefix);
    }
    static bool IsQuotedText(const char* text) { return CModelElementContext::IsQuotedText(text); }
    template <class F>
    bool RequireFormulaParameters(const char* id, const Math::TIParametrizedFunction<F>* function)
    {
        return m_Context.RequireFormulaParameters(id, function);
    }
    static Graphics::MuxFunction GetParamMuxFunction(const Containers::IConstNamedAttributes& attributes)
    {
        return CLinkElementsParser::GetParamMuxFunction(attributes);
    }
    static Math::TNFunctionsAggregate<Math::IFunction>* GetCurveMuxOperation(
        const Containers::IConstNamedAttributes& attributes)
    {
        return CLinkElementsParser::GetCurveMuxOperation(attributes);
    }

private:
    // Registers one begin handler of an element parser with the parser.
    template <class P>
    void AddElementHandler(const char* name, P& parser, bool (P::*handler)(const Containers::IConstNamedAttributes&));
    template <class P>
    void AddElementEndHandler(const char* name, P& parser, bool (P::*handler)());

    // The passes.
    bool RunPreParsePass(const char* path, const char* text);
    bool RunParsePass(const char* path, const char* text);
    bool ParseSource(const char* path, const char* text);
    void Log(int type, const char* text);

    // FinishModel's steps.
    bool GiveObjectsToTarget();
    bool PreCompileCollections();
    void RemoveTemplateItems();
    bool RunConnectCommands(std::vector<CConnectCommand*>& commands, bool keep);
    bool PreCompileScriptModel();
    void StoreObjectsInformation();
    void DeleteCommands();

    // MODEL.
    void ApplyModelRefreshTimes(const Containers::IConstNamedAttributes& attributes);
    bool AddAliveParam();

    std::vector<CConnectCommand*> m_PreLinkCommands;
    std::vector<Core::ICommand*> m_CollectionCountCommands;
    std::vector<CConnectCommand*> m_LinkCommands;
    std::vector<CConnectCommand*> m_ExecutedLinks;
    CSkinModelExposure m_PersistentIds;
    Core::IMessageLog* m_pLog;
    CSkinParser* m_pParser;
    ISkinModel* m_pModel;
    ISkinModel* m_pTargetModel;
    IAppScriptEngineFactory* m_pScriptEngineFactory;
    IAppScriptEngine* m_pScriptEngine;
    ISkinDynamicObjectsDictionary* m_pObjectsDictionary;
    ISkinModelExposure* m_pRequiredIds;
    ISkinModelExposure* m_pExposedIds;
    bool m_PreParsed;
    Containers::CNamedAttributes m_Variables;
    std::vector<std::string> m_ScriptFolders;
    bool m_EnableAtFinish;
    ISkinUI* m_pSkinUI;
    // The element parsers and the context they share; the action parser owns the registered action types.
    CModelElementContext m_Context;
    CValueElementsParser m_Values;
    CLinkElementsParser m_Links;
    CActionElementsParser m_Actions;
    CCollectionElementsParser m_CollectionElements;
    CGroupElementsParser m_Groups;
};

} // namespace AppEngine
} // namespace Zolva
