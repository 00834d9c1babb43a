/*
 * Builds a model from markup in up to two passes of one parser: a pre-parse pass that gathers the
 * ids the model needs, then a parse pass whose handlers make objects and queue deferred commands.
 * The end of the MODEL element calls FinishModel, which works through the queues in a fixed order:
 * pre-links, collection counts, links, and after them the scripts. With a target model, the id
 * sets and the lookup dictionary are the target's, and the objects made are given to it before any
 * command runs. Reset then drops what belonged to that load, so the factory can load again.
 */
#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"

#include "Zolva/DataModel/CChangeChainStep.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Core/Commands/TArgReturnCommand.h"
#include "Zolva/Core/Core/Commands/TReturnCommand.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/DataModel/Objects/ValueTexts/CEnumToText.h"
#include "Zolva/SkinEngine/Actions/CCustomActionParser.h"
#include "Zolva/SkinEngine/Collections/CSkinCollectionBase.h"
#include "Zolva/SkinEngine/Factory/CSkinModelBindings.h"
#include "Zolva/SkinEngine/Factory/ModelPropertyParams.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Objects/CDynamicObjectsDictionary.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"
#include "Zolva/SkinEngine/Script/AppScriptEngineFactoryRegistry.h"
#include "Zolva/SkinEngine/Script/IAppScriptEngine.h"
#include "Zolva/SkinEngine/Script/IAppScriptEngineFactory.h"

#include <charconv>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

