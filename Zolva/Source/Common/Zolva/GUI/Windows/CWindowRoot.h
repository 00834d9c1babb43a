#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Events/TArgEventProvider.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Ownership/TOwnership.h"
#include "Zolva/GUI/Core/IWindowProc.h"
#include "Zolva/GUI/Core/TObjectState.h"
#include "Zolva/GUI/Core/Windows/IWindow.h"
#include "Zolva/GUI/Windows/CDefaultButtonManager.h"

namespace Zolva {
namespace GUI {

// The platform-neutral state of a top-level window (flags, position, size, opacity, title, content widget,
// default-button manager, change events) and the operations that only read or write it or forward one call to the native window.
// Without native window every setter stores and creation applies the values; afterwards position and size are
// read from the native window. Setters notify only on change (the enabled, visible and opacity state with its
// events comes from TObjectState; the native window follows visibility and opacity, and has no enabled state: that
// flag is stored only). GUI thread only.
class CWindowRoot : public TObjectState<IWindow, CWindowRoot>, protected virtual IWindowProc
{
    friend class TObjectState<IWindow, CWindowRoot>;

public:
    CWindowRoot();
    // Notifies the deleted event, then deletes the content widget when owned.
    ~CWindowRoot() override;
    CWindowRoot(const CWindowRoot&) = delete;
    CWindowRoot& operator=(const CWindowRoot&) = delete;

    // The owning window: a framework window's owner, else the parent window.
    NSWindow* GetNativeWindow() const override;
    bool IsShown() const override;
    void SetPosition(const Core::C2DPoint& position) override;
    void Move(const Core::C2DVector& offset) override;
    Core::C2DPoint GetPosition() const override;
    void BringToFront() override;
    bool IsTransparent() const override;
    void SetFocus(bool focus) override;
    bool HasFocus() const override;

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
    Core::CEventProvider m_CloseRequestEvent;
    Core::CEventProvider m_BoundsEvent;
    Core::CCharString m_Title;
    mutable Core::C2DSize m_Size;
    mutable Core::C2DPoint m_Position;
    Core::TOwnership<IWidget> m_ContentWidget;
    CDefaultButtonManager m_DefaultButtonManager;
    Core::TCommand<CWindowRoot> m_FitCommand;
    bool m_FitAttached;
    bool m_CloseOnEscape;
    bool m_CloseRequested;

private:
    // The native window follows the visible flag and the opacity.
    void OnVisibilityChanged();
    void OnOpacityChanged();
};

} // namespace GUI
} // namespace Zolva
