/*
 * Forwards keyboard and focus callbacks, with the event unchanged, to one optional handler set at
 * construction. Each method tests the pointer itself, so a target without handler simply drops the
 * callback; WantsKeyEvent alone has an answer to bring back.
 */
#include "Zolva/GUI/Input/CKeyboardTarget.h"

namespace Zolva {
namespace GUI {

void CKeyboardTarget::OnKeyDown(const IKeyEvent& event)
{
    if (m_pHandler)
        m_pHandler->OnKeyDown(event);
}

void CKeyboardTarget::OnKeyUp(const IKeyEvent& event)
{
    if (m_pHandler)
        m_pHandler->OnKeyUp(event);
}

void CKeyboardTarget::OnCharacter(const IKeyEvent& event)
{
    if (m_pHandler)
        m_pHandler->OnCharacter(event);
}

bool CKeyboardTarget::WantsKeyEvent(const IKeyEvent& event)
{
    return m_pHandler && m_pHandler->WantsKeyEvent(event);
}

void CKeyboardTarget::OnFocusGained(const IEvent& event)
{
    if (m_pHandler)
        m_pHandler->OnFocusGained(event);
}

void CKeyboardTarget::OnFocusLost(const IEvent& event)
{
    if (m_pHandler)
        m_pHandler->OnFocusLost(event);
}

} // namespace GUI
} // namespace Zolva
