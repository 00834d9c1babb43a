#pragma once

#include "Zolva/GUI/Input/CNativeKeyboardTarget.h"
#include "Zolva/GUI/Input/CNativeMouseTarget.h"
#include "Zolva/GUI/Input/CNativeWidgetEventsHandler.h"
#include "Zolva/GUI/Mac/Events/NativeInput.h"
#include "Zolva/GUI/Widgets/CWidgetBase.h"
#include "Zolva/GUI/Widgets/ICreatableWidget.h"
#include "Zolva/Graphics/Bitmaps/CPixelReservation.h"

#include <memory>

namespace Zolva {
namespace Graphics {
class CDIBBitmap;
class I2DGraphics;
} // namespace Graphics

namespace GUI {

class IKeyboardTarget;
class ILightWidget;
class IMouseTarget;
class IWidgetEventsTarget;
class IWindowCreateEvent;

namespace Private {
class COSXNativeDrawEvent;
}

// A system widget that creates its native view as a child of a parent widget's view and routes the view's
// painting and input to its drawer (GetGraphics) and to its mouse, keyboard and widget-events targets. Without
// overrides it has no drawer (the view draws natively) and its targets are the native defaults. GUI thread only.
class CWidget : public CWidgetBase, public virtual ICreatableWidget
{
public:
    CWidget();
    // Deletes the offscreen bitmap, then the base classes unbind the view.
    ~CWidget() override;

    // Creates the view inside the view of the system widget that hosts the light widget's tree, moved by the light
    // widget's position in the host: the stored position counts from the light widget's top left.
    bool CreateOn(ILightWidget& parent) override { return CreateOnLightWidget(parent); }
    // Creates the view inside the window's content widget and makes this widget its (not owned) content.
    bool CreateOn(IWindow& parent) override { return CreateOnWindow(parent); }
    // Creates the view inside the parent widget's view; false when the parent has no view or creation was
    // refused.
    bool CreateOn(IWidget& parent) override { return CreateNative(parent); }
    // False, with nothing moved or created, while the light widget's tree has no host.
    virtual bool CreateOnLightWidget(ILightWidget& lightWidget);
    virtual bool CreateOnWindow(IWindow& window);
    // Each concrete widget creates its view here (normally with CreateNativeView).
    virtual bool CreateNative(IWidget& parent) = 0;
    // Whether a point in widget coordinates belongs to the widget (mouse-sensitive, opaque or hit by the drawer).
    virtual bool ContainsPoint(const Core::C2DPoint& point) const;
    virtual bool OnCreate(IWindowCreateEvent& event);
    virtual void OnPaint(Private::COSXNativeDrawEvent& event);
    virtual void OnMovedToWindow(INativeEvent& event);
    // The drawer that paints the view; none: the view draws natively.
    virtual Graphics::I2DGraphics* GetGraphics() const { return nullptr; }
    virtual IWidgetEventsTarget& GetWidgetEventsTarget() { return m_DefaultEvents; }
    virtual IMouseTarget& GetMouseTarget() { return m_DefaultMouse; }
    virtual IKeyboardTarget& GetKeyboardTarget() { return m_DefaultKeyboard; }

    bool IsTransparent() const override;
    void SetSize(const Core::C2DSize& size) override;
    void SetOffscreenMode(int mode) override;
    int GetOffscreenMode() const { return m_OffscreenMode; }

    Class CreateNativeClass(Class baseClass, const char* className) override;
    void OnNativeEvent(INativeEvent& event) override;
    void OnTrackingEvent(INativeEvent& event) override;
    void OnDestroy(INativeEvent& event) override;
    void OnFrameChanged() override;
    void OnHitTest(Private::COSXNativeHitTestEvent& event) override;
    void OnAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event) override;
    void OnBecomeFirstResponder(Private::COSXNativeBoolReturnEvent& event) override;
    void OnResignFirstResponder(Private::COSXNativeBoolReturnEvent& event) override;
    void OnSetEnabled(Private::COSXNativeBoolEvent& event) override;

    // Creates the view: an instance of the run-time class of the base class for the base name, inside the parent
    // view, with the stored geometry, visibility, enabled state and opacity. False when the parent is no view or
    // the events target refused the creation.
    bool CreateNativeView(NSView* parentView, Class baseClass, const char* baseName);
    // The offscreen bitmap of the widget's size (24 bits per pixel), made or remade on demand; none for an empty
    // size, and none when the pixel budget refuses it (the widget then paints straight into its view).
    Graphics::CDIBBitmap* GetOffscreenBitmap();
    // The pixel budget that the widget's own buffer counts in (its offscreen bitmap, or what a subclass keeps in its
    // place); null: none.
    void SetPixelBudget(std::shared_ptr<Graphics::IPixelBudget> budget);
    // Counts the offscreen bitmap of the present size when the widget paints through one (offscreen mode 2, with a
    // drawer): true when it fits or none is needed, false when the budget refuses it. Makes no bitmap.
    bool ReserveOffscreenBitmap();

protected:
    // The widget's own buffer in the pixel budget.
    Graphics::CPixelReservation& GetBufferReservation() { return m_BufferReservation; }

private:
    bool UsesDefaultTargets();

    CNativeWidgetEventsHandler m_DefaultEvents;
    CNativeMouseTarget m_DefaultMouse;
    CNativeKeyboardTarget m_DefaultKeyboard;
    Private::SNativeInputState m_Input;
    Graphics::CDIBBitmap* m_pOffscreenBitmap;
    int m_OffscreenMode;
    Graphics::CPixelReservation m_BufferReservation;
};

} // namespace GUI
} // namespace Zolva
