#pragma once

#include "Zolva/GUI/Core/Input/IMouseTarget.h"

namespace Zolva {
namespace GUI {

// Passes every mouse callback to the handler (not owned; none: nothing happens). A class that handles some
// callbacks itself derives from it, overrides those and passes the rest on.
class CMouseTarget : public IMouseTarget
{
public:
    explicit CMouseTarget(IMouseTarget* handler = nullptr) : m_pHandler(handler) {}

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
    IMouseTarget* m_pHandler;
};

} // namespace GUI
} // namespace Zolva
