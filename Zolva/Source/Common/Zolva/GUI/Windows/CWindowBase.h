#pragma once

#include "Zolva/GUI/Core/NativeTypes.h"
#include "Zolva/GUI/Mac/COSXThreadInvoker.h"
#include "Zolva/GUI/Mac/COSXTimerProvider.h"
#include "Zolva/GUI/Windows/CWindowRoot.h"

namespace Zolva {
namespace GUI {

namespace Private {
class COSXNativeBoolReturnEvent;
class COSXNativeNSEvent;
} // namespace Private

// The Cocoa layer of a window: the run-time class of its native window and the methods that hand the window's
// messages to this object, the window's resize, move and close notifications, the owner and child relations,
// and the window's thread invoker and timer provider (bound to the thread that created the native window). The
// native window's "m_GUIWindowBaseMember" points back to the window (as IWindow). GUI thread only.
class CWindowBase : public CWindowRoot
{
public:
    CWindowBase();
    // A native window still open is closed without running the close sequence for this object.
    ~CWindowBase() override;

    System::ITimerProvider& GetTimerProvider() override { return m_TimerProvider; }
    System::IThreadInvoker& GetThreadInvoker() override { return m_ThreadInvoker; }
    // Closes the native window; the close sequence runs and the object can be created again.
    void Destroy() override;
    void SetOwnerWindow(NSWindow* owner) override { SetParentWindow(owner, false); }

    // Builds the run-time subclass of the base class with the window methods (registered by the caller).
    virtual Class CreateNativeClass(Class baseClass, const char* className);
    virtual void RegisterNotifications();
    virtual void UnregisterNotifications();
    // The close sequence (the native window closed or is being deallocated).
    virtual void OnNativeClose(INativeEvent& event);
    virtual void OnNativeKeyEvent(Private::COSXNativeNSEvent& event);
    void DefaultWindowProc(INativeEvent& event) override;
    virtual void OnDestroy(INativeEvent& event);
    virtual void OnKey(Private::COSXNativeNSEvent& event);
    virtual void OnResized() {}
    virtual void OnMoved() {}
    virtual void OnAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event);
    virtual void OnCanBecomeKeyWindow(Private::COSXNativeBoolReturnEvent& event);
    virtual void OnWillClose() {}
    void AttachToCurrentThread();
    // As child: the native window becomes a child window of the window. Otherwise the window becomes the
    // observed owner, whose closing destroys this window. None ends both relations.
    virtual void SetParentWindow(NSWindow* window, bool asChild);
    virtual NSWindow* GetParentWindow() const;

    Class GetNativeBaseClass() const { return m_NativeBaseClass; }

    // Entry points of the run-time class's methods (not for other callers).
    void HandleResized();
    void HandleMoved();
    void HandleKeyChange();
    void SetCloseRequested() { m_CloseRequested = true; }

protected:
    // The run-time class for the class name over the base class (built and registered on first use); the base
    // class becomes the native base class.
    Class GetNativeClass(Class baseClass, const char* className);
    void ForgetNativeWindow();

    Class m_NativeBaseClass;
    COSXTimerProvider m_TimerProvider;
    COSXThreadInvoker m_ThreadInvoker;
    NSWindow* m_pObservedOwner;
};

} // namespace GUI
} // namespace Zolva
