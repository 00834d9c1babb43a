/*
 * Holds the steps for opening, filling and closing a fine edit dialog and keeps no state of its
 * own: window, box, commands and liveness token all come from the caller. The string dialog calls
 * PlaceEditBox and then AddListeners from its OnCreate, and its deactivate command leads back to
 * ApplyDeactivationRule.
 */
#include "Zolva/Widgets/SystemWidgets/FineEditDialog.h"

#include "Zolva/Widgets/SystemWidgets/CFineEditDialogClose.h"
#include "Zolva/GUI/Layout/CWidgetLayoutCell.h"
#include "Zolva/GUI/Widgets/CTextEditBoxBase.h"
#include "Zolva/GUI/Windows/CWindow.h"
#include "Zolva/Graphics/Layout/CLayoutOptions.h"
#include "Zolva/Graphics/Layout/IGroupLayoutCell.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {
namespace FineEditDialog {

bool Open(GUI::CWindow& dialog, GUI::ILightWidget& widget, const Core::C2DPoint& screenPoint)
{
    // Hidden until it has been moved, so that the panel does not show up first at the place where
    // it was created.
    dialog.SetVisible(false);
    if (!dialog.CreateOn(widget))
        return false;
    dialog.SetPosition(screenPoint);
    dialog.ShowOnTop();
    dialog.SetVisible(true);
    return true;
}

bool PlaceEditBox(GUI::CWindow& window, GUI::Widgets::CTextEditBoxBase& box)
{
    GUI::IWidget* content = window.EnsureContentWidget();
    if (!content)
        return false;
    // This cell lives only for the call, so the layout is computed once here and does not follow
    // later size changes.
    GUI::CWidgetLayoutCell contentCell(*content, 0, 0, 2, Layout::LayoutHorizontal);
    contentCell.SetAutoWidth(true);
    contentCell.SetAutoHeight(true);
    if (!box.CreateOn(*content))
        return false;
    box.SelectAllText();
    contentCell.AddCell(new GUI::CWidgetLayoutCell(box, 0, 0, 0, Layout::LayoutVertical), Layout::CLayoutOptions(),
                        Layout::IGroupLayoutCell::kOwned);
    contentCell.UpdateSize();
    contentCell.Arrange(Core::C2DPoint(0, 0), Core::C2DPoint(0, 0));
    box.SetFocus(true);
    return true;
}

void AddListeners(GUI::CWindow& window, GUI::Widgets::CTextEditBoxBase& box, const SListeners& listeners)
{
    box.GetFocusChangedEvent().AddListener(listeners.m_Close);
    window.GetFocusChangedEvent().AddListener(listeners.m_Deactivate);
    box.GetReturnKeyEvent().AddListener(listeners.m_Close);
}

void RemoveListeners(GUI::CWindow& window, GUI::Widgets::CTextEditBoxBase& box, const SListeners& listeners)
{
    // Registrations are found by the command's address. SListeners may be a temporary because it
    // only holds references, but they must refer to the same command objects that were added.
    box.GetFocusChangedEvent().RemoveListener(&listeners.m_Close);
    window.GetFocusChangedEvent().RemoveListener(&listeners.m_Deactivate);
    box.GetReturnKeyEvent().RemoveListener(&listeners.m_Close);
}

void ApplyDeactivationRule(GUI::CWindow& window, const std::shared_ptr<const bool>& alive)
{
    // The focus event comes for gaining the focus as well as for losing it; only the loss closes
    // the window.
    if (window.HasFocus())
        return;
    window.GetThreadInvoker().Post(new CFineEditDialogClose(window, alive), true);
}

} // namespace FineEditDialog
} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
