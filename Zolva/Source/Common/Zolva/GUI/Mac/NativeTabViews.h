#pragma once

// The native tab view behind the tab widget: its tabs, their selection and the delegate that reports a change of
// selection. Labels are UTF-8. GUI thread only; every call does nothing (or answers zero, -1) without a tab view.

#include "Zolva/GUI/Core/NativeTypes.h"

namespace Zolva {
namespace GUI {
namespace Widgets {
namespace Private {

Class GetTabViewClass();
void SetTabViewDelegate(NSView* tabView, id delegate);
// Detaches the delegate from the tab view and releases it.
void ReleaseTabViewDelegate(NSView* tabView, id delegate);
int GetTabCount(NSView* tabView);
// Selects the tab of a valid index; other indices do nothing.
void SelectTab(NSView* tabView, int index);
// The selected tab's index; -1 without a selection.
int GetSelectedTab(NSView* tabView);
// Adds a tab with the label showing the page (taken out of its superview; none: an empty tab); the first tab
// added is selected.
void AddTab(NSView* tabView, const char* label, NSView* page);
// Removes every tab without the delegate hearing of it.
void RemoveAllTabs(NSView* tabView, id delegate);

} // namespace Private
} // namespace Widgets
} // namespace GUI
} // namespace Zolva
