#pragma once

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Graphics/Functions/MuxFunctions.h"
#include "Zolva/SkinEngine/Factory/CConnectCommand.h"
#include "Zolva/SkinEngine/Objects/CSkinModelExposure.h"

#include <boost/unordered_map.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Zolva {
namespace Containers {
class IConstNamedAttributes;
}
namespace System {
class ITimerProvider;
}
namespace Core {
class IEnable;
class IMessageLog;
class IRefreshTime;
} // namespace Core
namespace DataModel {
class IReverse;
namespace Objects {
class CCaptureSurfaceFromCurveOverTime;
class CCurveFromParamOverTime;
class CParamInfo;
class CParamValueToText;
class IParamInfo;
} // namespace Objects
} // namespace DataModel
namespace Math {
class IFunction;
template <class I>
class TIParametrizedFunction;
template <class I>
class TNFunctionsAggregate;
} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

class CCustomActionParser;
class CForEachSkinCollection;
class CSkinCollection;
class ICustomActionFactory;
class CSkinCollectionBase;
class CSkinParser;
class IAppScriptEngine;
class ISkinCollectionItemFactory;
class IAppScriptEngineFactory;
class ISkinDynamicObjectsDictionary;
class ISkinModel;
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
// The factory owns its queued commands and its persistent-id set; the model, the target, the parser and the log
// are not owned and must outlive it. Messages go to the log as Error, Warning or Info, level 0; nothing is thrown.
// A factory is used by one thread, the one that loads the description, and takes no lock.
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
    bool IsScriptFileAllowed(const char* path, Core::CCharString& canonical) const;
    // The engine of this load: made at the first call when there is a factory and no target model, then handed to
    // the model as an owned connection; null otherwise (an item's model never gets one).
    IAppScriptEngine* GetScriptEngine();

    // The action types an ACTION element may name besides "Script". Registering hands the factory the log first;
    // an empty or null name, or one already registered, is refused (false): the first registration stays and a
    // refused factory is deleted when it was given owned. Removing deletes the entry, and its factory when owned;
    // false when the name is not registered.
    bool AddCustomActionFactory(const char* typeName, ICustomActionFactory* factory, bool owned);
    bool RemoveCustomActionFactory(const char* typeName);
    // The entry registered under the exact name, or null.
    CCustomActionParser* FindCustomActionParser(const char* typeName) const;

    // Reads a whole file into a new zero-terminated buffer. False, with "Failed to open file '<path>'" or "Failed
    // to load file '<path>'" (Error) in the log, when it cannot be opened or read; the buffer is then empty. An empty
    // file gives the empty text.
    static bool ReadScriptFile(const char* path, std::unique_ptr<char[]>& buffer, Core::IMessageLog* log);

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
    static const char* GetFormatVersion() { return "2.0"; }

    // The deferred connections, run by FinishModel in list order: the pre-link list ("Pre-Linking objects ..."),
    // the collection-count list ("Setting up collections count...", skipped for a template item) and the link list
    // ("Linking objects..."). The factory owns what it is given; a null command is ignored. A command that queues
    // another one while its list runs does not extend that run: the new command waits for the next FinishModel, and
    // the "Cleaning..." step of the running one deletes it unrun.
    void AddPreLinkCommand(CConnectCommand* command);
    void AddCollectionCountCommand(Core::ICommand* command);
    void AddLinkCommand(CConnectCommand* command);
    // The link commands that FinishModel ran, each still knowing its target and the id it bound, listed until the
    // factory goes or ReleaseExecutedLinks. The model keeps the commands themselves (CSkinModelBindings, adopted by
    // the model) and releases each one's end when its id leaves the dictionary; so the commands, and the targets
    // and objects they name, are valid only while the model holds them.
    const std::vector<CConnectCommand*>& GetExecutedLinks() const { return m_ExecutedLinks; }
    // Forgets the list (the model keeps the commands).
    void ReleaseExecutedLinks();

    // The collection elements. A COLLECTION or FOREACH begin makes its collection the pending one of its kind (and
    // clears the other kind); the end handlers of a model file, or the skin builder with the item factory it made
    // for a skin file, hand the item factory (owned) to the pending collection and clear it. Without a pending
    // collection the item factory is deleted. Both answer true.
    bool SetCollectionItemFactory(ISkinCollectionItemFactory* factory);
    // The begin handlers of COLLECTION and FOREACH in the parse pass: they make the pending collection and start
    // recording the element's content in the parser (the skin builder calls them from its own handlers).
    bool ParseCollectionElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseForEachElement(const Containers::IConstNamedAttributes& attributes);
    bool SetForEachItemFactory(ISkinCollectionItemFactory* factory);
    // The collections made since the last FinishModel, in element order (not owned: they belong to the model).
    const std::vector<CSkinCollectionBase*>& GetCollections() const { return m_Collections; }

    // The dictionary in which the deferred commands look ids up, and the id sets, of the target model or the model.
    ISkinDynamicObjectsDictionary& GetObjectsDictionary() const { return *m_pObjectsDictionary; }
    ISkinModelExposure& GetRequiredIds() const { return *m_pRequiredIds; }
    ISkinModelExposure& GetExposedIds() const { return *m_pExposedIds; }
    ISkinModel& GetModel() const { return *m_pModel; }
    ISkinModel* GetTargetModel() const { return m_pTargetModel; }
    // The log given at construction, or null.
    Core::IMessageLog* GetMessageLog() const { return m_pLog; }

    // The attribute readers shared by the element handlers.
    //
    // Cuts the text at every ';' and adds each piece, empty pieces included, to the set (null: the required ids).
    // An empty or null text adds nothing.
    void AddIdList(const char* list, ISkinModelExposure* set = nullptr);
    // "from" and "to" (or "id1" and "id2"): false, with the missing-attribute error, when one is absent or empty.
    bool ParseLinkEnds(const Containers::IConstNamedAttributes& attributes, const char*& from, const char*& to);
    bool ParseConnectionEnds(const Containers::IConstNamedAttributes& attributes, const char*& id1,
                             const char*& id2);
    // "persistent" = "true" adds the id to the persistent ids, "exposed" = "true" to the exposed ids.
    void ParsePersistentAndExposed(const Containers::IConstNamedAttributes& attributes, const char* id);
    // The object's name and comment from prefix + "name" and prefix + "comment" (absent: null).
    template <class Info>
    void ParseNameAndComment(const Containers::IConstNamedAttributes& attributes, Info& info,
                             const char* prefix = "");
    // Enables the object unless prefix + "enabled" is "false"; publishes id.<prefix>enabled when required.
    bool ParseEnabledAttribute(const Containers::IConstNamedAttributes& attributes, Core::IEnable& object,
                               const char* prefix = "");
    // Reverses the object when prefix + "reverse" is "true"; publishes id.<prefix>reverse when required.
    bool ParseReverseAttribute(const Containers::IConstNamedAttributes& attributes, DataModel::IReverse& object,
                               const char* prefix = "");
    // The object's refresh time from the integer attribute (default: its current one); publishes id.<name> when
    // required.
    bool ParseRefreshTimeAttribute(const Containers::IConstNamedAttributes& attributes, Core::IRefreshTime& object,
                                   const char* name = "refresh_time_ms");
    // The number format, text template and number settings of a converter; always true.
    bool ParseValueFormat(const Containers::IConstNamedAttributes& attributes,
                          DataModel::Objects::CParamValueToText& valueToText);
    // Fills a parameter descriptor (a parameter's, or an axis of a curve or surface with the prefix "x_", "y_" or
    // "z_") from prefix + "type", "max", "min", "default", "unit", "name", "comment", "enum_values" and
    // "case_sensitive" and the unprefixed value-format attributes. The descriptor shows its values through an
    // enumeration-values string that the model keeps (published as id.<prefix>enum_values when required); an
    // enumeration's list sets the maximum to minimum + the number of items - 1. False when publishing failed.
    bool ParseParamInfoAttributes(const Containers::IConstNamedAttributes& attributes,
                                  DataModel::Objects::IParamInfo& info, const char* prefix = "");
    // A text of at least two characters between single quotes is a literal, not an id.
    static bool IsQuotedText(const char* text);

    // Adds every name the formula uses to the required ids; a null function (a formula that did not parse) logs
    // "<id>: cannot create object (invalid formula)" and answers false. F is IConstant, IFunction or
    // IBinaryFunction.
    template <class F>
    bool RequireFormulaParameters(const char* id, const Math::TIParametrizedFunction<F>* function);

    // The combining function of a PARAM_MULTI_LINK named by "mux_function" (absent or unknown: the mean).
    static Graphics::MuxFunction GetParamMuxFunction(const Containers::IConstNamedAttributes& attributes);
    // The combining operation of a CURVE_MULTI_LINK named by "mux_function": a new sum ("+"), difference ("-"),
    // product ("*") or quotient ("/"), owned by the caller; null for any other text or none.
    static Math::TNFunctionsAggregate<Math::IFunction>* GetCurveMuxOperation(
        const Containers::IConstNamedAttributes& attributes);

