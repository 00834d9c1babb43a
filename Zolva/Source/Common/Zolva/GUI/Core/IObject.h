#pragma once

#include "Zolva/Core/Core/Geometry/C2DPoint.h"
#include "Zolva/Core/Core/Geometry/C2DVector.h"
#include "Zolva/Core/Core/Flags/IEnable.h"
#include "Zolva/Core/Core/Events/TIArgEventProvider.h"
#include "Zolva/GUI/Core/NativeTypes.h"
#include "Zolva/Graphics/Drawing/I2DSize.h"

namespace Zolva {
namespace GUI {

class IEvent;

// What every GUI object shares - system widgets, light widgets and windows: enabled state, size, visibility,
// position in its parent (screen coordinates for a window), stacking, transparency, focus, opacity and the
// native events it sees. Used on the GUI thread only. Setters notify their event only when the value changes.
class IObject : public virtual Core::IEnable, public virtual Graphics::I2DSize
{
public:
    // The native window the object lives in (for a window: its owning window); none when there is none.
    virtual NSWindow* GetNativeWindow() const = 0;
    virtual void SetVisible(bool visible) = 0;
    // The stored flag.
    virtual bool IsVisible() const = 0;
    // Whether it is actually on screen (it and its ancestors visible).
    virtual bool IsShown() const = 0;
    virtual Core::IEventProvider& GetVisibilityChangedEvent() = 0;
    virtual void SetPosition(const Core::C2DPoint& position) = 0;
    virtual void Move(const Core::C2DVector& offset) = 0;
    virtual Core::C2DPoint GetPosition() const = 0;
    virtual void BringToFront() = 0;
    virtual bool IsTransparent() const = 0;
    // True takes the keyboard focus; false does nothing.
    virtual void SetFocus(bool focus) = 0;
    virtual bool HasFocus() const = 0;
    virtual Core::IEventProvider& GetFocusChangedEvent() = 0;
    // Clamped to [0, 1].
    virtual void SetOpacity(float opacity) = 0;
    virtual float GetOpacity() const = 0;
    virtual Core::IEventProvider& GetOpacityChangedEvent() = 0;
    // Notified with the native events the object receives.
    virtual Core::TIArgEventProvider<const IEvent&>& GetNativeEventProvider() = 0;
};

} // namespace GUI
} // namespace Zolva
