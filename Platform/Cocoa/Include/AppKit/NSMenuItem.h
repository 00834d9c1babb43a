#pragma once

#include "Foundation/NSObject.h"

// An item of a menu. Answers +separatorItem (autoreleased), -initWithTitle:action:keyEquivalent: (copies the
// title and the key equivalent; nil gives ""), -init, -title, -setTitle:, -action, -setAction:, -target,
// -setTarget: (not retained), -keyEquivalent, -setKeyEquivalent:, -submenu, -setSubmenu: (retained; the sub-menu's
// supermenu becomes the item's menu), -hasSubmenu, -state, -setState: (NSOnState, NSOffState, NSMixedState;
// NSOffState at first), -isEnabled, -setEnabled: (YES at first), -isSeparatorItem, -menu (the menu that holds it,
// not retained), -tag and -setTag:.
struct NSMenuItem : NSObject
{
};
