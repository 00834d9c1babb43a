#pragma once

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Events/TArgEventProvider.h"
#include "Zolva/Core/Math/HoldToUnit.h"
#include "Zolva/GUI/Core/IObject.h"

namespace Zolva {
namespace GUI {

// The state every GUI object keeps alike - system widgets, windows and light widgets: the enabled and visible
// flags (initially true), the opacity (initially 1), and the enabled, visibility, focus, opacity and input
// events. A setter does nothing for an unchanged value; otherwise it stores the value, runs the owner's hook
// and notifies its event. The focus and input events are notified by the owner.
//
// Interface is the object's interface (with IObject among its virtual bases); it is this template's only base
// and the template adds no virtual operation, so the class that derives from it keeps the interface's table
// of operations as its own. Owner is that class: the setters call its hooks directly, without a virtual call.
// The owner hides the hooks it needs (declaring this template a friend when they are private):
// - OnEnabledChanged(): the flag has been stored.
// - OnVisibilityChanging() / OnVisibilityChanged(): the flag is about to be / has been stored.
// - AdmitOpacity(float) -> float: the value to hold for a requested opacity, run on every call before the
//   comparison; by default the request clamped to [0, 1].
// - OnOpacityChanged(): the opacity has been stored.
// GUI thread only; listeners run synchronously.
template <class Interface, class Owner>
class TObjectState : public virtual Interface
{
public:
    TObjectState() : m_Enabled(true), m_Visible(true), m_Opacity(1.0f) {}
    TObjectState(const TObjectState&) = delete;
    TObjectState& operator=(const TObjectState&) = delete;

    bool IsEnabled() const override { return m_Enabled; }
    Core::IEventProvider& GetEnabledChangedEvent() override { return m_EnabledEvent; }
    void SetEnabled(bool enabled) override
    {
        if (enabled == m_Enabled)
            return;
        m_Enabled = enabled;
        AsOwner().OnEnabledChanged();
        m_EnabledEvent.Notify();
    }

    void SetVisible(bool visible) override
    {
        if (visible == m_Visible)
            return;
        AsOwner().OnVisibilityChanging();
        m_Visible = visible;
        AsOwner().OnVisibilityChanged();
        m_VisibilityEvent.Notify();
    }
    bool IsVisible() const override { return m_Visible; }
    Core::IEventProvider& GetVisibilityChangedEvent() override { return m_VisibilityEvent; }

    Core::IEventProvider& GetFocusChangedEvent() override { return m_FocusEvent; }

    void SetOpacity(float opacity) override
    {
        opacity = AsOwner().AdmitOpacity(opacity);
        if (opacity == m_Opacity)
            return;
        m_Opacity = opacity;
        AsOwner().OnOpacityChanged();
        m_OpacityEvent.Notify();
    }
    float GetOpacity() const override { return m_Opacity; }
    Core::IEventProvider& GetOpacityChangedEvent() override { return m_OpacityEvent; }

    Core::TIArgEventProvider<const IEvent&>& GetNativeEventProvider() override { return m_InputEvent; }

protected:
    // [0, 1]; NaN gives 0.
    static float ClampOpacity(float opacity) { return Zolva::Math::HoldToUnit(opacity); }

    // The default hooks.
    void OnEnabledChanged() {}
    void OnVisibilityChanging() {}
    void OnVisibilityChanged() {}
    static float AdmitOpacity(float opacity) { return ClampOpacity(opacity); }
    void OnOpacityChanged() {}

    Core::CEventProvider m_FocusEvent;
    Core::TArgEventProvider<const IEvent&> m_InputEvent;
    Core::CEventProvider m_OpacityEvent;
    Core::CEventProvider m_EnabledEvent;
    Core::CEventProvider m_VisibilityEvent;
    bool m_Enabled;
    bool m_Visible;
    float m_Opacity;

private:
    Owner& AsOwner() { return static_cast<Owner&>(*this); }
};

} // namespace GUI
} // namespace Zolva
