#pragma once

#include "Zolva/Core/Core/Geometry/C2DRectangle.h"
#include "Zolva/GUI/Core/IObject.h"

namespace Zolva {
namespace GUI {

class ICursor;

// What system widgets and light widgets share: mouse interest and hover, hit testing, invalidation, the
// cursor and the absolute position. GUI thread only.
class IWidgetBase : public virtual IObject
{
public:
    // The state a widget is drawn in: disabled, else mouse over, else focused, else normal.
    enum EWidgetState
    {
        WidgetStateDisabled = 0,
        WidgetStateNormal = 1,
        WidgetStateFocused = 2,
        WidgetStateMouseOver = 3
    };

    virtual void SetAutoFocus(bool autoFocus) = 0;
    virtual bool IsAutoFocus() const = 0;
    virtual bool IsMouseOver() const = 0;
    // Whether the point (in the widget's coordinates) hits the widget.
    virtual bool HitTest(const Core::C2DPoint& point) const = 0;
    virtual Core::TIArgEventProvider<const Core::C2DPoint&>& GetPointEvent() = 0;
    virtual Core::IEventProvider& GetMouseOverChangedEvent() = 0;
    virtual void SetMouseSensitive(bool sensitive) = 0;
    virtual bool IsMouseSensitive() const = 0;
    virtual void InvalidateRect(const Core::C2DRectangle& rectangle) = 0;
    virtual void Invalidate() = 0;
    // Holds a clone of the cursor (none for none); the caller keeps the argument.
    virtual void SetCursor(const ICursor* cursor) = 0;
    // The held cursor, still owned by the widget.
    virtual ICursor* GetCursor() const = 0;
    virtual Core::C2DPoint GetAbsolutePosition() const = 0;
    virtual Core::IEventProvider& GetPositionChangedEvent() = 0;
};

} // namespace GUI
} // namespace Zolva
