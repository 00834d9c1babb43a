/*
 * Manages the items of a native pop-up button. Items are added through the button's menu, while
 * counting, removing and selecting go through the button itself; both use the same zero-based
 * indexes. SetUpPopUpButton ties the item target to that menu, and every item added here sends its
 * action to the target passed with it. Many calls need no null check because a message to nil does
 * nothing and answers 0; the explicit checks are for other answers or to skip needless work.
 */
#include "Zolva/GUI/Mac/NativePopUpButtons.h"

#include "Zolva/GUI/Mac/ActionTargets.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/NSConversions.h"

#include <AppKit/NSMenu.h>
#include <AppKit/NSMenuItem.h>
#include <AppKit/NSPopUpButton.h>
#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {
namespace Widgets {
namespace Private {

Class GetPopUpButtonClass()
{
    return objc_getClass("NSPopUpButton");
}

void SetUpPopUpButton(NSView* button, id itemTarget)
{
    // In a pull-down button the first item would serve as the title and could not be chosen like
    // the others.
    ObjCSend<void, BOOL>(button, "setPullsDown:", NO);
    ObjCSend<void, BOOL>(button, "setAutoenablesItems:", NO);
    // The target is given the menu the button holds at this moment.
    GUI::Private::SetMenuItemTargetMenu(itemTarget, ObjCSend(button, "menu"));
}

void SetPopUpButtonFont(NSView* button, const void* font)
{
    // A null font leaves the current one in place. The casts only satisfy the message's parameter
    // type; no reference changes hands here.
    if (button && font)
        ObjCSend<void, id>(button, "setFont:", reinterpret_cast<id>(const_cast<void*>(font)));
}

namespace {

// A new item (retain count 1) with the title, sending the menu-item action to the target.
id NewItem(const char* text, id itemTarget)
{
    const id title = GUI::Private::MakeNSString(text);
    const id key = GUI::Private::MakeNSString("");
    const id item = ObjCSend<id, id, SEL, id>(ObjCSend(objc_getClass("NSMenuItem"), "alloc"),
                                              "initWithTitle:action:keyEquivalent:", title,
                                              GUI::Private::GetMenuItemSelector(), key);
    ObjCSend<void>(title, "release");
    ObjCSend<void>(key, "release");
    // The caller must release the item once a menu has taken it.
    ObjCSend<void, id>(item, "setTarget:", itemTarget);
    return item;
}

} // namespace

int AppendPopUpItem(NSView* button, const char* text, id itemTarget)
{
    if (!button)
        return -1;
    GUI::Private::CAutoreleasePoolScope pool;
    const int count = GetPopUpItemCount(button);
    const id item = NewItem(text, itemTarget);
    // The item goes to the menu because the button's own addItemWithTitle: removes an existing
    // item of the same title. Here, adding A to A and B gives three items.
    ObjCSend<void, id>(ObjCSend(button, "menu"), "addItem:", item);
    ObjCSend<void>(item, "release");
    // The old count is the index of the appended item: with 3 items before, the new one has index
    // 3 and the count becomes 4. A count that did not grow means nothing was added.
    return GetPopUpItemCount(button) > count ? count : -1;
}

int InsertPopUpItem(NSView* button, int index, const char* text, id itemTarget)
{
    if (!button)
        return -1;
    GUI::Private::CAutoreleasePoolScope pool;
    const int count = GetPopUpItemCount(button);
    const id item = NewItem(text, itemTarget);
    // The index is not checked here; a menu has positions 0 up to its item count, the last one
    // appending.
    ObjCSend<void, id, NSInteger>(ObjCSend(button, "menu"), "insertItem:atIndex:", item, index);
    ObjCSend<void>(item, "release");
    return GetPopUpItemCount(button) > count ? index : -1;
}

void RemovePopUpItem(NSView* button, int index)
{
    // With 3 items, indexes 0 to 2 pass; -1 and 3 are ignored.
    if (button && index >= 0 && index < GetPopUpItemCount(button))
        ObjCSend<void, NSInteger>(button, "removeItemAtIndex:", index);
}

void RemoveAllPopUpItems(NSView* button)
{
    ObjCSend<void>(button, "removeAllItems");
}

int GetPopUpItemCount(NSView* button)
{
    return static_cast<int>(ObjCSend<NSInteger>(button, "numberOfItems"));
}

void SelectPopUpItem(NSView* button, int index)
{
    // An index of -1 clears the selection.
    ObjCSend<void, NSInteger>(button, "selectItemAtIndex:", index);
}

int GetSelectedPopUpItem(NSView* button)
{
    // The platform answers -1 when no item is selected, which differs from the 0 given without a
    // button.
    return button ? static_cast<int>(ObjCSend<NSInteger>(button, "indexOfSelectedItem")) : 0;
}

void ShowPopUpItemChosen(NSView* button, int index)
{
    if (!button)
        return;
    GUI::Private::CAutoreleasePoolScope pool;
    // A pop-up button's object value is the index of its selected item, so it is set as a number;
    // the call after it brings the title in line.
    ObjCSend<void, id>(button, "setObjectValue:",
                       ObjCSend<id, NSInteger>(objc_getClass("NSNumber"), "numberWithInteger:", index));
    ObjCSend<void>(button, "synchronizeTitleAndSelectedItem");
}

} // namespace Private
} // namespace Widgets
} // namespace GUI
} // namespace Zolva
