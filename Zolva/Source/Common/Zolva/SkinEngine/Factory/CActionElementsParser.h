#pragma once

#include <boost/unordered_map.hpp>

#include <cstddef>
#include <memory>
#include <string>

namespace Zolva {
namespace Containers {
class IConstNamedAttributes;
}
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

class CCustomActionParser;
class CModelElementContext;
class ICustomActionFactory;

// The action elements of a model description in both passes: FUNCTION_INVOKE_ACTION (the "OpenUrl" function),
// ACTION (a script action, or an action type registered here by name), ACTION_TRIGGER and TIMER, with the registry
// of action types. The registry owns its entries (each deletes its factory when it owns it). Works over the
// factory's shared context, which outlives it.
class CActionElementsParser
{
public:
    explicit CActionElementsParser(CModelElementContext& context);
    CActionElementsParser(const CActionElementsParser&) = delete;
    CActionElementsParser& operator=(const CActionElementsParser&) = delete;
    ~CActionElementsParser();

    // The action types an ACTION element may name besides "Script" (see CSkinModelFactory).
    bool AddCustomActionFactory(const char* typeName, ICustomActionFactory* factory, bool owned);
    bool RemoveCustomActionFactory(const char* typeName);
    CCustomActionParser* FindCustomActionParser(const char* typeName) const;

    // The parse pass.
    bool ParseFunctionInvokeActionElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseActionElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseActionTriggerElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseTimerElement(const Containers::IConstNamedAttributes& attributes);

    // The pre-parse pass. FUNCTION_INVOKE_ACTION: "arg_url" of "OpenUrl" unless quoted; ACTION: "requires" of a
    // script action, or the registered type's own step (an unknown type fails), then the id when marked;
    // ACTION_TRIGGER: the action, the events, the condition's names and "requires".
    bool PreParseFunctionInvokeAction(const Containers::IConstNamedAttributes& attributes);
    bool PreParseActionElement(const Containers::IConstNamedAttributes& attributes);
    bool PreParseActionTrigger(const Containers::IConstNamedAttributes& attributes);

private:
    bool ParseScriptActionElement(const Containers::IConstNamedAttributes& attributes);
    // Logs type + ": unkown action type" (a null type gives the text from the colon on).
    void LogUnknownActionType(const char* type);

    // The names of the registered action types hash with 32-bit FNV-1a over their bytes.
    struct SCustomActionNameHash
    {
        std::size_t operator()(const std::string& name) const;
    };

    CModelElementContext& m_Context;
    boost::unordered_map<std::string, std::unique_ptr<CCustomActionParser>, SCustomActionNameHash>
        m_CustomActionParsers;
};

} // namespace AppEngine
} // namespace Zolva
