#pragma once

#include "Zolva/Core/Core/CCharString.h"
#include "Zolva/Core/Core/CEventProvider.h"
#include "Zolva/Core/Core/TArgEventProvider.h"
#include "Zolva/Core/Core/TCommand.h"
#include "Zolva/Core/Core/TOwnership.h"
#include "Zolva/GUI/Core/IWindowProc.h"
#include "Zolva/GUI/Windows/CDefaultButtonManager.h"
#include "Zolva/GUI/Windows/IWindow.h"

namespace Zolva {
namespace GUI {

// The platform-neutral state of a top-level window (flags, position, size, opacity, title, content widget,
// default-button manager, change events) and the operations that only read or write it or forward one call to the native window.
// Without native window every setter stores and creation applies the values; afterwards position and size are
// read from the native window. Setters notify only on change. GUI thread only.
class CWindowRoot : public virtual IWindow, protected virtual IWindowProc
{
public:
    CWindowRoot();
    // Notifies the deleted event, then deletes the content widget when owned.
    ~CWindowRoot() override;
    CWindowRoot(const CWindowRoot&) = delete;
    CWindowRoot& operator=(const CWindowRoot&) = delete;

    bool IsEnabled() const override { return m_Enabled; }
    Core::IEventProvider& GetEnabledChangedEvent() override { return m_EnabledEvent; }
    // Stored only: the native window has no enabled state.
    void SetEnabled(bool enabled) override;

    // The owning window: a framework window's owner, else the parent window.
    NSWindow* GetNativeWindow() const override;
    void SetVisible(bool visible) override;
    bool IsVisible() const override { return m_Visible; }
    bool IsShown() const override;
    Core::IEventProvider& GetVisibilityChangedEvent() override { return m_VisibilityEvent; }
    void SetPosition(const Core::C2DPoint& position) override;
    void Move(const Core::C2DVector& offset) override;
    Core::C2DPoint GetPosition() const override;
    void BringToFront() override;
    bool IsTransparent() const override;
    void SetFocus(bool focus) override;
    bool HasFocus() const override;
    Core::IEventProvider& GetFocusChangedEvent() override { return m_FocusEvent; }
    void SetOpacity(float opacity) override;
    float GetOpacity() const override { return m_Opacity; }
    Core::IEventProvider& GetOpacityChangedEvent() override { return m_OpacityEvent; }
    Core::TIArgEventProvider<const IEvent&>& GetNativeEventProvider() override { return m_InputEvent; }

    NSWindow* GetNativeHandle() const override { return m_pWindow; }
    void ShowOnTop() override;
    Core::IEventProvider& GetCloseRequestEvent() override { return m_CloseRequestEvent; }
    Core::IEventProvider& GetBoundsChangedEvent() override { return m_BoundsEvent; }
    void SetTitle(const char* title) override;
    const char* GetTitle() override;
    IWidget* GetContentWidget() override;
    // Replaces the content widget (the old one is deleted when it was owned and differs); the widget's view
    // becomes the native content view, keeping its size, and the window follows the widget's size changes
    // (FitToContent). None drops the old content and the size listener and leaves the native content view.
    void SetContentWidget(IWidget* widget, bool owned) override;
    CDefaultButtonManager& GetDefaultButtonManager() override { return m_DefaultButtonManager; }
    void SetCloseOnEscape(bool close) override { m_CloseOnEscape = close; }

    // Frame size; the top edge stays when the native window is resized.
    void SetSize(const Core::C2DSize& size) override;
    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeEvent() override { return m_SizeEvent; }
    Core::IEventProvider& GetNativeClosedEvent() override { return m_NativeClosedEvent; }
    bool IsCreated() const override { return m_pWindow != nullptr; }
    Core::C2DSize GetClientSize() const override;
    Core::C2DRectangle GetClientRect() const override;
    virtual Core::IEventProvider& GetDeletedEvent() { return m_DeletedEvent; }

    // The frame becomes the content widget's size plus the frame's border around the client area.
    void FitToContent();
    bool IsCloseOnEscape() const { return m_CloseOnEscape; }

protected:
    // Detaches the fit command from the content widget's size event when attached.
    void DetachFitCommand();

    NSWindow* m_pWindow;
    Core::CEventProvider m_DeletedEvent;
    Core::CEventProvider m_NativeClosedEvent;
    Core::CEventProvider m_SizeEvent;
    Core::CEventProvider m_FocusEvent;
    Core::CEventProvider m_OpacityEvent;
    Core::CEventProvider m_EnabledEvent;
    Core::CEventProvider m_VisibilityEvent;
    Core::CEventProvider m_CloseRequestEvent;
    Core::CEventProvider m_BoundsEvent;
    Core::TArgEventProvider<const IEvent&> m_InputEvent;
    Core::CCharString m_Title;
    bool m_Enabled;
    mutable Core::C2DSize m_Size;
    bool m_Visible;
    mutable Core::C2DPoint m_Position;
    float m_Opacity;
    Core::TOwnership<IWidget> m_ContentWidget;
    CDefaultButtonManager m_DefaultButtonManager;
    Core::TCommand<CWindowRoot> m_FitCommand;
    bool m_FitAttached;
    bool m_CloseOnEscape;
    bool m_CloseRequested;
};

} // namespace GUI
} // namespace Zolva
