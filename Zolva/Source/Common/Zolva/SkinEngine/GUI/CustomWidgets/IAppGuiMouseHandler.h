#pragma once

namespace Zolva {
namespace GUI {
class IEvent;
class IMouseEvent;
class IMouseWheelEvent;
} // namespace GUI
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

// The mouse delegate of an application object shown as a skin element: the mouse callbacks of a widget, each
// answering true when it handled the event (false lets the widget's default run). Positions are in the widget's
// coordinates. Called on the GUI thread only.
class IAppGuiMouseHandler
{
public:
    virtual bool OnLeftButtonDown(const GUI::IMouseEvent& event) = 0;
    virtual bool OnLeftButtonUp(const GUI::IMouseEvent& event) = 0;
    virtual bool OnLeftClick(const GUI::IMouseEvent& event) = 0;
    virtual bool OnLeftDoubleClick(const GUI::IMouseEvent& event) = 0;
    virtual bool OnRightButtonDown(const GUI::IMouseEvent& event) = 0;
    virtual bool OnRightButtonUp(const GUI::IMouseEvent& event) = 0;
    virtual bool OnRightClick(const GUI::IMouseEvent& event) = 0;
    virtual bool OnRightDoubleClick(const GUI::IMouseEvent& event) = 0;
    virtual bool OnMouseEnter(const GUI::IMouseEvent& event) = 0;
    virtual bool OnMouseMove(const GUI::IMouseEvent& event) = 0;
    virtual bool OnMouseHover(const GUI::IMouseEvent& event) = 0;
    virtual bool OnMouseLeave(const GUI::IEvent& event) = 0;
    virtual bool OnMouseDrag(const GUI::IMouseEvent& event) = 0;
    virtual bool OnMouseWheel(const GUI::IMouseWheelEvent& event) = 0;
    virtual ~IAppGuiMouseHandler() {}
};

} // namespace AppEngine
} // namespace Zolva
