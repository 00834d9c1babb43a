#pragma once

#include "Zolva/DataModel/Objects/Actions/IConstAction.h"
#include "Zolva/Scripting/AppEngineAngelScript/TASFaceProxy.h"

namespace Zolva {
namespace AppEngineAngelScript {

// The script type "Action": runs a model action.
class CASConstActionProxy : public TASFaceProxy<DataModel::Objects::IConstAction, kProxyAction>
{
public:
    CASConstActionProxy(CASProxyPool* pool, DataModel::Objects::IConstAction* action);

    // Executes the action; only "Dead object access" once it is gone.
    void OpCall();

    DataModel::Objects::IConstAction* GetAction() const { return GetFace(); }
};

} // namespace AppEngineAngelScript
} // namespace Zolva
