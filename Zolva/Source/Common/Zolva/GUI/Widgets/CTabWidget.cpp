#include "Zolva/GUI/Widgets/CTabWidget.h"

#include "Zolva/GUI/Mac/ActionTargets.h"
#include "Zolva/GUI/Mac/NSConversions.h"
#include "Zolva/GUI/Widgets/IChildCreate.h"

#include <AppKit/NSTabView.h>
#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {
namespace Widgets {

CTabWidget::CTabWidget()
    : m_SelectedIndex(-1), m_SelectionCommand(this, &CTabWidget::OnSelection),
      m_Delegate(GUI::Private::CreateTabViewDelegate(&m_SelectionCommand))
{
    SetSize(Core::C2DSize(200, 200));
    SetFocusable(true);
}

CTabWidget::~CTabWidget()
{
    ObjCSend<void, id>(m_pView, "setDelegate:", nil);
    ObjCSend<void>(m_Delegate, "release");
}

bool CTabWidget::CreateNative(IWidget& parent)
{
    if (!CreateNativeView(parent.GetNativeHandle(), objc_getClass("NSTabView"), "CTabWidget"))
        return false;
    ObjCSend<void, id>(m_pView, "setDelegate:", m_Delegate);
    SelectStoredTab();
    return true;
}

void CTabWidget::SelectStoredTab()
{
    if (m_pView && m_SelectedIndex >= 0 && m_SelectedIndex < ObjCSend<NSInteger>(m_pView, "numberOfTabViewItems"))
        ObjCSend<void, NSInteger>(m_pView, "selectTabViewItemAtIndex:", m_SelectedIndex);
}

void CTabWidget::AddTab(IWidget& page, const char* label)
{
    if (!m_pView)
        return;
    const id item = ObjCSend<id, id>(ObjCSend(objc_getClass("NSTabViewItem"), "alloc"), "initWithIdentifier:", nil);
    const id text = GUI::Private::MakeNSString(label);
    ObjCSend<void, id>(item, "setLabel:", text);
    ObjCSend<void>(text, "release");
    if (!page.GetNativeHandle())
        if (IChildCreate* creatable = dynamic_cast<IChildCreate*>(&page))
            creatable->CreateOn(*this);
    const id view = page.GetNativeHandle();
    if (view)
    {
        ObjCSend(view, "retain");
        ObjCSend<void>(view, "removeFromSuperview");
        ObjCSend<void, id>(item, "setView:", view);
        ObjCSend<void>(view, "release");
    }
    ObjCSend<void, id>(m_pView, "addTabViewItem:", item);
    ObjCSend<void>(item, "release");
    if (ObjCSend<NSInteger>(m_pView, "numberOfTabViewItems") == 1)
        ObjCSend<void, NSInteger>(m_pView, "selectTabViewItemAtIndex:", 0);
    page.SetPosition(Core::C2DPoint(0, 0));
}

void CTabWidget::SetSelectedTab(int index)
{
    m_SelectedIndex = index;
    SelectStoredTab();
}

int CTabWidget::GetSelectedTab()
{
    if (!m_pView)
        return m_SelectedIndex;
    const id selected = ObjCSend(m_pView, "selectedTabViewItem");
    if (!selected)
        return m_SelectedIndex;
    m_SelectedIndex = static_cast<int>(ObjCSend<NSInteger, id>(m_pView, "indexOfTabViewItem:", selected));
    return m_SelectedIndex;
}

void CTabWidget::RemoveAllTabs()
{
    if (!m_pView)
        return;
    ObjCSend<void, id>(m_pView, "setDelegate:", nil);
    while (ObjCSend<NSInteger>(m_pView, "numberOfTabViewItems") > 0)
        ObjCSend<void, id>(m_pView, "removeTabViewItem:", ObjCSend<id, NSInteger>(m_pView, "tabViewItemAtIndex:", 0));
    ObjCSend<void, id>(m_pView, "setDelegate:", m_Delegate);
}

} // namespace Widgets
} // namespace GUI
} // namespace Zolva
