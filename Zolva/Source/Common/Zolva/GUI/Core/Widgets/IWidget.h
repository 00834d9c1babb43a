#pragma once

#include "Zolva/Core/Containers/I2WaysIterator.h"
#include "Zolva/GUI/Core/ISystemObject.h"
#include "Zolva/GUI/Core/Widgets/IWidgetBase.h"

namespace Zolva {
namespace GUI {

// A system widget: a widget that owns one native view. Parent and children are those of the native view tree,
// which is the only tree. GUI thread only.
class IWidget : public virtual IWidgetBase, public virtual ISystemObject
{
public:
    // The native view while created, else none.
    virtual NSView* GetNativeHandle() const = 0;
    virtual void ReservedHookA() = 0;
    // The widget of the parent view (an adapter for a foreign view); none at a window's content view or without
    // view. The pointer is valid only until the next call into the toolkit.
    virtual IWidget* GetParent() = 0;
    virtual void SetParent(IWidget* parent) = 0;
    // A new iterator over the child views' widgets; the caller deletes it.
    virtual Containers::I2WaysIterator<IWidget*>* GetChildren() = 0;
    virtual void PlaceAbove(const IWidget& other) = 0;
    virtual bool IsFocusable() const = 0;
    virtual void SetFocusable(bool focusable) = 0;
    // The position in the parent view (none: the screen position).
    virtual Core::C2DPoint GetNativePosition() const = 0;
    virtual Core::C2DPoint GetScreenPosition() const = 0;
    virtual Core::IEventProvider& GetWindowChangedEvent() = 0;
    virtual void ReservedHookB() = 0;
    // 0 draws directly, 1 "card", 2 buffered through an offscreen bitmap.
    virtual void SetOffscreenMode(int mode) = 0;
    // When set, every invalidation also has the view redrawn soon, once for any number of invalidations.
    virtual void SetDisplayOnInvalidate(bool display) = 0;
};

} // namespace GUI
} // namespace Zolva
