#pragma once

// The native menus behind the menus and pop-up menus: items with a title, a key equivalent and the action of the
// menu's item target, separators, sub-menus, check marks and enabling, and showing a menu as a pop-up at a point of
// a view. Texts are UTF-8. GUI thread only.

#include "Zolva/Core/Core/Geometry/C2DPoint.h"
#include "Zolva/GUI/Core/NativeTypes.h"

namespace Zolva {
namespace GUI {
namespace Private {

// A new menu (retain count 1) that leaves its items' enabling to its owner; released with ReleaseMenu.
NSMenu* CreateMenu(const char* title);
void ReleaseMenu(NSMenu* menu);
// The title; "" for none.
const char* GetMenuTitle(NSMenu* menu);
// Appends an item, with an action sent to the target or without action; answers the item, which the menu holds.
id AppendMenuItem(NSMenu* menu, const char* title, const char* keyEquivalent, bool withAction, id target);
void AppendMenuSeparator(NSMenu* menu);
void SetMenuItemSubmenu(id item, NSMenu* submenu);
void RemoveAllMenuItems(NSMenu* menu);
// Nothing for an index without an item.
void SetMenuItemChecked(NSMenu* menu, int index, bool checked);
void SetMenuItemEnabled(NSMenu* menu, int index, bool enabled);
// Shows the menu as a pop-up at the screen position over the view, modally, its first item under the pointer;
// returns once an item was chosen (its action has run) or the menu was dismissed.
void PopUpMenu(NSMenu* menu, NSView* view, const Core::C2DPoint& screenPosition);

} // namespace Private
} // namespace GUI
} // namespace Zolva
