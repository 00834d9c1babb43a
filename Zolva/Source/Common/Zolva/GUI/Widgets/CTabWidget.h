#pragma once

#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/GUI/Widgets/CWidget.h"

namespace Zolva {
namespace GUI {
namespace Widgets {

// Tabs on the platform's tab view ("CTabWidget" over NSTabView), 200 x 200, a keyboard focus stop. Each tab shows
// a page widget; the selected index follows every selection the tab view reports (the user's and the code's).
// GUI thread only.
class CTabWidget : public CWidget
{
public:
    CTabWidget();
    // Releases the delegate.
    ~CTabWidget() override;

    bool CreateNative(IWidget& parent) override;

    // Appends a tab with the label (UTF-8) showing the page, which is created on this widget when it has no view;
    // the first tab is selected. Nothing without native view.
    void AddTab(IWidget& page, const char* label);
    // Stores the index; selects that tab when the tab view has it.
    void SetSelectedTab(int index);
    // The tab view's selected tab (also stored); the stored index without native view or selection.
    int GetSelectedTab();
    // Removes every tab without reporting selections.
    void RemoveAllTabs();

private:
    void OnSelection(int index) { m_SelectedIndex = index; }
    void SelectStoredTab();

    int m_SelectedIndex;
    Core::TArgCommand<CTabWidget, int> m_SelectionCommand;
    id m_Delegate;
};

} // namespace Widgets
} // namespace GUI
} // namespace Zolva
