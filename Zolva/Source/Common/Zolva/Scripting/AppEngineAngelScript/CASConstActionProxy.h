#pragma once

#include "Zolva/DataModel/Objects/Actions/IConstAction.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASProxyBase.h"

namespace Zolva {
namespace AppEngineAngelScript {

// The script type "Action": runs a model action.
class CASConstActionProxy : public CASProxyBase
{
public:
    CASConstActionProxy(CASProxyPool* pool, DataModel::Objects::IConstAction* action);

    void Invalidate() override;

    // Executes the action; only "Dead object access" once it is gone.
    void OpCall();

    DataModel::Objects::IConstAction* GetAction() const { return m_Action; }

private:
    DataModel::Objects::IConstAction* m_Action;
};

} // namespace AppEngineAngelScript
} // namespace Zolva
