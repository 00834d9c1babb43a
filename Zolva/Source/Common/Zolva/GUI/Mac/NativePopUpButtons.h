#pragma once

// The native pop-up button behind the drop-down list: its items (each sending the action of the list's menu-item
// target), their selection and the font. Texts are UTF-8. GUI thread only; without a button the commands do
// nothing and the queries answer 0.

#include "Zolva/GUI/Core/NativeTypes.h"

namespace Zolva {
namespace GUI {
namespace Widgets {
namespace Private {

Class GetPopUpButtonClass();
// A pop-up (not pull-down) button whose items the list enables itself, its menu reporting to the item target.
void SetUpPopUpButton(NSView* button, id itemTarget);
// The font is a CoreText font, which the platform bridges with its own font objects.
void SetPopUpButtonFont(NSView* button, const void* font);
// Adds an item at the end, or inserts it at the index; answers the index it got, or -1 when the button took none.
int AppendPopUpItem(NSView* button, const char* text, id itemTarget);
int InsertPopUpItem(NSView* button, int index, const char* text, id itemTarget);
void RemovePopUpItem(NSView* button, int index);
void RemoveAllPopUpItems(NSView* button);
int GetPopUpItemCount(NSView* button);
void SelectPopUpItem(NSView* button, int index);
int GetSelectedPopUpItem(NSView* button);
// Shows the item as chosen: the button's value and title follow it.
void ShowPopUpItemChosen(NSView* button, int index);

} // namespace Private
} // namespace Widgets
} // namespace GUI
} // namespace Zolva
