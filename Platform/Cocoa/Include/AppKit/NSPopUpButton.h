#pragma once

#include "AppKit/NSControl.h"

// A pop-up button cell: shows one item of its menu and tracks the menu when clicked. Answers
// -initTextCell:pullsDown: (a new empty menu), -setPullsDown:, -pullsDown, -setMenu:, -menu (retained),
// -setAutoenablesItems:, -autoenablesItems (the menu's flag), -setAltersStateOfSelectedItem:,
// -altersStateOfSelectedItem (YES at first: the selected item's state is on, the others' off), -numberOfItems,
// -itemAtIndex:, -selectItemAtIndex: (-1: none), -selectItem:, -indexOfSelectedItem, -selectedItem,
// -titleOfSelectedItem, -setTitle:, -title (the shown title) and -performClickWithFrame:inView:, which tracks the
// menu (one scripted answer, CocoaStandIn/Modal.h): a chosen item is selected and its action is sent, during the
// tracking; a dismissed menu changes nothing.
//
// The selected item is the one last selected while it is in the menu; when it is not (none was selected, or it
// was removed), the first item is selected, as the real control always shows one; an empty menu has none (-1).
struct NSPopUpButtonCell : NSObject
{
};

// A pop-up button: a control over an NSPopUpButtonCell (-cell), to which it passes -setPullsDown:, -pullsDown,
// -setMenu:, -menu, -setAutoenablesItems:, -autoenablesItems, -numberOfItems, -itemAtIndex:, -selectItemAtIndex:,
// -selectItem:, -indexOfSelectedItem, -selectedItem and -titleOfSelectedItem. Also answers -initWithFrame:
// (pop-up mode), -initWithFrame:pullsDown:, -removeAllItems, -removeItemAtIndex:, -setObjectValue: (an NSNumber
// selects the item at its index), -objectValue (an autoreleased NSNumber of the selected index),
// -synchronizeTitleAndSelectedItem (the shown title becomes the selected item's), -title (the shown title),
// -setFont:, -font (a CoreText font, CFRetained) and -performClick: (a person's click: nothing while disabled; tracks the menu as
// the cell does; after a choice the control's own action is sent too).
//
// Not a subclass of NSButton here, so that the scripted button presses of modal runs count only push buttons.
struct NSPopUpButton : NSControl
{
};