private:
    typedef bool (CSkinModelFactory::*ElementHandler)(const Containers::IConstNamedAttributes&);

    // The passes.
    bool RunPreParsePass(const char* path, const char* text);
    bool RunParsePass(const char* path, const char* text);
    bool ParseSource(const char* path, const char* text);
    void AddElementHandler(const char* name, ElementHandler handler);
    void Log(int type, const char* text);
    void LogElementMessage(int type, const char* suffix);
    bool ParseEnds(const Containers::IConstNamedAttributes& attributes, const char* first, const char* second,
                   const char* kind, const char*& firstValue, const char*& secondValue);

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

    // The value elements of the parse pass.
    bool ParseParamElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseFormulaParamElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseParamAnimatorElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseCurveElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseFormulaCurveElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseCurveFromParamOverTimeElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseCurveValueParamElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseSurfaceElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseFormulaSurfaceElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseSurfaceFromCurveOverTimeElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseSurfaceValueParamElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseStringElement(const Containers::IConstNamedAttributes& attributes);
    bool ParsePropertyElement(const Containers::IConstNamedAttributes& attributes);
    // The common start of the value handlers: false with the message when the id is empty, otherwise true with
    // `create` telling whether the id is required.
    bool ParseValueElementId(const Containers::IConstNamedAttributes& attributes, const char* emptyIdMessage,
                             const char*& id, bool& create);
    // The model's timer provider; null, with the message, when the model has none.
    System::ITimerProvider* GetValueElementTimers(const char* kind);
    // The history objects over time: duration, refresh time, name, comment and paused state; registration, the
    // link of the source and the id.paused parameter.
    bool RegisterHistory(const char* id, DataModel::Objects::CCurveFromParamOverTime* history);
    bool RegisterHistory(const char* id, DataModel::Objects::CCaptureSurfaceFromCurveOverTime* history);
    template <class O, class S, class PausedParam>
    bool ParseHistoryElement(const Containers::IConstNamedAttributes& attributes, const char* id, O* history,
                             const char* sourceAttribute);
    // Gives a formula object the model's log, then queues one link command per value, curve and surface name of
    // its formula, in that order; a binding that would close a cycle among formula objects is refused with a
    // message naming the id.
    template <class O>
    void QueueFormulaConnections(O& object, const char* id);

    // The link elements of the parse pass. A link has no id of its own and is created whatever the required ids
    // hold; its ends are deferred connections, "from" before "to".
    bool ParseParamLinkElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseParamToStringLinkElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseParamMultiLinkElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseParamConnectionElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseCurveLinkElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseSurfaceLinkElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseCurveMultiLinkElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseStringLinkElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseStringMultiLinkElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseParamAnimatedLinkElement(const Containers::IConstNamedAttributes& attributes);
    bool ParsePropertyLinkElement(const Containers::IConstNamedAttributes& attributes);
    // The shape of CURVE_LINK, SURFACE_LINK, STRING_LINK and PROPERTY_LINK over the link class L.
    template <class L>
    bool ParseSingleLinkElement(const Containers::IConstNamedAttributes& attributes);
    // Hands a new single link to the model (owned, pausable) and queues its input, then its output.
    template <class L>
    L& AddSingleLink(L* link, const char* from, const char* to);
    // The common step of the multi-links: the modify-only flag, the ends (one command per list piece, empty pieces
    // included) and the enabled attribute; false when an end is missing (nothing is queued then).
    template <class L>
    bool QueueMultiLinkConnections(const Containers::IConstNamedAttributes& attributes, L& link);
    // The mapping formula of a parameter link or multi-link: a new function of "formula" (over "variable", default
    // "x") for the caller, or null without "formula" (the link then takes the response curve of "response_curve").
    // False, with the message, for a formula that does not parse (the link keeps its mapping).
    bool ParseLinkFormula(const Containers::IConstNamedAttributes& attributes, const Math::IFunction*& function);
    // Publishes id.mode, the diff mode of a parameter link or connection, when "id" is present and id.mode is
    // required; true otherwise.
    template <class Param, class L>
    bool ParseLinkModeParam(const Containers::IConstNamedAttributes& attributes, L& link);
    // A two-state property parameter's descriptor: boolean 0..1, default the current state, the texts of its two
    // states.
    static void SetFlagParamDescriptor(DataModel::Objects::CParamInfo& info, bool current, const char* texts);
    // Registers the property parameter of an object under paramId, owned and required as the model's required
    // ids say. A refused parameter is disconnected at once: the model deletes it with its other objects, and the
    // object (and its events) may be gone by then.
    template <class Param>
    bool AddPropertyParam(const char* paramId, Param* param);

    // The action, trigger and timer elements (CSkinModelFactoryActions.cpp).
    bool ParseFunctionInvokeActionElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseActionElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseScriptActionElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseActionTriggerElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseTimerElement(const Containers::IConstNamedAttributes& attributes);
    bool PreParseActionElement(const Containers::IConstNamedAttributes& attributes);
    // Logs type + ": unkown action type" (a null type gives the text from the colon on).
    void LogUnknownActionType(const char* type);

    // The persistence, exposure, group and script elements (CSkinModelFactoryGroupsAndScripts.cpp).
    bool ParsePersistentElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseExposedObjectsElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseGroupElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseScriptElement(const Containers::IConstNamedAttributes& attributes);

    // COLLECTION and FOREACH, in both passes (CSkinModelFactoryCollections.cpp).
    bool ParseCollectionEnd();
    bool ParseForEachEnd();
    bool PreParseCollectionElement(const Containers::IConstNamedAttributes& attributes);
    bool PreParseCollectionEnd();
    bool PreParseForEachEnd();
    // Replays the content recorded by the pre-parse begin once, with every item's name as a pattern.
    bool PreParseRecordedContent(bool forEach);
    // The item factory of the recorded content (null without a recording).
    ISkinCollectionItemFactory* CreateModelItemFactory();
    void RegisterCollectionHandlers();
    void RegisterCollectionPreParseHandlers();

    // The pre-parse handlers.
    bool PreParseLink(const Containers::IConstNamedAttributes& attributes);
    bool PreParseMultiLink(const Containers::IConstNamedAttributes& attributes);
    bool PreParseConnection(const Containers::IConstNamedAttributes& attributes);
    bool PreParseMarkedObject(const Containers::IConstNamedAttributes& attributes);
    bool PreParseFunctionInvokeAction(const Containers::IConstNamedAttributes& attributes);
    bool PreParseActionTrigger(const Containers::IConstNamedAttributes& attributes);
    bool PreParseParamSource(const Containers::IConstNamedAttributes& attributes);
    bool PreParseCurveValueParam(const Containers::IConstNamedAttributes& attributes);
    bool PreParseCurveSource(const Containers::IConstNamedAttributes& attributes);
    bool PreParseSurfaceValueParam(const Containers::IConstNamedAttributes& attributes);
    bool PreParseFormulaParam(const Containers::IConstNamedAttributes& attributes);
    bool PreParseFormulaCurve(const Containers::IConstNamedAttributes& attributes);
    bool PreParseFormulaSurface(const Containers::IConstNamedAttributes& attributes);
    bool PreParseObjectLists(const Containers::IConstNamedAttributes& attributes);
    bool PreParseGroup(const Containers::IConstNamedAttributes& attributes);
    bool PreParseRequires(const Containers::IConstNamedAttributes& attributes);
    // "id" when the element is marked persistent or exposed.
    void RequireIdWhenMarked(const Containers::IConstNamedAttributes& attributes);

    std::vector<CConnectCommand*> m_PreLinkCommands;
    std::vector<Core::ICommand*> m_CollectionCountCommands;
    std::vector<CConnectCommand*> m_LinkCommands;
    std::vector<CConnectCommand*> m_ExecutedLinks;
    std::vector<CSkinCollectionBase*> m_Collections;
    CSkinCollection* m_pPendingCollection;
    CForEachSkinCollection* m_pPendingForEach;
    // The attributes of the collection elements whose content the pre-parse pass is recording.
    std::vector<std::unique_ptr<Containers::CNamedAttributes>> m_PreParseCollections;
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
    // How often each script file was loaded with "preprocess" since the last Reset.
    std::map<Core::CCharString, int> m_ScriptInstanceCounts;
    std::vector<std::string> m_ScriptFolders;
    // The names of the registered action types hash with 32-bit FNV-1a over their bytes.
    struct SCustomActionNameHash
    {
        std::size_t operator()(const std::string& name) const;
    };
    boost::unordered_map<std::string, std::unique_ptr<CCustomActionParser>, SCustomActionNameHash>
        m_CustomActionParsers;
    bool m_EnableAtFinish;
    ISkinUI* m_pSkinUI;
};

template <class Info>
void CSkinModelFactory::ParseNameAndComment(const Containers::IConstNamedAttributes& attributes, Info& info,
                                            const char* prefix)
{
    Core::CCharString name(prefix);
    name.Append("name");
    Core::CCharString comment(prefix);
    comment.Append("comment");
    info.SetName(attributes.GetValue(name.GetString()));
    info.SetComment(attributes.GetValue(comment.GetString()));
}

} // namespace AppEngine
} // namespace Zolva
