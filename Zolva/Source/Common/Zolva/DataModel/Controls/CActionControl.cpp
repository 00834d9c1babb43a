/*
 * Passes one action's enabled state through to a widget. Connect moves a single relay command from
 * the old action to the new one, and that relay turns the action's enable event into the control's
 * own.
 */
#include "Zolva/DataModel/Controls/CActionControl.h"

namespace Zolva {
namespace DataModel {
namespace Controls {

CActionControl::CActionControl(Objects::IConstAction& action)
    : m_EnableRelay(&m_EnabledChangedEvent, &Core::CEventProvider::Notify), m_pAction(nullptr)
{
    Connect(action);
}

CActionControl::~CActionControl()
{
    if (m_pAction)
        m_pAction->GetEnabledChangedEvent().RemoveListener(&m_EnableRelay);
}

bool CActionControl::IsEnabled() const
{
    return m_pAction ? m_pAction->IsEnabled() : true;
}

Core::IEventProvider& CActionControl::GetEnabledChangedEvent()
{
    return m_EnabledChangedEvent;
}

void CActionControl::Connect(Objects::IConstAction& action)
{
    // Read before the pointer moves, as IsEnabled answers for the current action; without one it
    // is true.
    const bool wasEnabled = IsEnabled();
    if (m_pAction)
        m_pAction->GetEnabledChangedEvent().RemoveListener(&m_EnableRelay);
    m_pAction = &action;
    m_pAction->GetEnabledChangedEvent().AddListener(m_EnableRelay);
    m_ActionChangedEvent.Notify();
    if (m_pAction->IsEnabled() != wasEnabled)
        m_EnabledChangedEvent.Notify();
}

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
