#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/GUI/Core/NativeTypes.h"
#include "Zolva/GUI/Mac/COSXThreadInvoker.h"
#include "Zolva/GUI/Mac/COSXTimerProvider.h"
#include "Zolva/GUI/Widgets/CWidgetRoot.h"

#include <memory>

namespace Zolva {
namespace GUI {

namespace Private {
class COSXNativeBoolEvent;
class COSXNativeBoolReturnEvent;
class COSXNativeHitTestEvent;
class COSXNativeNSEvent;
} // namespace Private

// Binds a widget's state to its native view, an instance of a class built at run time whose methods hand the
// view's messages to the widget (see CreateNativeClass), and to the GUI thread that created the view: the
// widget's thread invoker and timer provider run there, the view's frame changes and mouse tracking are
// observed. The view's "m_GUIWidgetBaseMember" points back to the widget (an adapter is found through the
// adapters' registry instead). Used on the GUI thread; other threads use GetThreadInvoker only.
class CWidgetBase : public CWidgetRoot
{
public:
    CWidgetBase();
    // Unbinds the view (removing it from its parent) and releases the tracking area and owner.
    ~CWidgetBase() override;

    System::ITimerProvider& GetTimerProvider() override { return m_TimerProvider; }
    System::IThreadInvoker& GetThreadInvoker() override { return m_ThreadInvoker; }

    void Destroy() override;
    bool HasFocus() const override { return m_HasFocus; }
    bool IsFocusable() const override;
    void SetFocusable(bool focusable) override { m_Focusable = focusable; }
    void SetOffscreenMode(int) override {}
    void SetDisplayOnInvalidate(bool display) override { m_DisplayOnInvalidate = display; }
    void InvalidateRect(const Core::C2DRectangle& rectangle) override;
    void Invalidate() override;

    // Builds the run-time subclass of the base class with the widget methods (the class is registered by the
    // caller).
    virtual Class CreateNativeClass(Class baseClass, const char* className);
    // Frame observation and mouse tracking of the view.
    virtual void RegisterNotifications();
    virtual void UnregisterNotifications();
    // The view is being deallocated: events, OnDestroy, the base class's dealloc; the widget stays.
    virtual void OnNativeDealloc(INativeEvent& event);
    // The native base class's own implementation of the message.
    void DefaultWindowProc(INativeEvent& event) override;
    virtual void OnNativeEvent(INativeEvent& event);
    virtual void OnTrackingEvent(INativeEvent& event);
    virtual void OnDestroy(INativeEvent& event);
    virtual void OnFrameChanged() {}
    virtual void OnHitTest(Private::COSXNativeHitTestEvent& event);
    virtual void OnAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event);
    virtual void OnBecomeFirstResponder(Private::COSXNativeBoolReturnEvent& event);
    virtual void OnResignFirstResponder(Private::COSXNativeBoolReturnEvent& event);
    virtual void OnSetEnabled(Private::COSXNativeBoolEvent&) {}

    // The calling thread becomes the widget's GUI thread (invoker and timers).
    void AttachToCurrentThread();
    bool IsOwnerThread() const;
    // Redraws the dirty parts of the view at once.
    void DisplayNow();

    Class GetNativeBaseClass() const { return m_NativeBaseClass; }

    // Entry points of the run-time class's methods (not for other callers).
    static void DispatchNativeEvent(Private::COSXNativeNSEvent& event);
    void HandleTrackingMessage(INativeEvent& event);
    void HandleFrameChange();
    void HandleFocusAnswer(bool becoming, BOOL answer);
    void HandleVisibilityMessage();
    void HandleSetEnabled(Private::COSXNativeBoolEvent& event);
    void HandleMovedToWindow(INativeEvent& event);
    bool IsKeptInPlace() const { return m_KeepInPlace; }
    void SetKeptInPlace(bool keep) { m_KeepInPlace = keep; }
    bool GetFocusableFlag() const { return m_Focusable; }

protected:
    // The run-time class of the base class for the base name (built and registered on first use); remembers
    // the base class as the native base class.
    Class GetNativeClass(Class baseClass, const char* baseName);
    // Forgets the view, its base class and the keep-in-place answer.
    void ForgetView();
    // Expires with the widget: input handling holds it across the targets it calls, which may delete the widget
    // (an action that closes the widget's window), and touches the widget no more once it has expired.
    const std::shared_ptr<const bool>& GetAliveToken() const { return m_Alive; }

    Class m_NativeBaseClass;
    COSXTimerProvider m_TimerProvider;
    COSXThreadInvoker m_ThreadInvoker;
    id m_TrackingArea;
    id m_TrackingOwner;
    bool m_HasFocus;
    bool m_TrackingInstalled;
    Core::C2DSize m_LastSize;
    Core::C2DPoint m_LastPosition;
    bool m_Focusable;
    bool m_KeepInPlace;
    bool m_DisplayPosted;
    bool m_DisplayOnInvalidate;
    Core::TCommand<CWidgetBase> m_DisplayCommand;

private:
    void ApplyDisplayRule();

    std::shared_ptr<const bool> m_Alive;
};

} // namespace GUI
} // namespace Zolva
