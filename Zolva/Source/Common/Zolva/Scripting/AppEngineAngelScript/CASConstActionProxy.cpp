/*
 * Forwards a script's call to the model action that the proxy wraps, looking the action up afresh
 * on every call.
 */
#include "Zolva/Scripting/AppEngineAngelScript/CASConstActionProxy.h"

namespace Zolva {
namespace AppEngineAngelScript {

CASConstActionProxy::CASConstActionProxy(CASProxyPool* pool, DataModel::Objects::IConstAction* action)
    : TASFaceProxy(pool, action)
{
}

void CASConstActionProxy::OpCall()
{
    if (DataModel::Objects::IConstAction* action = GetLiveFace())
        action->Execute();
}

} // namespace AppEngineAngelScript
} // namespace Zolva
