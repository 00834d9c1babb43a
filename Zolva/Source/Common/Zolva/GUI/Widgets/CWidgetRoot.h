#pragma once

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Events/TArgEventProvider.h"
#include "Zolva/GUI/Core/IWindowProc.h"
#include "Zolva/GUI/Core/TObjectState.h"
#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/GUI/Widgets/ICursor.h"

namespace Zolva {
namespace GUI {

// The state of a system widget, answered with or without its native view: without a view every setter stores
// and every getter answers the stored value; creation applies them; afterwards the view is the truth for
// geometry and getters refresh the stored values. Setters notify only on change (the enabled, visible and
// opacity state with its events comes from TObjectState; the view follows each change). GUI thread only.
class CWidgetRoot : public TObjectState<IWidget, CWidgetRoot>, protected virtual IWindowProc
{
    friend class TObjectState<IWidget, CWidgetRoot>;

public:
    CWidgetRoot();
    // Notifies the deleted event and deletes the held cursor.
    ~CWidgetRoot() override;
    CWidgetRoot(const CWidgetRoot&) = delete;
    CWidgetRoot& operator=(const CWidgetRoot&) = delete;

    NSWindow* GetNativeWindow() const override;
    bool IsShown() const override;
    void SetPosition(const Core::C2DPoint& position) override;
    void Move(const Core::C2DVector& offset) override;
    Core::C2DPoint GetPosition() const override;
    void BringToFront() override;
    bool IsTransparent() const override;
    void SetFocus(bool focus) override;

    void SetAutoFocus(bool autoFocus) override { m_AutoFocus = autoFocus; }
    bool IsAutoFocus() const override { return m_AutoFocus; }
    bool IsMouseOver() const override { return m_MouseOver; }
    bool HitTest(const Core::C2DPoint& point) const override;
    Core::TIArgEventProvider<const Core::C2DPoint&>& GetPointEvent() override { return m_PointEvent; }
    Core::IEventProvider& GetMouseOverChangedEvent() override { return m_MouseOverEvent; }
    void SetMouseSensitive(bool sensitive) override { m_MouseSensitive = sensitive; }
    bool IsMouseSensitive() const override { return m_MouseSensitive; }
    void InvalidateRect(const Core::C2DRectangle& rectangle) override;
    void Invalidate() override;
    void SetCursor(const ICursor* cursor) override;
    ICursor* GetCursor() const override { return m_pCursor; }
    Core::C2DPoint GetAbsolutePosition() const override { return GetNativePosition(); }
    Core::IEventProvider& GetPositionChangedEvent() override { return m_PositionEvent; }

    NSView* GetNativeHandle() const override { return m_pView; }
    void ReservedHookA() override {}
    IWidget* GetParent() override;
    void SetParent(IWidget* parent) override;
    Containers::I2WaysIterator<IWidget*>* GetChildren() override;
    void PlaceAbove(const IWidget& other) override;
    Core::C2DPoint GetNativePosition() const override;
    Core::C2DPoint GetScreenPosition() const override;
    Core::IEventProvider& GetWindowChangedEvent() override { return m_WindowEvent; }
    void ReservedHookB() override {}

    Core::IEventProvider& GetNativeClosedEvent() override { return m_NativeClosedEvent; }
    bool IsCreated() const override { return m_pView != nullptr; }
    void SetSize(const Core::C2DSize& size) override;
    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeEvent() override { return m_SizeEvent; }
    Core::C2DSize GetClientSize() const override;
    Core::C2DRectangle GetClientRect() const override;
    virtual Core::IEventProvider& GetDeletedEvent() { return m_DeletedEvent; }

protected:
    NSView* m_pView;
    ICursor* m_pCursor;
    Core::CEventProvider m_MouseOverEvent;
    bool m_MouseOver;
    Core::CEventProvider m_DeletedEvent;
    Core::CEventProvider m_NativeClosedEvent;
    Core::CEventProvider m_SizeEvent;
    Core::TArgEventProvider<const Core::C2DPoint&> m_PointEvent;
    Core::CEventProvider m_PositionEvent;
    Core::CEventProvider m_WindowEvent;
    mutable Core::C2DSize m_Size;
    mutable Core::C2DPoint m_Position;
    bool m_MouseSensitive;
    bool m_AutoFocus;

private:
    // The view follows the enabled and visible flags; the opacity goes to the view on every call (clamped),
    // and a change invalidates the widget.
    void OnEnabledChanged();
    void OnVisibilityChanged();
    float AdmitOpacity(float opacity);
    void OnOpacityChanged() { Invalidate(); }
};

} // namespace GUI
} // namespace Zolva
