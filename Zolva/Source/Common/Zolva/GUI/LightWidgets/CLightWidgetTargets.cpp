#include "Zolva/GUI/LightWidgets/CLightWidget.h"

#include "Zolva/GUI/Core/Events/IKeyEvent.h"
#include "Zolva/GUI/Core/Events/IMouseEvent.h"
#include "Zolva/GUI/Core/Events/IMouseWheelEvent.h"
#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/GUI/Widgets/WidgetFunctions.h"

namespace Zolva {
namespace GUI {

// Every callback: update the widget, pass the call on to the user target, notify the input event, then the rest.

void CLightWidget::CLightMouseTarget::SetMouseOver(bool over)
{
    m_MouseOver = over;
    m_Owner.ComputeState();
}

void CLightWidget::CLightMouseTarget::OnLeftButtonDown(const IMouseEvent& event)
{
    SetMouseOver(true);
    m_Owner.GetMouseTarget()->OnLeftButtonDown(event);
    m_Owner.m_InputEvent.Notify(event);
    m_Owner.SetFocus(true);
}

void CLightWidget::CLightMouseTarget::OnRightButtonDown(const IMouseEvent& event)
{
    SetMouseOver(true);
    m_Owner.GetMouseTarget()->OnRightButtonDown(event);
    m_Owner.m_InputEvent.Notify(event);
    m_Owner.SetFocus(true);
}

void CLightWidget::CLightMouseTarget::OnMouseEnter(const IMouseEvent& event)
{
    SetMouseOver(true);
    m_Owner.GetMouseTarget()->OnMouseEnter(event);
    m_Owner.m_InputEvent.Notify(event);
    m_Owner.m_MouseOverEvent.Notify();
    if (m_AutoFocus)
        if (IWidget* host = m_Owner.GetHost())
            if (IsInActiveWindow(*host))
                m_Owner.SetFocus(true);
}

void CLightWidget::CLightMouseTarget::OnMouseHover(const IMouseEvent& event)
{
    SetMouseOver(true);
    m_Owner.GetMouseTarget()->OnMouseHover(event);
    m_Owner.m_InputEvent.Notify(event);
    m_Owner.m_PointEvent.Notify(event.GetPosition());
}

void CLightWidget::CLightMouseTarget::OnMouseLeave(const IEvent& event)
{
    SetMouseOver(false);
    m_Owner.GetMouseTarget()->OnMouseLeave(event);
    m_Owner.m_InputEvent.Notify(event);
    m_Owner.m_MouseOverEvent.Notify();
}

void CLightWidget::CLightMouseTarget::OnLeftButtonUp(const IMouseEvent& event)
{
    m_Owner.GetMouseTarget()->OnLeftButtonUp(event);
    m_Owner.m_InputEvent.Notify(event);
}

void CLightWidget::CLightMouseTarget::OnLeftClick(const IMouseEvent& event)
{
    m_Owner.GetMouseTarget()->OnLeftClick(event);
    m_Owner.m_InputEvent.Notify(event);
}

void CLightWidget::CLightMouseTarget::OnLeftDoubleClick(const IMouseEvent& event)
{
    m_Owner.GetMouseTarget()->OnLeftDoubleClick(event);
    m_Owner.m_InputEvent.Notify(event);
}

void CLightWidget::CLightMouseTarget::OnRightButtonUp(const IMouseEvent& event)
{
    m_Owner.GetMouseTarget()->OnRightButtonUp(event);
    m_Owner.m_InputEvent.Notify(event);
}

void CLightWidget::CLightMouseTarget::OnRightClick(const IMouseEvent& event)
{
    m_Owner.GetMouseTarget()->OnRightClick(event);
    m_Owner.m_InputEvent.Notify(event);
}

void CLightWidget::CLightMouseTarget::OnRightDoubleClick(const IMouseEvent& event)
{
    m_Owner.GetMouseTarget()->OnRightDoubleClick(event);
    m_Owner.m_InputEvent.Notify(event);
}

void CLightWidget::CLightMouseTarget::OnMouseMove(const IMouseEvent& event)
{
    m_Owner.GetMouseTarget()->OnMouseMove(event);
    m_Owner.m_InputEvent.Notify(event);
}

void CLightWidget::CLightMouseTarget::OnMouseDrag(const IMouseEvent& event)
{
    m_Owner.GetMouseTarget()->OnMouseDrag(event);
    m_Owner.m_InputEvent.Notify(event);
}

void CLightWidget::CLightMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
    m_Owner.GetMouseTarget()->OnMouseWheel(event);
    m_Owner.m_InputEvent.Notify(event);
}

void CLightWidget::CLightKeyboardTarget::OnKeyDown(const IKeyEvent& event)
{
    m_Owner.GetKeyboardTarget()->OnKeyDown(event);
    m_Owner.m_InputEvent.Notify(event);
}

void CLightWidget::CLightKeyboardTarget::OnKeyUp(const IKeyEvent& event)
{
    m_Owner.GetKeyboardTarget()->OnKeyUp(event);
    m_Owner.m_InputEvent.Notify(event);
}

void CLightWidget::CLightKeyboardTarget::OnCharacter(const IKeyEvent& event)
{
    m_Owner.GetKeyboardTarget()->OnCharacter(event);
    m_Owner.m_InputEvent.Notify(event);
}

bool CLightWidget::CLightKeyboardTarget::WantsKeyEvent(const IKeyEvent& event)
{
    const bool wants = m_Owner.GetKeyboardTarget()->WantsKeyEvent(event);
    m_Owner.m_InputEvent.Notify(event);
    return wants;
}

void CLightWidget::CLightKeyboardTarget::OnFocusGained(const IEvent& event)
{
    m_Owner.ComputeState();
    m_Owner.GetKeyboardTarget()->OnFocusGained(event);
    m_Owner.m_InputEvent.Notify(event);
    m_Owner.m_FocusEvent.Notify();
}

void CLightWidget::CLightKeyboardTarget::OnFocusLost(const IEvent& event)
{
    m_Owner.ComputeState();
    m_Owner.GetKeyboardTarget()->OnFocusLost(event);
    m_Owner.m_InputEvent.Notify(event);
    m_Owner.m_FocusEvent.Notify();
}

} // namespace GUI
} // namespace Zolva
