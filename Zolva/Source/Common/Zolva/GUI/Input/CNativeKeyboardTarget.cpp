/*
 * Answers key and focus callbacks by giving the native event to the owner's default window
 * procedure, so the platform's own handling takes place.
 */
#include "Zolva/GUI/Input/CNativeKeyboardTarget.h"

#include "Zolva/GUI/Core/IWindowProc.h"

namespace Zolva {
namespace GUI {

void CNativeKeyboardTarget::OnKeyDown(const IKeyEvent& event)
{
    m_Owner.DefaultWindowProc(event.GetNativeEvent());
}

void CNativeKeyboardTarget::OnKeyUp(const IKeyEvent& event)
{
    m_Owner.DefaultWindowProc(event.GetNativeEvent());
}

void CNativeKeyboardTarget::OnCharacter(const IKeyEvent& event)
{
    m_Owner.DefaultWindowProc(event.GetNativeEvent());
}

bool CNativeKeyboardTarget::WantsKeyEvent(const IKeyEvent&)
{
    // No key is claimed, whatever the event, which leaves it to the native default.
    return false;
}

void CNativeKeyboardTarget::OnFocusGained(const IEvent& event)
{
    m_Owner.DefaultWindowProc(event.GetNativeEvent());
}

void CNativeKeyboardTarget::OnFocusLost(const IEvent& event)
{
    m_Owner.DefaultWindowProc(event.GetNativeEvent());
}

} // namespace GUI
} // namespace Zolva
