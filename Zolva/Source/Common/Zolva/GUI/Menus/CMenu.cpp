/*
 * Runs the action that GetItemAction finds; an item without one does nothing.
 */
#include "Zolva/GUI/Menus/CMenu.h"

#include "Zolva/Core/Core/Commands/ICommand.h"

namespace Zolva {
namespace GUI {

void CMenu::OnItemSelected(int index)
{
    if (Core::ICommand* action = GetItemAction(index))
        action->Execute();
}

} // namespace GUI
} // namespace Zolva
