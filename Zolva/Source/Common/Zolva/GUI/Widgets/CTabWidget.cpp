/*
 * Puts page widgets into a native tab view and keeps the selected index on this side as well.
 * Selections flow back through m_Delegate, which runs m_SelectionCommand and so OnSelection. The
 * stored index does not depend on the view: CreateNative selects it again, and GetSelectedTab
 * falls back to it.
 */
#include "Zolva/GUI/Widgets/CTabWidget.h"

#include "Zolva/GUI/Mac/ActionTargets.h"
#include "Zolva/GUI/Mac/NativeTabViews.h"
#include "Zolva/GUI/Widgets/IChildCreate.h"

namespace Zolva {
namespace GUI {
namespace Widgets {

// The delegate is built from the command's address, so m_SelectionCommand has to stay declared
// ahead of m_Delegate.
CTabWidget::CTabWidget()
    : m_SelectedIndex(-1), m_SelectionCommand(this, &CTabWidget::OnSelection),
      m_Delegate(GUI::Private::CreateTabViewDelegate(&m_SelectionCommand))
{
    SetSize(Core::C2DSize(200, 200));
    SetFocusable(true);
}

CTabWidget::~CTabWidget()
{
    Private::ReleaseTabViewDelegate(m_pView, m_Delegate);
}

bool CTabWidget::CreateNative(IWidget& parent)
{
    if (!CreateNativeView(parent.GetNativeHandle(), Private::GetTabViewClass(), "CTabWidget"))
        return false;
    Private::SetTabViewDelegate(m_pView, m_Delegate);
    SelectStoredTab();
    return true;
}

void CTabWidget::SelectStoredTab()
{
    Private::SelectTab(m_pView, m_SelectedIndex);
}

void CTabWidget::AddTab(IWidget& page, const char* label)
{
    if (!m_pView)
        return;
    if (!page.GetNativeHandle())
        if (IChildCreate* creatable = dynamic_cast<IChildCreate*>(&page))
            creatable->CreateOn(*this);
    Private::AddTab(m_pView, label, page.GetNativeHandle());
    page.SetPosition(Core::C2DPoint(0, 0));
}

void CTabWidget::SetSelectedTab(int index)
{
    m_SelectedIndex = index;
    SelectStoredTab();
}

int CTabWidget::GetSelectedTab()
{
    const int selected = Private::GetSelectedTab(m_pView);
    // A negative answer means no selection and must not overwrite the stored index: 2 set before
    // creation is still answered as 2.
    if (selected >= 0)
        m_SelectedIndex = selected;
    return m_SelectedIndex;
}

void CTabWidget::RemoveAllTabs()
{
    Private::RemoveAllTabs(m_pView, m_Delegate);
}

} // namespace Widgets
} // namespace GUI
} // namespace Zolva
