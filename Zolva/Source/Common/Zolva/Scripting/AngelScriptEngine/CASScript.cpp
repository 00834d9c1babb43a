/*
 * Runs one script function through its owning engine, with the engine's message log swapped for
 * the length of the call.
 */
#include "Zolva/Scripting/AngelScriptEngine/CASEngine.h"

#include "Zolva/Scripting/AngelScriptEngine/CASMessageLogScope.h"

#include <angelscript.h>

namespace Zolva {
namespace AngelScriptEngine {

// Adds no reference: the caller's own passes to this object, and the destructor releases it.
CASEngine::CASScript::CASScript(AngelScript::asIScriptFunction* function, CASEngine* owner)
    : m_Function(function), m_Owner(owner)
{
}

CASEngine::CASScript::~CASScript()
{
    if (m_Function)
        m_Function->Release();
}

bool CASEngine::CASScript::Run(Core::IMessageLog* log)
{
    // With a null log the engine's current one stays in use.
    CASMessageLogScope scope(m_Owner->m_MessageLog, log);
    return m_Owner->RunFunction(m_Function, nullptr, 0, false, false);
}

bool CASEngine::CASScript::RunWithResult(void* result, int typeId, Core::IMessageLog* log)
{
    CASMessageLogScope scope(m_Owner->m_MessageLog, log);
    return m_Owner->RunFunction(m_Function, result, typeId, true, false);
}

} // namespace AngelScriptEngine
} // namespace Zolva
