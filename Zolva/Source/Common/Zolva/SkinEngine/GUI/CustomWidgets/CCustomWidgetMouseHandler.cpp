/*
 * Offers every mouse event to the application object's delegate and runs the default target only
 * when the event was not handled. All callbacks share one pattern: fetch the delegate, call its
 * operation of the same name, and fall back on a missing delegate or a false answer. Nothing is
 * remembered between events, so each one is decided by itself.
 */
#include "Zolva/SkinEngine/GUI/CustomWidgets/CCustomWidgetMouseHandler.h"

#include "Zolva/SkinEngine/GUI/CustomWidgets/IAppGui.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/IAppGuiMouseHandler.h"

namespace Zolva {
namespace AppEngine {

// Asked for on every event, so a delegate that the object changes later is used from the next
// event on. CCustomWidgetParser, however, looks for a delegate only once, when it decides whether
// the widget is attached as mouse-sensitive.
IAppGuiMouseHandler* CCustomWidgetMouseHandler::GetDelegate() const
{
    return m_pAppGui ? m_pAppGui->GetMouseHandler() : nullptr;
}

void CCustomWidgetMouseHandler::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    IAppGuiMouseHandler* handler = GetDelegate();
    // The order of the test matters: the null check guards the call, and a true answer ends the
    // event here. A delegate that handles the press but not the release leaves the default target
    // with a release whose press it never saw, so both should answer alike.
    if (!handler || !handler->OnLeftButtonDown(event))
        GUI::CMouseTarget::OnLeftButtonDown(event);
}

void CCustomWidgetMouseHandler::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    IAppGuiMouseHandler* handler = GetDelegate();
    if (!handler || !handler->OnLeftButtonUp(event))
        GUI::CMouseTarget::OnLeftButtonUp(event);
}

void CCustomWidgetMouseHandler::OnLeftClick(const GUI::IMouseEvent& event)
{
    IAppGuiMouseHandler* handler = GetDelegate();
    // A click is offered separately from its press and release: having handled those does not keep
    // the click from the default target.
    if (!handler || !handler->OnLeftClick(event))
        GUI::CMouseTarget::OnLeftClick(event);
}

void CCustomWidgetMouseHandler::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    IAppGuiMouseHandler* handler = GetDelegate();
    if (!handler || !handler->OnLeftDoubleClick(event))
        GUI::CMouseTarget::OnLeftDoubleClick(event);
}

void CCustomWidgetMouseHandler::OnRightButtonDown(const GUI::IMouseEvent& event)
{
    IAppGuiMouseHandler* handler = GetDelegate();
    if (!handler || !handler->OnRightButtonDown(event))
        GUI::CMouseTarget::OnRightButtonDown(event);
}

void CCustomWidgetMouseHandler::OnRightButtonUp(const GUI::IMouseEvent& event)
{
    IAppGuiMouseHandler* handler = GetDelegate();
    if (!handler || !handler->OnRightButtonUp(event))
        GUI::CMouseTarget::OnRightButtonUp(event);
}

void CCustomWidgetMouseHandler::OnRightClick(const GUI::IMouseEvent& event)
{
    IAppGuiMouseHandler* handler = GetDelegate();
    if (!handler || !handler->OnRightClick(event))
        GUI::CMouseTarget::OnRightClick(event);
}

void CCustomWidgetMouseHandler::OnRightDoubleClick(const GUI::IMouseEvent& event)
{
    IAppGuiMouseHandler* handler = GetDelegate();
    if (!handler || !handler->OnRightDoubleClick(event))
        GUI::CMouseTarget::OnRightDoubleClick(event);
}

void CCustomWidgetMouseHandler::OnMouseEnter(const GUI::IMouseEvent& event)
{
    IAppGuiMouseHandler* handler = GetDelegate();
    // Enter and leave are also decided one by one; a delegate that handles only one of them gives
    // the default target half of the pair.
    if (!handler || !handler->OnMouseEnter(event))
        GUI::CMouseTarget::OnMouseEnter(event);
}

void CCustomWidgetMouseHandler::OnMouseMove(const GUI::IMouseEvent& event)
{
    IAppGuiMouseHandler* handler = GetDelegate();
    if (!handler || !handler->OnMouseMove(event))
        GUI::CMouseTarget::OnMouseMove(event);
}

void CCustomWidgetMouseHandler::OnMouseHover(const GUI::IMouseEvent& event)
{
    IAppGuiMouseHandler* handler = GetDelegate();
    if (!handler || !handler->OnMouseHover(event))
        GUI::CMouseTarget::OnMouseHover(event);
}

// Leaving comes as a plain IEvent, unlike the other callbacks, so the delegate gets no mouse event
// interface here.
void CCustomWidgetMouseHandler::OnMouseLeave(const GUI::IEvent& event)
{
    IAppGuiMouseHandler* handler = GetDelegate();
    if (!handler || !handler->OnMouseLeave(event))
        GUI::CMouseTarget::OnMouseLeave(event);
}

void CCustomWidgetMouseHandler::OnMouseDrag(const GUI::IMouseEvent& event)
{
    IAppGuiMouseHandler* handler = GetDelegate();
    if (!handler || !handler->OnMouseDrag(event))
        GUI::CMouseTarget::OnMouseDrag(event);
}

void CCustomWidgetMouseHandler::OnMouseWheel(const GUI::IMouseWheelEvent& event)
{
    IAppGuiMouseHandler* handler = GetDelegate();
    if (!handler || !handler->OnMouseWheel(event))
        GUI::CMouseTarget::OnMouseWheel(event);
}

} // namespace AppEngine
} // namespace Zolva
