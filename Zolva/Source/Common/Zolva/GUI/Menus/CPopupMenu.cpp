/*
 * Turns a choice in a pop-up menu into a return value: OnItemSelected stores the index while the
 * menu is up, and ShowInView reads it afterwards.
 */
#include "Zolva/GUI/Menus/CPopupMenu.h"

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/GUI/Mac/NativeMenus.h"

namespace Zolva {
namespace GUI {

void CPopupMenu::OnItemSelected(int index)
{
    if (Core::ICommand* action = GetItemAction(index))
        action->Execute();
    m_ChosenIndex = index;
}

int CPopupMenu::Show(IWidget& widget, const Core::C2DPoint& position)
{
    return ShowInView(widget.GetNativeHandle(), position);
}

int CPopupMenu::ShowInView(NSView* view, const Core::C2DPoint& position)
{
    // Without this reset a dismissed menu would answer the index of an earlier choice.
    m_ChosenIndex = -1;
    Private::PopUpMenu(GetNativeMenu(), view, position);
    return m_ChosenIndex;
}

} // namespace GUI
} // namespace Zolva
