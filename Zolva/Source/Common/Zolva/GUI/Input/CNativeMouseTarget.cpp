/*
 * Forwards mouse callbacks of a system widget to its owner. The handlers that act share one path:
 * they unwrap the native event from the callback's argument and pass it to the owner's
 * DefaultWindowProc. No state is kept between calls, so no handler depends on an earlier one.
 */
#include "Zolva/GUI/Input/CNativeMouseTarget.h"

#include "Zolva/GUI/Core/IWindowProc.h"

namespace Zolva {
namespace GUI {

void CNativeMouseTarget::OnLeftButtonDown(const IMouseEvent& event)
{
    m_Owner.DefaultWindowProc(event.GetNativeEvent());
}

void CNativeMouseTarget::OnLeftButtonUp(const IMouseEvent& event)
{
    m_Owner.DefaultWindowProc(event.GetNativeEvent());
}

void CNativeMouseTarget::OnLeftClick(const IMouseEvent& event)
{
    m_Owner.DefaultWindowProc(event.GetNativeEvent());
}

void CNativeMouseTarget::OnLeftDoubleClick(const IMouseEvent& event)
{
    m_Owner.DefaultWindowProc(event.GetNativeEvent());
}

void CNativeMouseTarget::OnRightButtonDown(const IMouseEvent& event)
{
    m_Owner.DefaultWindowProc(event.GetNativeEvent());
}

void CNativeMouseTarget::OnRightButtonUp(const IMouseEvent& event)
{
    m_Owner.DefaultWindowProc(event.GetNativeEvent());
}

// Unlike OnLeftClick, nothing is passed on here; the right press and release still reach the owner
// through their own handlers.
void CNativeMouseTarget::OnRightClick(const IMouseEvent&)
{
}

void CNativeMouseTarget::OnRightDoubleClick(const IMouseEvent& event)
{
    m_Owner.DefaultWindowProc(event.GetNativeEvent());
}

void CNativeMouseTarget::OnMouseEnter(const IMouseEvent&)
{
}

// Empty on purpose of the contract: plain movement is dropped, while movement reported as a drag
// goes on through OnMouseDrag.
void CNativeMouseTarget::OnMouseMove(const IMouseEvent&)
{
}

void CNativeMouseTarget::OnMouseHover(const IMouseEvent& event)
{
    m_Owner.DefaultWindowProc(event.GetNativeEvent());
}

void CNativeMouseTarget::OnMouseLeave(const IEvent&)
{
}

void CNativeMouseTarget::OnMouseDrag(const IMouseEvent& event)
{
    m_Owner.DefaultWindowProc(event.GetNativeEvent());
}

void CNativeMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
    m_Owner.DefaultWindowProc(event.GetNativeEvent());
}

} // namespace GUI
} // namespace Zolva
