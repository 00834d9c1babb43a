/*
 * Offers keyboard events to the application object's delegate before the default target. Three
 * rules apply: a key press or release reaches the default only when the delegate did not handle
 * it, the delegate alone decides whether a key is wanted, and focus changes go to both. The
 * delegate is fetched for each event and not kept.
 */
#include "Zolva/SkinEngine/GUI/CustomWidgets/CCustomWidgetKeyboardHandler.h"

#include "Zolva/SkinEngine/GUI/CustomWidgets/IAppGui.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/IAppGuiKeyboardHandler.h"

namespace Zolva {
namespace AppEngine {

IAppGuiKeyboardHandler* CCustomWidgetKeyboardHandler::GetDelegate() const
{
    return m_pAppGui ? m_pAppGui->GetKeyboardHandler() : nullptr;
}

void CCustomWidgetKeyboardHandler::OnKeyDown(const GUI::IKeyEvent& event)
{
    // The null test comes first, so a missing delegate leads straight to the default target.
    IAppGuiKeyboardHandler* handler = GetDelegate();
    if (!handler || !handler->OnKeyDown(event))
        GUI::CKeyboardTarget::OnKeyDown(event);
}

void CCustomWidgetKeyboardHandler::OnKeyUp(const GUI::IKeyEvent& event)
{
    IAppGuiKeyboardHandler* handler = GetDelegate();
    if (!handler || !handler->OnKeyUp(event))
        GUI::CKeyboardTarget::OnKeyUp(event);
}

bool CCustomWidgetKeyboardHandler::WantsKeyEvent(const GUI::IKeyEvent& event)
{
    // No fallback on false here: a delegate that refuses a key also keeps the default target from
    // claiming it.
    if (IAppGuiKeyboardHandler* handler = GetDelegate())
        return handler->WantsKeyEvent(event);
    return GUI::CKeyboardTarget::WantsKeyEvent(event);
}

void CCustomWidgetKeyboardHandler::OnFocusGained(const GUI::IEvent& event)
{
    if (IAppGuiKeyboardHandler* handler = GetDelegate())
        handler->OnFocusGained();
    // The delegate's focus callback returns nothing that could stop the event, so the default
    // target stays in step with the real focus.
    GUI::CKeyboardTarget::OnFocusGained(event);
}

void CCustomWidgetKeyboardHandler::OnFocusLost(const GUI::IEvent& event)
{
    if (IAppGuiKeyboardHandler* handler = GetDelegate())
        handler->OnFocusLost();
    GUI::CKeyboardTarget::OnFocusLost(event);
}

} // namespace AppEngine
} // namespace Zolva
