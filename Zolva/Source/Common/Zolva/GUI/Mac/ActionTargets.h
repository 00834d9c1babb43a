#pragma once

// Small run-time classes that turn Cocoa target/action messages into framework commands. Built and registered
// on first use; GUI thread only. The commands stay with the caller and must outlive the targets.

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/Commands/TIArgCommand.h"

#include <Foundation/NSObject.h>

namespace Zolva {
namespace GUI {
namespace Private {

// A new instance (retain count 1) of "COSXActionTarget": its onAction: executes the command (none: nothing)
// and ignores the sender. Native buttons and controls use it as target with the action onAction:.
id CreateActionTarget(Core::ICommand* command);
// The selector onAction: (looked up once).
SEL GetActionSelector();

// A new instance (retain count 1) of "CPopupMenu_CMenuItemTarget": its menuItemSelected: executes the command
// with the index of the sender in the menu (indexOfItem:); without a menu nothing.
id CreateMenuItemTarget(Core::TIArgCommand<int>* command, id menu);
void SetMenuItemTargetMenu(id target, id menu);
// Gives back a menu-item target (none: nothing).
void ReleaseMenuItemTarget(id target);
// Null: the target's action does nothing.
void SetMenuItemTargetCommand(id target, Core::TIArgCommand<int>* command);
// The selector menuItemSelected: (looked up once).
SEL GetMenuItemSelector();

// A new instance (retain count 1) of "CTabWidget_COSXTabWidgetTarget", a tab view delegate: its
// tabView:didSelectTabViewItem: executes the command with the index of the selected item (nothing without tab
// view or command).
id CreateTabViewDelegate(Core::TIArgCommand<int>* command);

// The subclass of the view class that answers YES to isFlipped ("OSXGUIUtils_Flipped" per superclass).
Class GetFlippedClass(Class viewClass);

} // namespace Private
} // namespace GUI
} // namespace Zolva
