#pragma once

#include "AppKit/NSView.h"

// A tab of a tab view: -initWithIdentifier:, -identifier, -setLabel:, -label (copied; "" at first), -setView:,
// -view (retained), -tabView (the tab view holding it, or nil).
struct NSTabViewItem : NSObject
{
};

// A view showing one of its tabs. Answers -addTabViewItem: (appends; selects nothing), -removeTabViewItem:
// (removing the selected tab selects the first remaining one, if any), -numberOfTabViewItems,
// -tabViewItemAtIndex: (nil and a message past the end), -indexOfTabViewItem: (NSNotFound when absent),
// -selectTabViewItemAtIndex: and -selectTabViewItem: (the item's view becomes the tab view's subview over its
// content area, below a 24-pixel tab strip; the delegate then gets -tabView:didSelectTabViewItem: when it answers
// it; selecting the selected tab changes nothing), -selectedTabViewItem (nil when none), -setDelegate:, -delegate
// (not retained).
struct NSTabView : NSView
{
};

enum : long
{
    NSNotFound = 0x7fffffffffffffffL
};
