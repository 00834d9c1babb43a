// The action elements of a model description (the "OpenUrl" function action, script actions and the action types
// registered with the factory), action triggers and timers, and the registry of action types.

#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"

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

// The pieces of a ';' list, empty ones included; none for an empty or null text.
std::vector<std::string> SplitActionElementList(const char* list)
{
    // A separator closes the piece before it and the end of the text closes the last one, so
    // "a;;b" gives "a", "" and "b", and "a;" gives "a" and "".
    std::vector<std::string> pieces;
    if (!list || !*list)
        return pieces;
    const char* start = list;
    for (const char* at = list;; ++at)
    {
        if (*at == ';' || !*at)
        {
            // The piece runs from start up to but not including at, so two separators in a row
            // make an empty string here. The terminator is tested again afterwards because it ends
            // the last piece as well as the loop.
            pieces.emplace_back(start, at);
            if (!*at)
                break;
            start = at + 1;
        }
    }
    return pieces;
}

bool IsNonEmptyActionAttribute(const char* value)
{
    return value && *value;
}

} // namespace

// FNV-1a over the bytes of the name, in 32 bits: each byte is mixed in by exclusive or and then
// multiplied. An empty name hashes to the starting value. The multiplication wraps by design,
// which is well defined because the arithmetic is unsigned.
std::size_t CSkinModelFactory::SCustomActionNameHash::operator()(const std::string& name) const
{
    std::uint32_t hash = 2166136261u;
    for (const char c : name)
    {
        // Without the cast, a char above 127 would be sign-extended where char is signed and would
        // change the upper 24 bits too, so the hash would differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

// Registers a parser for one value of the "type" attribute. A null factory, a null or empty name
// and a name already registered all return false. For a duplicate the earlier registration stays
// in place, so replacing a type means calling RemoveCustomActionFactory first.
bool CSkinModelFactory::AddCustomActionFactory(const char* typeName, ICustomActionFactory* factory, bool owned)
{
    if (factory)
        factory->SetMessageLog(m_pLog);
    // The parser receives the factory and its owned flag before the arguments are checked. When
    // the registration is refused, the unique_ptr destroys that parser on return, so both outcomes
    // end the factory's handling through the parser.
    std::unique_ptr<CCustomActionParser> parser(new CCustomActionParser(typeName ? typeName : "", factory, owned,
                                                                        *this));
    if (!factory || !typeName || !*typeName || m_CustomActionParsers.find(typeName) != m_CustomActionParsers.end())
        return false;
    m_CustomActionParsers.emplace(std::string(typeName), std::move(parser));
    return true;
}

// Erasing the entry destroys the parser it holds, so a pointer obtained earlier from
// FindCustomActionParser must not be used after this call. Returns false when the name is null or
// was not registered.
bool CSkinModelFactory::RemoveCustomActionFactory(const char* typeName)
{
    if (!typeName)
        return false;
    return m_CustomActionParsers.erase(typeName) != 0;
}

// The returned pointer stays owned by the registry. It remains valid while other types are added,
// since the map holds the parser through a unique_ptr, and ends with the removal of its own type.
CCustomActionParser* CSkinModelFactory::FindCustomActionParser(const char* typeName) const
{
    if (!typeName)
        return nullptr;
    const auto found = m_CustomActionParsers.find(typeName);
    return found == m_CustomActionParsers.end() ? nullptr : found->second.get();
}

void CSkinModelFactory::LogUnknownActionType(const char* type)
{
    Core::CCharString message(type ? type : "");
    message.Append(": unkown action type");
    Log(IMessageLog::kError, message.GetString());
}

// Builds an action that opens a URL. The command is created first, its string is then attached
// either at once (quoted text) or through a link command (id of a model string), and last the
// action that wraps the command is registered under the element's id.
bool CSkinModelFactory::ParseFunctionInvokeActionElement(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue("id");
    if (!IsNonEmptyActionAttribute(id))
    {
        Log(IMessageLog::kError, "Cannot create action, id field is empty.");
        return false;
    }
    // An action that nothing requires is skipped and counts as success. The test comes before the
    // function and URL are read, so mistakes in those attributes go unreported for such an
    // element.
    if (!m_pRequiredIds->Contains(id))
        return true;
    const char* function = attributes.GetValue("function");
    if (!IsNonEmptyActionAttribute(function))
    {
        Log(IMessageLog::kError, "Cannot create action, 'function' field is empty.");
        return false;
    }
    // The comparison is exact, so "openurl" is refused as an unknown function.
    if (std::strcmp(function, "OpenUrl") != 0)
    {
        Core::CCharString message(function);
        message.Append(": unkown function");
        Log(IMessageLog::kError, message.GetString());
        return false;
    }
    const char* url = attributes.GetValue("arg_url");
    if (!url)
    {
        Log(IMessageLog::kError, "Cannot create action, 'arg_url' field is empty.");
        return false;
    }
    // Quotes decide how the attribute is read: 'abc' with its quotes is the text abc, while abc
    // without them is the id of a string in the model.
    const bool literal = IsQuotedText(url);
    // A literal of the model file opens as written; a model string, which presets and scripts can write, opens
    // only when it holds a web address.
    COpenUrlFunctionWrapperCommand* command = new COpenUrlFunctionWrapperCommand(!literal);
    m_pModel->AddConnection(command, false);
    if (literal)
    {
        // Drops the two quotes. For 'abc' strlen is 5, so 3 characters are taken from the second
        // one on. IsQuotedText has made sure of a length of at least 2, so the subtraction cannot
        // go below zero; '' gives an empty text.
        const std::string text(url + 1, std::strlen(url) - 2);
        Objects::CConstCaptureString* string = new Objects::CConstCaptureString(text.c_str());
        // The command is connected to this string by reference, so the string is handed to the
        // model to keep rather than left to this method.
        m_pModel->AdoptObject(new CoreUtilities::TDestroyAdapter<Objects::CConstCaptureString>(string));
        command->Connect(*string);
    }
    else
    {
        auto* connect = new TConnectByRefCommand<COpenUrlFunctionWrapperCommand, Objects::IConstCaptureString>(
            *m_pObjectsDictionary, command, &COpenUrlFunctionWrapperCommand::Connect, url);
        // A string that leaves the model is let go.
        connect->SetRelease([command] { command->Disconnect(); });
        AddLinkCommand(connect);
    }
    // A taken id is reported by the dictionary; the element itself stays valid.
    m_pModel->AddAction(id, new Objects::CAction(command, true), m_pRequiredIds, true);
    return true;
}

// Chooses the reader by the "type" attribute. "Script" is tested before the registry, here and in
// PreParseActionElement, so a custom factory registered under that name would not be reached from
// either. A missing type finds no parser and is logged as unknown.
bool CSkinModelFactory::ParseActionElement(const IConstNamedAttributes& attributes)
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

// Builds an action that runs script code. The engine and the id are checked first, since without
// either there is nothing to create or to register.
bool CSkinModelFactory::ParseScriptActionElement(const IConstNamedAttributes& attributes)
{
    IAppScriptEngine* engine = GetScriptEngine();
    if (!engine)
    {
        Log(IMessageLog::kError, "no script engine available, cannot use script actions.");
        return false;
    }
    const char* id = attributes.GetValue("id");
    if (!IsNonEmptyActionAttribute(id))
    {
        Log(IMessageLog::kError, "cannot create script action, id field is empty");
        return false;
    }
    // The ids a script names in "requires" are added to the exposed set even when the action
    // itself turns out not to be required and is skipped just below.
    AddIdList(attributes.GetValue("requires"), m_pExposedIds);
    if (!m_pRequiredIds->Contains(id))
        return true;
    Objects::CAction* action = new Objects::CAction(engine->CreateScriptCommand(attributes.GetValue("script"), id),
                                                    false);
    // Registered before its readers, so that the parameters they publish go before the action they point at.
    m_pModel->AddConnectedAction(id, action, m_pRequiredIds, true);
    ParseEnabledAttribute(attributes, *action);
    ParseNameAndComment(attributes, action->GetInfo());
    ParsePersistentAndExposed(attributes, id);
    return true;
}

// Collects the ids an action depends on before the elements are built. The builders skip an
// element whose id is not in the required set, so an id used only from inside a script has to be
// entered here. AddIdList without a set writes to that required set, unlike the call in
// ParseScriptActionElement.
bool CSkinModelFactory::PreParseActionElement(const IConstNamedAttributes& attributes)
{
    const char* type = attributes.GetValue("type");
    bool result = true;
    if (type && std::strcmp(type, "Script") == 0)
        AddIdList(attributes.GetValue("requires"));
    else if (CCustomActionParser* parser = FindCustomActionParser(type))
        result = parser->PreParseElement(attributes);
    else
    {
        LogUnknownActionType(type);
        result = false;
    }
    // Runs for an unknown type as well, so the element's own id is still handled when the result
    // is false.
    RequireIdWhenMarked(attributes);
    return result;
}

// Creates one trigger for each event in the list. The triggers share a single script action and a
// single condition; with no script action, each gets its own link to "action_id". For example,
// event_ids "a.elapsed;b.elapsed" with a script makes two triggers that run the same action.
bool CSkinModelFactory::ParseActionTriggerElement(const IConstNamedAttributes& attributes)
{
    const char* actionId = attributes.GetValue("action_id");
    const char* script = attributes.GetValue("script");
    if (!IsNonEmptyActionAttribute(actionId) && !IsNonEmptyActionAttribute(script))
    {
        Log(IMessageLog::kError, "Cannot create action trigger: empty 'action_id' and 'script' attributes.");
        return false;
    }
    const char* eventId = attributes.GetValue("event_id");
    const char* eventIds = attributes.GetValue("event_ids");
    if (!IsNonEmptyActionAttribute(eventId) && !IsNonEmptyActionAttribute(eventIds))
    {
        Log(IMessageLog::kError, "Cannot create action trigger: 'event_id' field is empty.");
        return false;
    }

    // An empty script is none: the trigger then runs "action_id".
    Objects::CAction* scriptAction = nullptr;
    // A filled "script" takes precedence over "action_id". If no engine is available the error is
    // logged and scriptAction stays null, so the loop below links the triggers to "action_id"
    // instead.
    if (IsNonEmptyActionAttribute(script))
    {
        if (IAppScriptEngine* engine = GetScriptEngine())
        {
            AddIdList(attributes.GetValue("requires"), m_pExposedIds);
            scriptAction = new Objects::CAction(engine->CreateScriptCommand(script, nullptr), false);
            m_pModel->AddConnection(scriptAction, true);
        }
        else
            Log(IMessageLog::kError, "no script engine available, cannot use script actions.");
    }

    bool result = true;
    // Shared ownership lets all the triggers of the element use one condition, so the formula is
    // parsed and its parameters are queued for connection just once. Without the attribute the
    // pointer stays null.
    std::shared_ptr<Objects::CParametrizedCaptureParam> condition;
    if (const char* formulaText = attributes.GetValue("condition_formula"))
    {
        Math::TIParametrizedFunction<Math::IConstant>* formula = Math::FormulaToParametrizedConstant(formulaText);
        if (formula)
        {
            condition = std::make_shared<Objects::CParametrizedCaptureParam>(formula);
            QueueFormulaConnections(*condition, "ACTION_TRIGGER");
        }
        else
        {
            Log(IMessageLog::kError, "Cannot create action trigger, invalid condition formula.");
            result = false;
        }
    }

    const bool async = Containers::IsAttributeValue(attributes, "async", "true");
    // A filled "event_ids" hides "event_id", which is read only when the list is missing or empty.
    // The checks above guarantee that one of the two has text.
    for (const std::string& event : SplitActionElementList(IsNonEmptyActionAttribute(eventIds) ? eventIds : eventId))
    {
        CActionTrigger* trigger = new CActionTrigger(m_pModel->GetThreadInvoker(), m_pSkinUI);
        m_pModel->AddPausable(trigger, true);
        trigger->SetAsync(async);
        trigger->SetCondition(condition);
        // A script action exists already and is set directly. An action named by id goes through a
        // link command that looks it up in the objects dictionary, as the event provider does
        // below.
        if (scriptAction)
            trigger->SetAction(scriptAction);
        else
            AddLinkCommand(new TConnectCommand<CActionTrigger, Objects::IConstAction>(
                *m_pObjectsDictionary, trigger, &CActionTrigger::SetAction, actionId));
        AddLinkCommand(new TConnectCommand<CActionTrigger, Core::IEventProvider>(
            *m_pObjectsDictionary, trigger, &CActionTrigger::SetEventProvider, event.c_str()));
    }
    return result;
}

// Creates a timer and publishes its elapsed event. Unlike the actions, a timer is created without
// asking whether its id is required.
bool CSkinModelFactory::ParseTimerElement(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue("id");
    if (!IsNonEmptyActionAttribute(id))
    {
        Log(IMessageLog::kError, "Cannot create timer, id field is empty.");
        return false;
    }
    System::ITimerProvider* timers = GetValueElementTimers("timer");
    if (!timers)
        return false;
    CAppEngineTimer* timer = new CAppEngineTimer(*timers);
    // Adopted before its readers run, so that the parameters they publish (id.enabled, id.refresh_time_ms) are
    // deleted before the timer they point at.
    m_pModel->AdoptObject(new CoreUtilities::TDestroyAdapter<CAppEngineTimer>(timer));
    ParseEnabledAttribute(attributes, *timer);
    ParseRefreshTimeAttribute(attributes, *timer, "refresh_time_ms");
    // The event gets an id of its own: timer "t1" publishes "t1.elapsed", which is the text a
    // trigger names in "event_id".
    Core::CCharString elapsed(id);
    elapsed.Append(".elapsed");
    // A taken id is reported by the dictionary; the element itself stays valid.
    m_pModel->AddEvent(elapsed.GetString(), &timer->GetElapsedEvent(), m_pRequiredIds, false);
    return true;
}

} // namespace AppEngine
} // namespace Zolva
