#pragma once

#include "Zolva/GUI/Core/Input/IMouseTarget.h"

namespace Zolva {
namespace GUI {

class IWindowProc;

// The native default of a system widget's mouse input: presses, releases, clicks, double clicks, hover, drags and
// the wheel go to the owner's default processing (the native view's own handling); a right click, entering,
// moving and leaving do nothing.
class CNativeMouseTarget : public IMouseTarget
{
public:
    explicit CNativeMouseTarget(IWindowProc& owner) : m_Owner(owner) {}

    void OnLeftButtonDown(const IMouseEvent& event) override;
    void OnLeftButtonUp(const IMouseEvent& event) override;
    void OnLeftClick(const IMouseEvent& event) override;
    void OnLeftDoubleClick(const IMouseEvent& event) override;
    void OnRightButtonDown(const IMouseEvent& event) override;
    void OnRightButtonUp(const IMouseEvent& event) override;
    void OnRightClick(const IMouseEvent& event) override;
    void OnRightDoubleClick(const IMouseEvent& event) override;
    void OnMouseEnter(const IMouseEvent& event) override;
    void OnMouseMove(const IMouseEvent& event) override;
    void OnMouseHover(const IMouseEvent& event) override;
    void OnMouseLeave(const IEvent& event) override;
    void OnMouseDrag(const IMouseEvent& event) override;
    void OnMouseWheel(const IMouseWheelEvent& event) override;

private:
    IWindowProc& m_Owner;
};

} // namespace GUI
} // namespace Zolva
