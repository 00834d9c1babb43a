#pragma once

namespace Zolva {
namespace GUI {

class ILightWidget;

// The focus and mouse-capture keeper of one hosted tree of light widgets, owned by the hosting adapter. GUI
// thread only.
class IInputManager
{
public:
    // Moves the focus (none: no light widget has it) and answers the previous focus widget. The old widget is told
    // it lost the focus; the new one is told it gained it once the host holds the native focus.
    virtual ILightWidget* SetFocus(ILightWidget* widget) = 0;
    virtual ILightWidget* GetFocus() const = 0;
    // Stores the capture widget (none allowed) and answers the previous one; nothing else happens.
    virtual ILightWidget* SetCapture(ILightWidget* widget) = 0;
    virtual ILightWidget* GetCapture() const = 0;
    virtual bool HasCapture(const ILightWidget* widget) const = 0;
    virtual ~IInputManager() {}
    // Forgets the widget and every widget below it as focus, capture and hover widget, telling a focus widget
    // that it lost the focus. Called by a widget that leaves the tree, while it is still attached.
    virtual void ReleaseWidget(ILightWidget* widget) = 0;
};

} // namespace GUI
} // namespace Zolva
