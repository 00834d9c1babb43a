/*
 * Ties a script proxy to its pool and reports script errors. A handle on any proxy counts on the
 * pool, so proxies are not freed one by one.
 */
#include "Zolva/Scripting/AppEngineAngelScript/CASProxyBase.h"

#include "Zolva/Scripting/AppEngineAngelScript/CASProxyPool.h"

#include <angelscript.h>

namespace Zolva {
namespace AppEngineAngelScript {

const char* const CASProxyBase::s_DeadObjectAccess = "Dead object access";

CASProxyBase::CASProxyBase(CASProxyPool* pool) : m_Kind(kProxyObject), m_Pool(pool)
{
    // Only the pointer is stored, as the derived part is not constructed yet.
    m_Pool->Append(this);
}

void CASProxyBase::AddRef()
{
    m_Pool->AddRef();
}

void CASProxyBase::Release()
{
    m_Pool->Release();
}

void CASProxyBase::RaiseDeadObjectAccess()
{
    RaiseScriptException(s_DeadObjectAccess);
}

void CASProxyBase::RaiseScriptException(const char* text)
{
    if (AngelScript::asIScriptContext* context = AngelScript::asGetActiveContext())
        context->SetException(text);
}

} // namespace AppEngineAngelScript
} // namespace Zolva
