/*
 * Forwards button, movement and wheel callbacks, with the event unchanged, to one optional handler
 * set at construction. Each method tests the pointer itself, so a target without handler drops the
 * callback. The pointer is private: a derived class that overrides a method passes the callback on
 * by calling the version here.
 */
#include "Zolva/GUI/Input/CMouseTarget.h"

namespace Zolva {
namespace GUI {

void CMouseTarget::OnLeftButtonDown(const IMouseEvent& event)
{
    if (m_pHandler)
        m_pHandler->OnLeftButtonDown(event);
}

void CMouseTarget::OnLeftButtonUp(const IMouseEvent& event)
{
    if (m_pHandler)
        m_pHandler->OnLeftButtonUp(event);
}

// Clicks are passed on as they arrive; none is worked out here from a button going down and up.
void CMouseTarget::OnLeftClick(const IMouseEvent& event)
{
    if (m_pHandler)
        m_pHandler->OnLeftClick(event);
}

void CMouseTarget::OnLeftDoubleClick(const IMouseEvent& event)
{
    if (m_pHandler)
        m_pHandler->OnLeftDoubleClick(event);
}

void CMouseTarget::OnRightButtonDown(const IMouseEvent& event)
{
    if (m_pHandler)
        m_pHandler->OnRightButtonDown(event);
}

void CMouseTarget::OnRightButtonUp(const IMouseEvent& event)
{
    if (m_pHandler)
        m_pHandler->OnRightButtonUp(event);
}

void CMouseTarget::OnRightClick(const IMouseEvent& event)
{
    if (m_pHandler)
        m_pHandler->OnRightClick(event);
}

void CMouseTarget::OnRightDoubleClick(const IMouseEvent& event)
{
    if (m_pHandler)
        m_pHandler->OnRightDoubleClick(event);
}

void CMouseTarget::OnMouseEnter(const IMouseEvent& event)
{
    if (m_pHandler)
        m_pHandler->OnMouseEnter(event);
}

void CMouseTarget::OnMouseMove(const IMouseEvent& event)
{
    if (m_pHandler)
        m_pHandler->OnMouseMove(event);
}

void CMouseTarget::OnMouseHover(const IMouseEvent& event)
{
    if (m_pHandler)
        m_pHandler->OnMouseHover(event);
}

// Takes a plain IEvent, unlike the other movement callbacks, so the handler gets no mouse event on
// leaving.
void CMouseTarget::OnMouseLeave(const IEvent& event)
{
    if (m_pHandler)
        m_pHandler->OnMouseLeave(event);
}

void CMouseTarget::OnMouseDrag(const IMouseEvent& event)
{
    if (m_pHandler)
        m_pHandler->OnMouseDrag(event);
}

void CMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
    if (m_pHandler)
        m_pHandler->OnMouseWheel(event);
}

} // namespace GUI
} // namespace Zolva
