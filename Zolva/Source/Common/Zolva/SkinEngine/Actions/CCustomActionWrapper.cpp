/*
 * Puts a custom action behind the command of a general action, so running the model action ends in
 * ICustomAction::Execute.
 */
#include "Zolva/SkinEngine/Actions/CCustomActionWrapper.h"

#include "Zolva/SkinEngine/Actions/ICustomAction.h"

namespace Zolva {
namespace AppEngine {

CCustomActionWrapper::CCustomActionWrapper(ICustomAction* action)
    : m_pAction(action), m_ExecuteCommand(this, &CCustomActionWrapper::ExecuteAction)
{
    SetCommand(&m_ExecuteCommand, false);
}

CCustomActionWrapper::~CCustomActionWrapper()
{
    // Detached first: m_ExecuteCommand is a member and dies before the base class that points at
    // it.
    SetCommand(nullptr, false);
    m_pAction.reset();
}

void CCustomActionWrapper::Disconnect()
{
    if (m_pAction)
        m_pAction->Disconnect();
}

void CCustomActionWrapper::ExecuteAction()
{
    if (m_pAction)
        m_pAction->Execute();
}

} // namespace AppEngine
} // namespace Zolva
