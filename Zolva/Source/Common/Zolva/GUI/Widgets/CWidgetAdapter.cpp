/*
 * Binds a view made elsewhere to an adapter by switching the view's class, and unbinds it by
 * switching back. Detaching, deleting the adapter and the view's own dealloc all end in
 * ForgetView, and a null m_pView keeps the unbinding from running twice.
 */
#include "Zolva/GUI/Widgets/CWidgetAdapter.h"

#include "Zolva/GUI/Mac/CAdapterList.h"
#include "Zolva/GUI/Mac/ClassHelpers.h"
#include "Zolva/GUI/Mac/NativeHandles.h"
#include "Zolva/GUI/Mac/NativeLinks.h"
#include "Zolva/GUI/Mac/NativeViewOperations.h"

namespace Zolva {
namespace GUI {

using namespace Private;

CWidgetAdapter::CWidgetAdapter(NSView* view)
{
    Attach(view);
    m_LastSize = GetSize();
    m_LastPosition = GetPosition();
    CAdapterList::GetWidgetAdapters().AddAdapter(this);
}

CWidgetAdapter::~CWidgetAdapter()
{
    CAdapterList::GetWidgetAdapters().RemoveAdapter(this);
    if (m_pView)
        Detach();
}

void CWidgetAdapter::Attach(NSView* view)
{
    if (WidgetFromNativeView(view))
        return;
    m_pView = static_cast<NSView*>(AsNSView(view));
    if (!m_pView)
        return;
    // Asked before the class switch, while the view still answers for itself; afterwards
    // canBecomeKeyView is answered by the widget.
    m_Focusable = CanViewBecomeKeyView(m_pView);
    const Class priorClass = GetClassOf(m_pView);
    const Class cls = GetNativeClass(priorClass, "GUIWidgetAdapter");
    SetClass(m_pView, cls);
    AttachToCurrentThread();
    RegisterNotifications();
    GetWidgetAdapterRegistry().Add(m_pView, this);
}

void CWidgetAdapter::Detach()
{
    UnregisterNotifications();
    if (AsNSView(m_pView) && m_NativeBaseClass)
        SetClass(m_pView, m_NativeBaseClass);
    GetWidgetAdapterRegistry().Remove(m_pView);
    ForgetView();
}

void CWidgetAdapter::OnNativeDealloc(INativeEvent& event)
{
    const id view = m_pView;
    // Class and registry entry go first, because the base call runs the view's real dealloc and
    // the view must not be touched after it.
    SetClass(view, m_NativeBaseClass);
    GetWidgetAdapterRegistry().Remove(m_pView);
    CWidgetBase::OnNativeDealloc(event);
    ForgetView();
    CAdapterList::GetWidgetAdapters().RemoveAdapter(this);
    delete this;
}

} // namespace GUI
} // namespace Zolva
