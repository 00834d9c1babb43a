#pragma once

#include "Foundation/NSObject.h"

// A menu: an ordered list of NSMenuItems that it retains. Answers -initWithTitle:, -init (empty title), -title,
// -setTitle: (copied), -setAutoenablesItems:, -autoenablesItems (YES at first), -addItem:, -insertItem:atIndex:
// (an item of another menu is refused with a message), -removeItemAtIndex:, -removeItem:, -removeAllItems,
// -numberOfItems, -itemAtIndex: (nil past the end), -indexOfItem: (-1 for an item not in the menu), -supermenu
// (the menu one of whose items opens this one) and -performActionForItemAtIndex: (sends the item's action to its
// target through NSApp's -sendAction:to:from: with the item as sender).
//
// Menus are tracked (the user chooses an item or dismisses the menu) by NSPopUpButton and NSPopUpButtonCell; the
// stand-in takes each tracking's answer from the scripted answers (CocoaStandIn/Modal.h). With automatic
// enabling on, an item can be chosen when it opens a sub-menu or its target answers its action; with it off, when
// the item is enabled. Separators and items that open a sub-menu are never chosen.
struct NSMenu : NSObject
{
};
