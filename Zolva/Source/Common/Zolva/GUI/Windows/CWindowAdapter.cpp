/*
 * Wraps an existing NSWindow by swapping its class for a run-time subclass and entering the pair
 * in the adapter registry. Attach and Detach mirror each other, and the saved m_NativeBaseClass is
 * what lets Detach undo the swap. When the window closes, OnNativeClose restores the class, runs
 * the base close sequence and deletes the adapter.
 */
#include "Zolva/GUI/Windows/CWindowAdapter.h"

#include "Zolva/GUI/Mac/CAdapterList.h"
#include "Zolva/GUI/Mac/ClassHelpers.h"
#include "Zolva/GUI/Mac/CocoaObjectCast.h"
#include "Zolva/GUI/Mac/NativeHandles.h"
#include "Zolva/GUI/Mac/NativeLinks.h"

namespace Zolva {
namespace GUI {

using namespace Private;

CWindowAdapter::CWindowAdapter(NSWindow* window)
{
    Attach(window);
    CAdapterList::GetWindowAdapters().AddAdapter(this);
}

CWindowAdapter::~CWindowAdapter()
{
    CAdapterList::GetWindowAdapters().RemoveAdapter(this);
    // Detach clears m_pWindow; left set, it would make the CWindowBase destructor close a window
    // that is merely adopted.
    if (m_pWindow)
        Detach();
}

IWindow* CWindowAdapter::GetOrCreate(NSWindow* window)
{
    if (!window)
        return nullptr;
    if (IWindow* framework = WindowFromNative(window))
        return framework;
    return new CWindowAdapter(window);
}

CWindowAdapter* CWindowAdapter::LookupAdapter(NSWindow* window)
{
    return dynamic_cast<CWindowAdapter*>(Private::LookupAdapter(window));
}

void CWindowAdapter::Attach(NSWindow* window)
{
    if (WindowFromNative(window))
        return;
    NSWindow* native = static_cast<NSWindow*>(AsNSWindow(window));
    if (!native)
        return;
    m_pWindow = native;
    // The class is read before the swap, and GetNativeClass stores it for Detach to restore.
    SetClass(m_pWindow, GetNativeClass(GetClassOf(m_pWindow), "GUIWindowAdapter"));
    AttachToCurrentThread();
    RegisterNotifications();
    GetWindowAdapterRegistry().Add(m_pWindow, this);
}

void CWindowAdapter::Detach()
{
    UnregisterNotifications();
    if (AsNSWindow(m_pWindow) && m_NativeBaseClass)
        SetClass(m_pWindow, m_NativeBaseClass);
    GetWindowAdapterRegistry().Remove(m_pWindow);
    ForgetNativeWindow();
}

void CWindowAdapter::OnNativeClose(INativeEvent& event)
{
    UnregisterNotifications();
    if (m_pWindow && m_NativeBaseClass)
        SetClass(m_pWindow, m_NativeBaseClass);
    GetWindowAdapterRegistry().Remove(m_pWindow);
    CWindowBase::OnNativeClose(event);
    CAdapterList::GetWindowAdapters().RemoveAdapter(this);
    // The base sequence has cleared m_pWindow, so the destructor neither detaches nor closes.
    delete this;
}

} // namespace GUI
} // namespace Zolva
