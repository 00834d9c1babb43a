/*
 * Turns the action, trigger and timer elements of a model file into objects of the skin model. The
 * work is split in two: the PreParse methods tell the context which ids an element depends on, and
 * the Parse methods create the objects, so pre-parsing has to come first. Function and script
 * actions are created only when their id is among the context's required ids, while triggers and
 * timers are created without that test. References to other objects by id go to link commands
 * handed to the context. Action types other than Script are dispatched by name to the registered
 * custom action parsers.
 */
#include "Zolva/SkinEngine/Factory/CActionElementsParser.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/CoreUtilities/TDestroyAdapter.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CConstCaptureString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/TParametrizedCaptureObject.h"
#include "Zolva/Math/Formula/FormulaToFunction.h"
#include "Zolva/SkinEngine/Actions/CCustomActionParser.h"
#include "Zolva/SkinEngine/Actions/COpenUrlFunctionWrapperCommand.h"
#include "Zolva/SkinEngine/Actions/ICustomActionFactory.h"
#include "Zolva/SkinEngine/Events/CActionTrigger.h"
#include "Zolva/SkinEngine/Events/CAppEngineTimer.h"
#include "Zolva/SkinEngine/Factory/CModelElementContext.h"
#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/SkinEngine/Factory/TConnectByRefCommand.h"
#include "Zolva/SkinEngine/Factory/TConnectCommand.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Script/IAppScriptEngine.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Zolva {
namespace AppEngine {

using Containers::IConstNamedAttributes;
using Core::IMessageLog;
namespace Objects = DataModel::Objects;

namespace {

bool IsNonEmptyActionAttribute(const char* value)
{
    return value && *value;
}

} // namespace

CActionElementsParser::CActionElementsParser(CModelElementContext& context) : m_Context(context) {}

// Defined where CCustomActionParser is a complete type, which the owning pointers in the map need
// in order to delete their parsers.
CActionElementsParser::~CActionElementsParser() {}

// FNV-1a in 32 bits: each byte is XORed in, then the hash is multiplied, wrapping modulo 2^32. An
// empty name gives the start value 2166136261, and "a" gives 3826002220.
std::size_t CActionElementsParser::SCustomActionNameHash::operator()(const std::string& name) const
{
    std::uint32_t hash = 2166136261u;
    for (const char c : name)
    {
        // The cast keeps a byte above 127 from being sign-extended, which would change the upper
        // bits of the hash and make it depend on whether char is signed.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

// Registers a factory under a type name; the first registration of a name stays until it is
// removed. A null factory, a null or empty name and a name already taken are refused with false.
bool CActionElementsParser::AddCustomActionFactory(const char* typeName, ICustomActionFactory* factory, bool owned)
{
    if (factory)
        factory->SetMessageLog(m_Context.GetMessageLog());
    // Built before the checks, so a refused factory also passes through a parser, which is
    // destroyed on return together with whatever it holds.
    std::unique_ptr<CCustomActionParser> parser(new CCustomActionParser(typeName ? typeName : "", factory, owned,
                                                                        m_Context.GetFactory()));
    if (!factory || !typeName || !*typeName || m_CustomActionParsers.find(typeName) != m_CustomActionParsers.end())
        return false;
    m_CustomActionParsers.emplace(std::string(typeName), std::move(parser));
    return true;
}

// Erasing destroys the parser, so a pointer obtained earlier from FindCustomActionParser must not
// be used afterwards. The result is false when the name was not registered.
bool CActionElementsParser::RemoveCustomActionFactory(const char* typeName)
{
    if (!typeName)
        return false;
    return m_CustomActionParsers.erase(typeName) != 0;
}

CCustomActionParser* CActionElementsParser::FindCustomActionParser(const char* typeName) const
{
    // The lookup builds a std::string from the name, which is undefined for a null pointer; an
    // element without a "type" attribute arrives here with one.
    if (!typeName)
        return nullptr;
    const auto found = m_CustomActionParsers.find(typeName);
    return found == m_CustomActionParsers.end() ? nullptr : found->second.get();
}

void CActionElementsParser::LogUnknownActionType(const char* type)
{
    Core::CCharString message(type ? type : "");
    message.Append(": unkown action type");
    m_Context.Log(IMessageLog::kError, message.GetString());
}

bool CActionElementsParser::ParseFunctionInvokeActionElement(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue("id");
    if (!IsNonEmptyActionAttribute(id))
    {
        m_Context.Log(IMessageLog::kError, "Cannot create action, id field is empty.");
        return false;
    }
    // An action nobody requires is skipped, which counts as success. The later attributes are
    // therefore checked only for actions that are really created.
    if (!m_Context.GetRequiredIds().Contains(id))
        return true;
    const char* function = attributes.GetValue("function");
    if (!IsNonEmptyActionAttribute(function))
    {
        m_Context.Log(IMessageLog::kError, "Cannot create action, 'function' field is empty.");
        return false;
    }
    if (std::strcmp(function, "OpenUrl") != 0)
    {
        Core::CCharString message(function);
        message.Append(": unkown function");
        m_Context.Log(IMessageLog::kError, message.GetString());
        return false;
    }
    const char* url = attributes.GetValue("arg_url");
    if (!url)
    {
        m_Context.Log(IMessageLog::kError, "Cannot create action, 'arg_url' field is empty.");
        return false;
    }
    // Quoted text is the address itself; anything else is taken as the id of a string object in
    // the model.
    const bool literal = m_Context.IsQuotedText(url);
    // A literal of the model file opens as written; a model string, which presets and scripts can write, opens
    // only when it holds a web address.
    COpenUrlFunctionWrapperCommand* command = new COpenUrlFunctionWrapperCommand(!literal);
    m_Context.GetModel().AddConnection(command, false);
    if (literal)
    {
        // Strips one quote at each end: for 'abc', 5 characters long, it starts at offset 1 and
        // takes 3, giving abc. The text must have at least 2 characters, or the unsigned length
        // would wrap.
        const std::string text(url + 1, std::strlen(url) - 2);
        Objects::CConstCaptureString* string = new Objects::CConstCaptureString(text.c_str());
        // The model adopts the string because the command is connected to it by reference, and
        // this function keeps no owner for it.
        m_Context.GetModel().AdoptObject(new CoreUtilities::TDestroyAdapter<Objects::CConstCaptureString>(string));
        command->Connect(*string);
    }
    else
    {
        auto* connect = new TConnectByRefCommand<COpenUrlFunctionWrapperCommand, Objects::IConstCaptureString>(
            m_Context.GetObjects(), command, &COpenUrlFunctionWrapperCommand::Connect, url);
        // A string that leaves the model is let go.
        connect->SetRelease([command] { command->Disconnect(); });
        m_Context.AddLinkCommand(connect);
    }
    // A taken id is reported by the dictionary; the element itself stays valid.
    m_Context.GetModel().AddAction(id, new Objects::CAction(command, true), &m_Context.GetRequiredIds(), true);
    return true;
}

// Script is tested before the registered types, here and in PreParseActionElement, so a custom
// factory registered under that name is not reached by either. A missing type ends as an unknown
// one.
bool CActionElementsParser::ParseActionElement(const IConstNamedAttributes& attributes)
{
    const char* type = attributes.GetValue("type");
    if (type && std::strcmp(type, "Script") == 0)
        return ParseScriptActionElement(attributes);
    CCustomActionParser* parser = FindCustomActionParser(type);
    if (!parser)
    {
        LogUnknownActionType(type);
        return false;
    }
    return parser->ParseElement(attributes);
}

bool CActionElementsParser::ParseScriptActionElement(const IConstNamedAttributes& attributes)
{
    IAppScriptEngine* engine = m_Context.GetFactory().GetScriptEngine();
    // Tested before the id and the required ids, so a missing engine is an error even for an
    // action that would have been skipped.
    if (!engine)
    {
        m_Context.Log(IMessageLog::kError, "no script engine available, cannot use script actions.");
        return false;
    }
    const char* id = attributes.GetValue("id");
    if (!IsNonEmptyActionAttribute(id))
    {
        m_Context.Log(IMessageLog::kError, "cannot create script action, id field is empty");
        return false;
    }
    // Read before the test below, so the listed ids are passed on even when the action itself is
    // not created.
    m_Context.AddIdList(attributes.GetValue("requires"), &m_Context.GetExposedIds());
    if (!m_Context.GetRequiredIds().Contains(id))
        return true;
    Objects::CAction* action = new Objects::CAction(engine->CreateScriptCommand(attributes.GetValue("script"), id),
                                                    false);
    // Registered before its readers, so that the parameters they publish go before the action they point at.
    m_Context.GetModel().AddConnectedAction(id, action, &m_Context.GetRequiredIds(), true);
    m_Context.ParseEnabledAttribute(attributes, *action);
    m_Context.ParseNameAndComment(attributes, action->GetInfo());
    m_Context.ParsePersistentAndExposed(attributes, id);
    return true;
}

// Must pick the same branch as ParseActionElement for a given type, so that the dependencies
// declared here belong to the parser that later builds the action.
bool CActionElementsParser::PreParseActionElement(const IConstNamedAttributes& attributes)
{
    const char* type = attributes.GetValue("type");
    bool result = true;
    if (type && std::strcmp(type, "Script") == 0)
        m_Context.AddIdList(attributes.GetValue("requires"));
    else if (CCustomActionParser* parser = FindCustomActionParser(type))
        result = parser->PreParseElement(attributes);
    else
    {
        LogUnknownActionType(type);
        result = false;
    }
    // Runs after a failure too, so an element of unknown type can still have its id required.
    m_Context.RequireIdWhenMarked(attributes);
    return result;
}

// Creates one trigger for each listed event, all with the same action, condition and async
// setting. Each trigger keeps its own pending flag and capture count, so two events arriving
// during a pause leave two pending firings, one per trigger.
bool CActionElementsParser::ParseActionTriggerElement(const IConstNamedAttributes& attributes)
{
    const char* actionId = attributes.GetValue("action_id");
    const char* script = attributes.GetValue("script");
    if (!IsNonEmptyActionAttribute(actionId) && !IsNonEmptyActionAttribute(script))
    {
        m_Context.Log(IMessageLog::kError, "Cannot create action trigger: empty 'action_id' and 'script' attributes.");
        return false;
    }
    const char* eventId = attributes.GetValue("event_id");
    const char* eventIds = attributes.GetValue("event_ids");
    if (!IsNonEmptyActionAttribute(eventId) && !IsNonEmptyActionAttribute(eventIds))
    {
        m_Context.Log(IMessageLog::kError, "Cannot create action trigger: 'event_id' field is empty.");
        return false;
    }

    // An empty script is none: the trigger then runs "action_id".
    Objects::CAction* scriptAction = nullptr;
    if (IsNonEmptyActionAttribute(script))
    {
        if (IAppScriptEngine* engine = m_Context.GetFactory().GetScriptEngine())
        {
            m_Context.AddIdList(attributes.GetValue("requires"), &m_Context.GetExposedIds());
            // This action gets no id and is not added to the model as a named action; the triggers
            // below receive it by pointer instead of through a link command.
            scriptAction = new Objects::CAction(engine->CreateScriptCommand(script, nullptr), false);
            m_Context.GetModel().AddConnection(scriptAction, true);
        }
        else
            m_Context.Log(IMessageLog::kError, "no script engine available, cannot use script actions.");
    }

    bool result = true;
    // Stays null without a "condition_formula" attribute, and the triggers then run their action
    // on every firing. Otherwise it is created once and shared, so the formula's parameters are
    // connected once however many events are listed.
    std::shared_ptr<Objects::CParametrizedCaptureParam> condition;
    if (const char* formulaText = attributes.GetValue("condition_formula"))
    {
        Math::TIParametrizedFunction<Math::IConstant>* formula = Math::FormulaToParametrizedConstant(formulaText);
        if (formula)
        {
            condition = std::make_shared<Objects::CParametrizedCaptureParam>(formula);
            m_Context.QueueFormulaConnections(*condition, "ACTION_TRIGGER");
        }
        else
        {
            m_Context.Log(IMessageLog::kError, "Cannot create action trigger, invalid condition formula.");
            result = false;
        }
    }

    const bool async = Containers::IsAttributeValue(attributes, "async", "true");
    // A non-empty "event_ids" replaces "event_id" rather than adding to it. Either one is split,
    // so "event_id" may hold a list as well.
    const char* events = IsNonEmptyActionAttribute(eventIds) ? eventIds : eventId;
    for (const std::string& event : CModelElementContext::SplitList(events))
    {
        CActionTrigger* trigger =
            new CActionTrigger(m_Context.GetModel().GetThreadInvoker(), m_Context.GetFactory().GetSkinUI());
        // Handed to the model before any connection is made, so the trigger has an owner by the
        // time link commands refer to it.
        m_Context.GetModel().AddPausable(trigger, true);
        trigger->SetAsync(async);
        trigger->SetCondition(condition);
        // A script action takes precedence over "action_id" when both are given, and needs no
        // lookup because the object already exists.
        if (scriptAction)
            trigger->SetAction(scriptAction);
        else
            m_Context.AddLinkCommand(new TConnectCommand<CActionTrigger, Objects::IConstAction>(
                m_Context.GetObjects(), trigger, &CActionTrigger::SetAction, actionId));
        m_Context.AddLinkCommand(new TConnectCommand<CActionTrigger, Core::IEventProvider>(
            m_Context.GetObjects(), trigger, &CActionTrigger::SetEventProvider, event.c_str()));
    }
    return result;
}

// Creates the timer whether or not its id is required; the required ids are only passed along when
// the elapsed event is added. The id is mandatory because the event's name is derived from it.
bool CActionElementsParser::ParseTimerElement(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue("id");
    if (!IsNonEmptyActionAttribute(id))
    {
        m_Context.Log(IMessageLog::kError, "Cannot create timer, id field is empty.");
        return false;
    }
    System::ITimerProvider* timers = m_Context.GetTimers("timer");
    if (!timers)
        return false;
    CAppEngineTimer* timer = new CAppEngineTimer(*timers);
    // Adopted before its readers run, so that the parameters they publish (id.enabled, id.refresh_time_ms) are
    // deleted before the timer they point at.
    m_Context.GetModel().AdoptObject(new CoreUtilities::TDestroyAdapter<CAppEngineTimer>(timer));
    m_Context.ParseEnabledAttribute(attributes, *timer);
    // A timer already enabled at this point still gets the right period, because SetRefreshTime
    // registers an enabled timer again when the period changes.
    m_Context.ParseRefreshTimeAttribute(attributes, *timer, "refresh_time_ms");
    // The event is named after the timer: id "blink" gives "blink.elapsed", the name an
    // ACTION_TRIGGER puts in its "event_id".
    Core::CCharString elapsed(id);
    elapsed.Append(".elapsed");
    // A taken id is reported by the dictionary; the element itself stays valid.
    m_Context.GetModel().AddEvent(elapsed.GetString(), &timer->GetElapsedEvent(), &m_Context.GetRequiredIds(), false);
    return true;
}

// Only an unquoted address names an object that has to exist; a quoted literal depends on nothing.
// Missing attributes are not reported here but when the element is parsed, so the result is always
// true.
bool CActionElementsParser::PreParseFunctionInvokeAction(const IConstNamedAttributes& attributes)
{
    if (Containers::IsAttributeValue(attributes, "function", "OpenUrl") &&
        !m_Context.IsQuotedText(attributes.GetValue("arg_url")))
        m_Context.RequireObjectFromAttribute(attributes, "arg_url");
    return true;
}

// The trigger's references are required without any test of its own id, so a trigger is what
// causes the actions and events it names to be created.
bool CActionElementsParser::PreParseActionTrigger(const IConstNamedAttributes& attributes)
{
    m_Context.RequireObjectFromAttribute(attributes, "action_id");
    // Both lists are required, although parsing uses "event_id" only when "event_ids" is empty.
    m_Context.AddIdList(attributes.GetValue("event_id"));
    m_Context.AddIdList(attributes.GetValue("event_ids"));
    bool result = true;
    const char* condition = attributes.GetValue("condition_formula");
    if (condition)
    {
        // Parsed only to find the parameters the formula refers to, and freed at the end of this
        // block. ParseActionTriggerElement parses the text again for the condition it keeps.
        const std::unique_ptr<Math::TIParametrizedFunction<Math::IConstant>> formula(
            Math::FormulaToParametrizedConstant(condition));
        result = m_Context.RequireFormulaParameters<Math::IConstant>("ACTION_TRIGGER", formula.get());
    }
    m_Context.AddIdList(attributes.GetValue("requires"));
    return result;
}

} // namespace AppEngine
} // namespace Zolva
