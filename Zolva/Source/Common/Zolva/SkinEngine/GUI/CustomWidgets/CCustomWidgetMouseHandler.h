#pragma once

#include "Zolva/GUI/Input/CMouseTarget.h"

namespace Zolva {
namespace AppEngine {

class IAppGui;
class IAppGuiMouseHandler;

// The mouse target of a custom skin element: each callback goes to the same operation of the application object's
// mouse delegate; when that does not handle it (or there is no object or delegate) the default target runs. The
// object is not owned. GUI thread only.
class CCustomWidgetMouseHandler : public GUI::CMouseTarget
{
public:
    explicit CCustomWidgetMouseHandler(IAppGui* appGui) : m_pAppGui(appGui) {}

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    void OnLeftClick(const GUI::IMouseEvent& event) override;
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    void OnRightButtonDown(const GUI::IMouseEvent& event) override;
    void OnRightButtonUp(const GUI::IMouseEvent& event) override;
    void OnRightClick(const GUI::IMouseEvent& event) override;
    void OnRightDoubleClick(const GUI::IMouseEvent& event) override;
    void OnMouseEnter(const GUI::IMouseEvent& event) override;
    void OnMouseMove(const GUI::IMouseEvent& event) override;
    void OnMouseHover(const GUI::IMouseEvent& event) override;
    void OnMouseLeave(const GUI::IEvent& event) override;
    void OnMouseDrag(const GUI::IMouseEvent& event) override;
    void OnMouseWheel(const GUI::IMouseWheelEvent& event) override;

private:
    IAppGuiMouseHandler* GetDelegate() const;

    IAppGui* m_pAppGui;
};

} // namespace AppEngine
} // namespace Zolva