namespace Zolva {
namespace AppEngine {

using Containers::IConstNamedAttributes;
using Core::IMessageLog;

namespace {

// The largest finite double as "%f" prints it: every integer digit and six decimals, whatever the locale.
std::string FactoryParamMaxText()
{
    // The largest double has 309 integer digits; with the point and six decimals that makes 316
    // characters, so 400 are enough and the conversion cannot run out of room. std::to_chars
    // writes no terminating zero, which is why the string is built from the written range.
    char buffer[400];
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof(buffer),
                                                       std::numeric_limits<double>::max(), std::chars_format::fixed,
                                                       6);
    return std::string(buffer, written.ptr);
}

// Calls visit(id, object) for every entry of a dictionary, in the dictionary's order. The visitor must not change
// that dictionary; the id is the dictionary's own copy.
template <class Visitor>
void ForEachFactoryDictionaryEntry(ISkinDynamicObjectsDictionary& dictionary, Visitor visit)
{
    // The two iterators are walked in step: an id is paired with its object only because both come
    // from the same dictionary and follow the same order. The walk stops at the end of whichever
    // is shorter.
    std::unique_ptr<Containers::IConstValueIterator<const char*>> ids(dictionary.GetIds());
    std::unique_ptr<Containers::IIterator<Runtime::IDynamicObject>> objects(dictionary.GetObjects());
    for (ids->MoveToFirst(), objects->MoveToFirst(); !ids->IsAtEnd() && !objects->IsAtEnd();
         ids->MoveToNext(), objects->MoveToNext())
        visit(ids->GetCurrent(), objects->GetCurrent());
}

} // namespace

// The log, parser and model are borrowed: the factory never deletes them, so they must outlive it.
// The element parsers reach the factory through m_Context, which is why they are constructed from
// it after it.
CSkinModelFactory::CSkinModelFactory(IMessageLog* log, CSkinParser& parser, ISkinModel& model,
                                     ISkinModel* targetModel)
    : m_pLog(log), m_pParser(&parser), m_pModel(&model),
      m_pTargetModel(nullptr),
      m_pScriptEngineFactory(GetAppScriptEngineFactory()), m_pScriptEngine(nullptr), m_pObjectsDictionary(nullptr),
      m_pRequiredIds(nullptr), m_pExposedIds(nullptr), m_PreParsed(false), m_EnableAtFinish(true),
      m_pSkinUI(nullptr), m_Context(*this), m_Values(m_Context), m_Links(m_Context), m_Actions(m_Context),
      m_CollectionElements(m_Context), m_Groups(m_Context)
{
    // Fills the cached dictionary and id sets, null up to here, before a handler can be called
    // that needs them.
    SetSkinModel(targetModel);
    // Kept among the factory's variables rather than set on the parser, because
    // ExportVariablesToParser copies them again for each pass.
    m_Variables.SetValue("_PARAM_MAX_", FactoryParamMaxText().c_str());
    RegisterElementHandlers();
}

CSkinModelFactory::~CSkinModelFactory()
{
    // Deletes the commands that never ran; those that did run belong to the model's bindings and
    // are only forgotten.
    Reset();
    ReleaseExecutedLinks();
}

// Points the dictionary and both id sets at the target, or back at the factory's own model when
// the target is null. The pointers are cached, so a change of target has to come through here.
// Objects are still made in m_pModel; only lookups and id marks move.
void CSkinModelFactory::SetSkinModel(ISkinModel* targetModel)
{
    m_pTargetModel = targetModel;
    ISkinModel& cached = targetModel ? *targetModel : *m_pModel;
    m_pObjectsDictionary = &cached.GetAllObjects();
    m_pRequiredIds = &cached.GetRequiredIds();
    m_pExposedIds = &cached.GetExposedIds();
}

// Makes the engine on first use, and only when there is a registered engine factory and no target
// model; otherwise the answer is the current pointer, which may be null, so callers must check it.
// A new engine is registered with the model as a connection, and this factory does not delete it.
IAppScriptEngine* CSkinModelFactory::GetScriptEngine()
{
    if (m_pScriptEngine || !m_pScriptEngineFactory || m_pTargetModel)
        return m_pScriptEngine;
    m_pScriptEngine = m_pScriptEngineFactory->Create();
    if (m_pScriptEngine)
        m_pModel->AddConnection(m_pScriptEngine, true);
    return m_pScriptEngine;
}

// Wraps a member function in a command and hands it to the parser under the element's name. The
// command holds only the address of the object it calls, so that object must live as long as the
// registration; here it is the factory or one of its members.
template <class P>
void CSkinModelFactory::AddElementHandler(const char* name, P& parser,
                                          bool (P::*handler)(const IConstNamedAttributes&))
{
    m_pParser->AddElementHandler(name,
                                 new Core::TArgReturnCommand<P, bool, const IConstNamedAttributes&>(&parser, handler));
}

template <class P>
void CSkinModelFactory::AddElementEndHandler(const char* name, P& parser, bool (P::*handler)())
{
    m_pParser->AddElementEndHandler(name, new Core::TReturnCommand<P, bool>(&parser, handler));
}

// Registers the handlers of the parse pass. They are set once in the constructor and again in
// RunParsePass, because the parser's Reset comes before and the pre-parse pass uses another set
// for the same element names.
void CSkinModelFactory::RegisterElementHandlers()
{
    AddElementHandler("MODEL", *this, &CSkinModelFactory::OnModelElement);
    AddElementHandler("PARAM_LINK", m_Links, &CLinkElementsParser::ParseParamLinkElement);
    AddElementHandler("PARAM_TO_STRING_LINK", m_Links, &CLinkElementsParser::ParseParamToStringLinkElement);
    AddElementHandler("PARAM_MULTI_LINK", m_Links, &CLinkElementsParser::ParseParamMultiLinkElement);
    AddElementHandler("PARAM_CONNECTION", m_Links, &CLinkElementsParser::ParseParamConnectionElement);
    AddElementHandler("CURVE_LINK", m_Links, &CLinkElementsParser::ParseCurveLinkElement);
    AddElementHandler("SURFACE_LINK", m_Links, &CLinkElementsParser::ParseSurfaceLinkElement);
    AddElementHandler("CURVE_MULTI_LINK", m_Links, &CLinkElementsParser::ParseCurveMultiLinkElement);
    AddElementHandler("STRING_LINK", m_Links, &CLinkElementsParser::ParseStringLinkElement);
    AddElementHandler("STRING_MULTI_LINK", m_Links, &CLinkElementsParser::ParseStringMultiLinkElement);
    AddElementHandler("PARAM_ANIMATED_LINK", m_Links, &CLinkElementsParser::ParseParamAnimatedLinkElement);
    AddElementHandler("PROPERTY_LINK", m_Links, &CLinkElementsParser::ParsePropertyLinkElement);
    AddElementHandler("PARAM", m_Values, &CValueElementsParser::ParseParamElement);
    AddElementHandler("FORMULA_PARAM", m_Values, &CValueElementsParser::ParseFormulaParamElement);
    AddElementHandler("PARAM_ANIMATOR", m_Values, &CValueElementsParser::ParseParamAnimatorElement);
    AddElementHandler("CURVE", m_Values, &CValueElementsParser::ParseCurveElement);
    AddElementHandler("FORMULA_CURVE", m_Values, &CValueElementsParser::ParseFormulaCurveElement);
    AddElementHandler("CURVE_FROM_PARAM_OVER_TIME", m_Values,
                      &CValueElementsParser::ParseCurveFromParamOverTimeElement);
    AddElementHandler("CURVE_VALUE_PARAM", m_Values, &CValueElementsParser::ParseCurveValueParamElement);
    AddElementHandler("SURFACE", m_Values, &CValueElementsParser::ParseSurfaceElement);
    AddElementHandler("FORMULA_SURFACE", m_Values, &CValueElementsParser::ParseFormulaSurfaceElement);
    AddElementHandler("SURFACE_FROM_CURVE_OVER_TIME", m_Values,
                      &CValueElementsParser::ParseSurfaceFromCurveOverTimeElement);
    AddElementHandler("SURFACE_VALUE_PARAM", m_Values, &CValueElementsParser::ParseSurfaceValueParamElement);
    AddElementHandler("STRING", m_Values, &CValueElementsParser::ParseStringElement);
    AddElementHandler("FUNCTION_INVOKE_ACTION", m_Actions, &CActionElementsParser::ParseFunctionInvokeActionElement);
    AddElementHandler("ACTION", m_Actions, &CActionElementsParser::ParseActionElement);
    AddElementHandler("ACTION_TRIGGER", m_Actions, &CActionElementsParser::ParseActionTriggerElement);
    AddElementHandler("TIMER", m_Actions, &CActionElementsParser::ParseTimerElement);
    AddElementHandler("PROPERTY", m_Values, &CValueElementsParser::ParsePropertyElement);
    AddElementHandler("PERSISTENT_PARAMS", m_Groups, &CGroupElementsParser::ParsePersistentElement);
    AddElementHandler("PERSISTENT_OBJECTS", m_Groups, &CGroupElementsParser::ParsePersistentElement);
    AddElementHandler("EXPOSED_OBJECTS", m_Groups, &CGroupElementsParser::ParseExposedObjectsElement);
    AddElementHandler("COLLECTION", m_CollectionElements, &CCollectionElementsParser::ParseCollectionElement);
    AddElementHandler("FOREACH", m_CollectionElements, &CCollectionElementsParser::ParseForEachElement);
    // Collections need a call at their end tag as well as at their start. Apart from MODEL, they
    // are the only elements here that have one.
    AddElementEndHandler("COLLECTION", m_CollectionElements, &CCollectionElementsParser::ParseCollectionEnd);
    AddElementEndHandler("FOREACH", m_CollectionElements, &CCollectionElementsParser::ParseForEachEnd);
    AddElementHandler("GROUP", m_Groups, &CGroupElementsParser::ParseGroupElement);
    AddElementHandler("SCRIPT", m_Groups, &CGroupElementsParser::ParseScriptElement);
    // This handler is what finishes the load: without it the queued commands would never run and
    // the model would not be enabled.
    AddElementEndHandler("MODEL", *this, &CSkinModelFactory::OnModelEnd);
}

// Registers the handlers that gather required ids. It relies on the parser's Reset having dropped
// the other set: MODEL gets no handler here, so this pass neither applies model attributes nor
// calls FinishModel, whose Reset would clear m_PreParsed. An element added to
// RegisterElementHandlers that refers to other objects needs an entry here too, or the ids it uses
// are not gathered.
void CSkinModelFactory::RegisterPreParseHandlers()
{
    for (const char* name : {"PARAM_LINK", "PARAM_TO_STRING_LINK", "CURVE_LINK", "SURFACE_LINK", "STRING_LINK",
                             "PARAM_ANIMATED_LINK", "PROPERTY_LINK"})
        AddElementHandler(name, m_Links, &CLinkElementsParser::PreParseLink);
    for (const char* name : {"PARAM_MULTI_LINK", "CURVE_MULTI_LINK", "STRING_MULTI_LINK"})
        AddElementHandler(name, m_Links, &CLinkElementsParser::PreParseMultiLink);
    AddElementHandler("PARAM_CONNECTION", m_Links, &CLinkElementsParser::PreParseConnection);
    for (const char* name : {"PARAM", "CURVE", "SURFACE", "STRING", "PROPERTY"})
        AddElementHandler(name, m_Values, &CValueElementsParser::PreParseMarkedObject);
    AddElementHandler("FORMULA_PARAM", m_Values, &CValueElementsParser::PreParseFormulaParam);
    AddElementHandler("PARAM_ANIMATOR", m_Values, &CValueElementsParser::PreParseParamSource);
    AddElementHandler("FORMULA_CURVE", m_Values, &CValueElementsParser::PreParseFormulaCurve);
    AddElementHandler("CURVE_FROM_PARAM_OVER_TIME", m_Values, &CValueElementsParser::PreParseParamSource);
    AddElementHandler("CURVE_VALUE_PARAM", m_Values, &CValueElementsParser::PreParseCurveValueParam);
    AddElementHandler("FORMULA_SURFACE", m_Values, &CValueElementsParser::PreParseFormulaSurface);
    AddElementHandler("SURFACE_FROM_CURVE_OVER_TIME", m_Values, &CValueElementsParser::PreParseCurveSource);
    AddElementHandler("SURFACE_VALUE_PARAM", m_Values, &CValueElementsParser::PreParseSurfaceValueParam);
    AddElementHandler("FUNCTION_INVOKE_ACTION", m_Actions, &CActionElementsParser::PreParseFunctionInvokeAction);
    AddElementHandler("ACTION", m_Actions, &CActionElementsParser::PreParseActionElement);
    AddElementHandler("ACTION_TRIGGER", m_Actions, &CActionElementsParser::PreParseActionTrigger);
    for (const char* name : {"PERSISTENT_PARAMS", "PERSISTENT_OBJECTS", "EXPOSED_OBJECTS"})
        AddElementHandler(name, m_Groups, &CGroupElementsParser::PreParseObjectLists);
    AddElementHandler("GROUP", m_Groups, &CGroupElementsParser::PreParseGroup);
    AddElementHandler("SCRIPT", m_Groups, &CGroupElementsParser::PreParseRequires);
    AddElementHandler("COLLECTION", m_CollectionElements, &CCollectionElementsParser::PreParseCollectionElement);
    AddElementHandler("FOREACH", m_CollectionElements, &CCollectionElementsParser::PreParseCollectionElement);
    AddElementEndHandler("COLLECTION", m_CollectionElements, &CCollectionElementsParser::PreParseCollectionEnd);
    AddElementEndHandler("FOREACH", m_CollectionElements, &CCollectionElementsParser::PreParseForEachEnd);
}

// Must follow the parser's Reset and precede the parsing, so that the markup of either pass sees
// the same variables. Names and values are paired by position, as both iterators come from one
// container.
void CSkinModelFactory::ExportVariablesToParser()
{
    std::unique_ptr<Containers::IConstValueIterator<const char*>> names(m_Variables.CreateNamesIterator());
    std::unique_ptr<Containers::IConstValueIterator<const char*>> values(m_Variables.CreateValuesIterator());
    for (names->MoveToFirst(), values->MoveToFirst(); !names->IsAtEnd() && !values->IsAtEnd();
         names->MoveToNext(), values->MoveToNext())
        m_pParser->SetVariable(names->GetCurrent(), values->GetCurrent());
}

void CSkinModelFactory::Log(int type, const char* text)
{
    if (m_pLog)
        m_pLog->AddMessage(type, text, 0);
}

// The path decides: the text is used only when the path is null, so callers pass one of the two
// and null for the other.
bool CSkinModelFactory::ParseSource(const char* path, const char* text)
{
    return path ? m_pParser->ParseFile(path) : m_pParser->ParseBuffer(text);
}

// Runs the gathering pass alone. The ids land in the required ids of the target model, or of the
// own model without one, where the parse pass finds them. The outcome is stored in m_PreParsed, so
// a failed pass leaves it false and a later load may pre-parse again.
bool CSkinModelFactory::RunPreParsePass(const char* path, const char* text)
{
    m_pParser->Reset();
    m_pParser->SetRootElementName("MODEL");
    Log(IMessageLog::kInfo, "Pre-Parsing the model...");
    RegisterPreParseHandlers();
    ExportVariablesToParser();
    m_PreParsed = ParseSource(path, text);
    return m_PreParsed;
}

bool CSkinModelFactory::RunParsePass(const char* path, const char* text)
{
    // A pass that never reached its finish (an unreadable file) leaves nothing for this one to pre-compile or end.
    m_CollectionElements.ClearCollections();
    m_CollectionElements.ForgetPendingCollections();
    Log(IMessageLog::kInfo, "Parsing the model...");
    m_pParser->Reset();
    m_pParser->SetRootElementName("MODEL");
    RegisterElementHandlers();
    ExportVariablesToParser();
    // By the time this returns true, the MODEL end handler has already run FinishModel from inside
    // the parser, so success leaves nothing more to do here.
    if (ParseSource(path, text))
        return true;
    // A pass that stopped before its finish (an unreadable text) leaves commands and collections that name objects
    // of a model its caller may now clear: none of them may run later.
    DeleteCommands();
    m_CollectionElements.ClearCollections();
    m_CollectionElements.ForgetPendingCollections();
    Log(IMessageLog::kError, "Fatal error: model parsing failed");
    return false;
}

// Loads a model from a file. When the source was pre-parsed earlier, or preParse is false, "*"
// joins the required ids and only the parse pass runs; otherwise the gathering pass runs first and
// its failure ends the load. So PreParseModelFile(p) followed by ParseModelFile(p, true) reads the
// file once in each call, not twice in the second.
bool CSkinModelFactory::ParseModelFile(const char* path, bool preParse)
{
    if (!path)
    {
        Log(IMessageLog::kError, "Fatal error: model parsing failed");
        return false;
    }
    if (m_PreParsed || !preParse)
        m_pRequiredIds->Add("*");
    else if (!RunPreParsePass(path, nullptr))
    {
        Log(IMessageLog::kError, "Fatal error: model parsing failed");
        return false;
    }
    return RunParsePass(path, nullptr);
}

// Does the first pass ahead of ParseModelFile, which then skips it because m_PreParsed is set.
// Unlike there, a null path fails without a message.
bool CSkinModelFactory::PreParseModelFile(const char* path)
{
    if (!path)
        return false;
    return RunPreParsePass(path, nullptr);
}

// Makes the same choice as ParseModelFile for markup held in memory. The null path given to both
// passes is what makes ParseSource read the buffer.
bool CSkinModelFactory::ParseModelBuffer(const char* text, bool preParse)
{
    if (!text)
    {
        Log(IMessageLog::kError, "Fatal error: model parsing failed");
        return false;
    }
    if (m_PreParsed || !preParse)
        m_pRequiredIds->Add("*");
    else if (!RunPreParsePass(nullptr, text))
    {
        Log(IMessageLog::kError, "Fatal error: model parsing failed");
        return false;
    }
    m_PreParsed = preParse;
    return RunParsePass(nullptr, text);
}

bool CSkinModelFactory::PreParseModelBuffer(const char* text)
{
    if (!text)
        return false;
    return RunPreParsePass(nullptr, text);
}

// Runs at the opening tag, before the elements inside MODEL are handled, so the refresh times
// reach only objects that are already in the model's dictionary. The "alive" parameter is made
// only when it is required and there is no target model.
bool CSkinModelFactory::OnModelElement(const IConstNamedAttributes& attributes)
{
    ApplyModelRefreshTimes(attributes);
    m_pModel->SetName(attributes.GetValue("id"));
    if (!m_pTargetModel && m_pRequiredIds->Contains("alive"))
        AddAliveParam();
    return true;
}

// Sets refresh times from the MODEL attributes. An object's own "<id>_refresh_time" wins over the
// common "refresh_time_ms"; -1 stands for absent, so an attribute written as -1 counts as absent
// too. With refresh_time_ms="100" and clock_refresh_time="20", the object "clock" gets 20 and the
// others get 100; with neither, an object keeps its time.
void CSkinModelFactory::ApplyModelRefreshTimes(const IConstNamedAttributes& attributes)
{
    const int globalRefreshTime = Containers::GetIntAttribute(attributes, "refresh_time_ms", -1);
    std::string name;
    ForEachFactoryDictionaryEntry(m_pModel->GetAllObjects(), [&](const char* id, Runtime::IDynamicObject& entry) {
        Core::IRefreshTime* object = Runtime::TDynamicInterface<Core::IRefreshTime>::Find(
            entry, TModelObjectKind<Core::IRefreshTime>::GetId());
        // Objects that have no refresh time are passed over.
        if (!object)
            return;
        name.assign(id).append("_refresh_time");
        const int own = Containers::GetIntAttribute(attributes, name.c_str(), -1);
        if (own != -1)
            object->SetRefreshTime(own);
        else if (globalRefreshTime != -1)
            object->SetRefreshTime(globalRefreshTime);
    });
}

// Publishes the model's enabled state as the boolean parameter "alive": it reads through
// IsEnabled, writes through SetEnabled and takes the model's enabled-changed event to follow
// changes made elsewhere.
bool CSkinModelFactory::AddAliveParam()
{
    Core::IEnable* model = m_pModel;
    CEnabledPropertyParam* alive =
        new CEnabledPropertyParam(model, &Core::IConstEnable::IsEnabled, &Core::IEnable::SetEnabled, nullptr,
                                  nullptr, &m_pModel->GetEnabledChangedEvent());
    DataModel::Objects::CParamInfo& info = alive->GetDescriptor();
    info.SetType(DataModel::Objects::ParamTypeBoolean);
    info.SetMin(0);
    info.SetMax(1);
    info.SetDefaultValue(1);
    // The texts follow the range set above: 0 shows as "asleep" and 1 as "alive".
    info.SetValueToText(new DataModel::Objects::CEnumToText("asleep;alive", 0), true);
    return m_pModel->AddConnectedParam("alive", alive, m_pRequiredIds, true);
}

// The end tag always finishes a full model; false means that this is not a collection's template
// item.
bool CSkinModelFactory::OnModelEnd()
{
    return FinishModel(false);
}

// Adds the objects of this model to the target's dictionary under the same ids. Only the target's
// dictionary changes, so the walk over the own one is not disturbed. Add stands left of &&, so a
// refused id makes the result false without keeping later objects from being added.
bool CSkinModelFactory::GiveObjectsToTarget()
{
    bool result = true;
    ISkinDynamicObjectsDictionary& target = m_pTargetModel->GetAllObjects();
    ForEachFactoryDictionaryEntry(m_pModel->GetAllObjects(), [&](const char* id, Runtime::IDynamicObject& object) {
        result = target.Add(id, &object, false) && result;
    });
    return result;
}

// Runs the queued commands in order and answers false when one of them failed; the rest still run.
// With keep false (pre-links) they are deleted afterwards; with keep true (links) they pass to a
// CSkinModelBindings that the model adopts, including those whose Execute failed.
bool CSkinModelFactory::RunConnectCommands(std::vector<CConnectCommand*>& commands, bool keep)
{
    bool result = true;
    // The list is taken over first: a command queued while the list runs waits on the emptied list (and "Cleaning..."
    // deletes it unrun), and the walk is never disturbed.
    std::vector<CConnectCommand*> running;
    running.swap(commands);
    // Each command looks its id up: the dictionary is asked a few commands ahead for where those ids are, so that the
    // cache misses of the lookups overlap.
    const CDynamicObjectsDictionary* objects = dynamic_cast<const CDynamicObjectsDictionary*>(m_pObjectsDictionary);
    const std::size_t lookAhead = 8;
    for (std::size_t index = 0; index < running.size(); ++index)
    {
        // With 20 commands, index 0 prefetches for command 8 and index 11 for command 19; from
        // index 12 on there is nothing ahead. With another kind of dictionary the cast gives null
        // and the commands simply run without prefetching.
        if (objects && index + lookAhead < running.size())
            objects->Prefetch(running[index + lookAhead]->GetId());
        result = running[index]->Execute() && result;
    }
    // The connections made stay with the model that holds their targets, to be released when an id they bound
    // leaves the dictionary.
    CSkinModelBindings* bindings = keep && !running.empty() ? new CSkinModelBindings(*m_pObjectsDictionary) : nullptr;
    for (CConnectCommand* command : running)
    {
        if (keep)
        {
            // This list only points at the command; the bindings own it and delete it.
            m_ExecutedLinks.push_back(command);
            bindings->Add(command);
        }
        else
            delete command;
    }
    if (bindings)
    {
        // Adoption ties the life of the bindings to the model, while the connection entry lets the
        // model stop their watch when it disconnects, before the dictionary goes.
        m_pModel->AdoptObject(bindings);
        m_pModel->AddConnection(bindings, false);
    }
    return result;
}

// Shows the script engine the objects that will be exposed. StoreObjectsInformation has not run
// yet, so marked ids are taken from all objects and joined with those the model exposes already.
// The dictionary is a local one and ends with this call. Needs a script engine, which FinishModel
// checks.
bool CSkinModelFactory::PreCompileScriptModel()
{
    CDynamicObjectsDictionary exposed;
    ForEachFactoryDictionaryEntry(m_pModel->GetAllObjects(), [&](const char* id, Runtime::IDynamicObject& object) {
        if (m_pExposedIds->Contains(id))
            exposed.Add(id, &object, false);
    });
    ForEachFactoryDictionaryEntry(m_pModel->GetExposedObjects(), [&](const char* id, Runtime::IDynamicObject& object) {
        exposed.Add(id, &object, false);
    });
    return m_pScriptEngine->PrepareScriptModel(exposed);
}

// Turns the persistent and exposed marks of this load into entries of the target model, or of the
// own model without one. An id may carry both marks and is then stored both ways. The collected
// ids are the dictionary's own texts, so nothing may remove those entries before the second loop
// ends.
void CSkinModelFactory::StoreObjectsInformation()
{
    // The marked entries are taken first (id, object, persistent, exposed): storing them must not disturb the walk.
    // The walk reads the ids alone; only a marked id's object is looked up.
    std::vector<std::tuple<const char*, Runtime::IDynamicObject*, bool, bool>> marked;
    ISkinDynamicObjectsDictionary& objects = m_pModel->GetAllObjects();
    std::unique_ptr<Containers::IConstValueIterator<const char*>> ids(objects.GetIds());
    for (ids->MoveToFirst(); !ids->IsAtEnd(); ids->MoveToNext())
    {
        const char* id = ids->GetCurrent();
        const bool persistent = m_PersistentIds.Contains(id);
        const bool exposed = m_pExposedIds->Contains(id);
        if (persistent || exposed)
            marked.emplace_back(id, objects.Find(id), persistent, exposed);
    }
    ISkinModel& store = m_pTargetModel ? *m_pTargetModel : *m_pModel;
    for (const auto& entry : marked)
    {
        if (std::get<2>(entry))
            store.AddPersistent(std::get<0>(entry), std::get<1>(entry), true);
        if (std::get<3>(entry))
            store.AddExposed(std::get<0>(entry), std::get<1>(entry));
    }
}

// Turns parsed elements into a working model. A template item has its pre-links run, its
// collections pre-compiled and its links made, but its count commands are deleted unrun, and
// nothing is stored, scripted or enabled for it. In "result = step && result" the step stands
// first, so a failure is remembered without skipping the steps after it.
bool CSkinModelFactory::FinishModel(bool templateItem)
{
    bool result = true;
    // The links of an earlier load belong to its model, which may be gone.
    m_ExecutedLinks.clear();
    // Has to come before any command runs: with a target, commands look their ids up in the
    // target's dictionary, which does not hold the new objects until now.
    if (m_pTargetModel)
        result = GiveObjectsToTarget() && result;

    Log(IMessageLog::kInfo, "Pre-Linking objects (managing dynamic collections)...");
    result = RunConnectCommands(m_PreLinkCommands, false) && result;

    // A full load into a target model skips this block, so its collections are not pre-compiled
    // here and its template items stay.
    if (!m_pTargetModel || templateItem)
    {
        Log(IMessageLog::kInfo, "Pre-Compiling Collections...");
        result = PreCompileCollections() && result;
        if (!m_pTargetModel && m_pScriptEngine)
        {
            Log(IMessageLog::kInfo, "Pre-Compiling Script Model...");
            result = PreCompileScriptModel() && result;
        }
        // The template items go before the count and link commands run, so those commands work on
        // a model without them.
        if (!templateItem)
            RemoveTemplateItems();
    }
    // The collections belong to the model; a later load of this factory starts a list of its own.
    m_CollectionElements.ClearCollections();

    Log(IMessageLog::kInfo, "Setting up collections count...");
    // The list is taken over before it runs: a count command queued meanwhile lands in the emptied
    // member list, and Reset deletes it unrun.
    std::vector<Core::ICommand*> counts;
    counts.swap(m_CollectionCountCommands);
    if (!templateItem)
        for (Core::ICommand* command : counts)
            command->Execute();
    for (Core::ICommand* command : counts)
        delete command;

    Log(IMessageLog::kInfo, "Linking objects...");
    {
        // Binding a formula name pushes the bound value at once: the whole step is one change, reported once
        // when it runs into the bound of a chain.
        const DataModel::CChangeChainStep::CSingleReport singleReport;
        result = RunConnectCommands(m_LinkCommands, true) && result;
    }

    if (!templateItem)
    {
        Log(IMessageLog::kInfo, "Storing objects information...");
        StoreObjectsInformation();
        if (!m_pTargetModel && m_pScriptEngine)
        {
            Log(IMessageLog::kInfo, "Building Script Model...");
            // The order matters: StoreObjectsInformation has just filled the exposed objects that
            // are bound here, and the scripts are built after the binding so that they can use
            // them.
            result = m_pScriptEngine->BindScriptModel(m_pModel->GetExposedObjects()) && result;
            Log(IMessageLog::kInfo, "Compiling Scripts...");
            result = m_pScriptEngine->Build(m_pLog) && result;
            // Only the pointer is dropped, as the engine stays among the model's connections. The
            // next load that asks for an engine gets a new one.
            m_pScriptEngine = nullptr;
        }
    }

    Log(IMessageLog::kInfo, "Cleaning...");
    Reset();
    // Enabling comes last, when links and scripts are in place, so the model does not start
    // working half connected.
    if (m_EnableAtFinish && !templateItem)
        m_pModel->SetEnabled(true);
    return result;
}

// Deletes queued commands without running them. After a normal finish the lists hold only commands
// queued once their own list had been taken over; after a failed parse they hold whatever the
// handlers had queued so far.
void CSkinModelFactory::DeleteCommands()
{
    for (CConnectCommand* command : m_PreLinkCommands)
        delete command;
    m_PreLinkCommands.clear();
    for (Core::ICommand* command : m_CollectionCountCommands)
        delete command;
    m_CollectionCountCommands.clear();
    for (CConnectCommand* command : m_LinkCommands)
        delete command;
    m_LinkCommands.clear();
}

// Ends one load: forgets its persistent marks, recordings, script instances and unrun commands,
// and clears m_PreParsed so that the next load can pre-parse. The required and exposed ids are
// left alone because they belong to a model, and the executed links stay listed until the next
// FinishModel or ReleaseExecutedLinks.
void CSkinModelFactory::Reset()
{
    m_PersistentIds.Clear();
    m_CollectionElements.ForgetRecordings();
    m_PreParsed = false;
    m_Groups.ForgetScriptInstances();
    DeleteCommands();
}

// Drops pointers only; deleting the commands here would free them twice, since the bindings own
// them.
void CSkinModelFactory::ReleaseExecutedLinks()
{
    m_ExecutedLinks.clear();
}

bool CSkinModelFactory::PreCompileCollections()
{
    bool result = true;
    // Pre-compiling a collection builds items, whose own factories never reach this list.
    const std::vector<CSkinCollectionBase*> collections(m_CollectionElements.GetCollections());
    // A collection that fails does not keep the following ones from being pre-compiled.
    for (CSkinCollectionBase* collection : collections)
        result = collection->PreCompile() && result;
    return result;
}

// Works in two rounds, so that all template items are disconnected before the first is removed and
// no removal meets another template item that is still connected.
void CSkinModelFactory::RemoveTemplateItems()
{
    const std::vector<CSkinCollectionBase*> collections(m_CollectionElements.GetCollections());
    for (CSkinCollectionBase* collection : collections)
        collection->DisconnectTemplateItem();
    for (CSkinCollectionBase* collection : collections)
        collection->RemoveTemplateItem();
}

// Takes the command over; null is ignored. Pre-links run first in FinishModel, ahead of the
// pre-compiling of collections, and are deleted right after.
void CSkinModelFactory::AddPreLinkCommand(CConnectCommand* command)
{
    if (command)
        m_PreLinkCommands.push_back(command);
}

// Takes the command over; null is ignored. It runs after the collections are pre-compiled and
// before the links are made, or is deleted unrun for a template item.
void CSkinModelFactory::AddCollectionCountCommand(Core::ICommand* command)
{
    if (command)
        m_CollectionCountCommands.push_back(command);
}

// Takes the command over; null is ignored. Once run, it belongs to the model's bindings and so
// outlives this load.
void CSkinModelFactory::AddLinkCommand(CConnectCommand* command)
{
    if (command)
        m_LinkCommands.push_back(command);
}

void CSkinModelFactory::RequireObjectFromAttribute(const IConstNamedAttributes& attributes, const char* name)
{
    m_Context.RequireObjectFromAttribute(attributes, name);
}

// Only marks the id: StoreObjectsInformation acts on it at the end of the load, if an object with
// that id exists by then, and Reset forgets it.
void CSkinModelFactory::AddPersistentId(const char* id)
{
    m_PersistentIds.Add(id);
}

} // namespace AppEngine
} // namespace Zolva
