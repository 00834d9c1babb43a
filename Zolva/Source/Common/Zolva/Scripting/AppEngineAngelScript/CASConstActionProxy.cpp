#include "Zolva/Scripting/AppEngineAngelScript/CASConstActionProxy.h"

namespace Zolva {
namespace AppEngineAngelScript {

CASConstActionProxy::CASConstActionProxy(CASProxyPool* pool, DataModel::Objects::IConstAction* action)
    : CASProxyBase(pool), m_Action(action)
{
    SetKind(9);
}

void CASConstActionProxy::Invalidate()
{
    m_Action = nullptr;
}

void CASConstActionProxy::OpCall()
{
    if (!m_Action)
    {
        RaiseDeadObjectAccess();
        return;
    }
    m_Action->Execute();
}

} // namespace AppEngineAngelScript
} // namespace Zolva
